/*
 * Finds the canvas that governs a UI tree and fits a screen-space root to the screen. Scale factor
 * and event camera are answered by the root canvas, so nested canvases share its settings.
 * ApplyScreen derives the rectangle, world scale and pose from the screen, the scale factor and,
 * in camera mode, the camera. Awake ties the canvas to its rectangle, and enabling or disabling
 * adds it to or removes it from UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// The screen size is divided by the scale, so this floor keeps a zero or negative factor from
// giving an infinite or flipped rectangle.
constexpr float smallestScale = 1e-6f;

// The comparison is exact, with no tolerance: ApplyScreen uses it to call a setter only when the
// value differs at all.
bool Differs(Vector3 a, Vector3 b) noexcept { return a.x != b.x || a.y != b.y || a.z != b.z; }
bool Differs(Vector2 a, Vector2 b) noexcept { return a.x != b.x || a.y != b.y; }

}  // namespace

RectTransform& Canvas::rectTransform() const { return UiSystem::EnsureRectTransform(gameObject()); }

// Disabled canvases above are passed over, so a canvas whose only ancestors with a Canvas have it
// disabled counts as a root.
bool Canvas::isRootCanvas() const {
    for (const Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        if (const Canvas* above = at->gameObject().GetComponent<Canvas>(); above != nullptr && above->enabled())
            return false;
    }
    return true;
}

// The walk goes on to the top instead of stopping at the first match, so the highest enabled
// canvas wins. With none above, the canvas is its own root.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        if (const Canvas* above = at->gameObject().GetComponent<Canvas>(); above != nullptr && above->enabled())
            root = above;
    }
    return *root;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas&>(*this).rootCanvas()); }

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (const CanvasScaler* scaler = root.gameObject().GetComponent<CanvasScaler>();
        scaler != nullptr && scaler->enabled()) {
        // An enabled scaler takes precedence over the value from SetScaleFactor, which is kept and
        // used again without one.
        return scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    }
    return root.scaleFactorValue;
}

void Canvas::SetScaleFactor(float value) {
    // NaN and infinity end up at the floor too, not just values that are too small.
    scaleFactorValue = std::isfinite(value) && value > smallestScale ? value : smallestScale;
    UiSystem::MarkChanged();
}

Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    switch (root.renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root.worldCamera.Get();
        case RenderMode::WorldSpace:
            if (Camera* camera = root.worldCamera.Get()) return camera;
            return Camera::main();
    }
    return nullptr;
}

void Canvas::ApplyScreen() {
    // A nested canvas is left alone, since its rectangle is placed within its parent.
    if (!isRootCanvas()) return;
    Camera* camera = worldCamera.Get();
    if (renderMode == RenderMode::WorldSpace) return;
    const bool overlay = renderMode == RenderMode::ScreenSpaceOverlay || camera == nullptr;
    // At least one pixel each way, because the height is a divisor below and an empty rectangle
    // would be of no use.
    const float width = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
    const float height = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
    float scale = scaleFactor();
    if (!std::isfinite(scale) || scale < smallestScale) scale = smallestScale;

    RectTransform& rect = rectTransform();
    // With both anchors on one point, sizeDelta is the whole size of the rectangle. A 1920 x 1080
    // screen at scale 2 gives 960 x 540 canvas units.
    if (Differs(rect.anchorMin(), Vector2::zero)) rect.SetAnchorMin(Vector2::zero);
    if (Differs(rect.anchorMax(), Vector2::zero)) rect.SetAnchorMax(Vector2::zero);
    if (Differs(rect.pivot(), Vector2{0.5f, 0.5f})) rect.SetPivot({0.5f, 0.5f});
    const Vector2 size{width / scale, height / scale};
    if (Differs(rect.sizeDelta(), size)) rect.SetSizeDelta(size);

    Vector3 position{width * 0.5f, height * 0.5f, 0.0f};
    Quaternion rotation = Quaternion::identity;
    float worldScale = scale;
    if (!overlay) {
        const Transform& view = camera->transform();
        position = view.position() + view.forward() * planeDistance;
        rotation = view.rotation();
        // Height of the view at the canvas's distance; orthographicSize is half of it. With
        // orthographicSize 5, a 1000 pixel high screen and scale 2, worldScale is 10 / 1000 * 2 =
        // 0.02, and the rectangle's 500 units cover exactly the 10 visible world units.
        const float visibleHeight = camera->orthographic
                                        ? 2.0f * camera->orthographicSize
                                        : 2.0f * planeDistance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        worldScale = visibleHeight / height * scale;
    }
    // The scale wanted is a world scale but only the local one can be set, so the parent's scale
    // is divided out. An axis where the parent's scale is 0 takes the undivided value, which
    // avoids a division by zero.
    Vector3 parentScale = Vector3::one;
    if (const Transform* above = rect.parent()) parentScale = above->lossyScale();
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    const Vector3 local{divide(worldScale, parentScale.x), divide(worldScale, parentScale.y),
                        divide(worldScale, parentScale.z)};
    if (Differs(rect.localScale(), local)) rect.SetLocalScale(local);
    if (rect.rotation() != rotation) rect.SetRotation(rotation);
    if (Differs(rect.position(), position)) rect.SetPosition(position);
}

void Canvas::ForceUpdateCanvases() { UiSystem::UpdateCanvases(); }

void Canvas::Awake() {
    RectTransform& rect = rectTransform();
    rect.attachments().canvas = this;
    // Values a scene wrote straight into the fields below reach the local positions now, so the
    // creation steps of the canvas's content already see a placed tree.
    rect.ForceUpdateRectTransforms();
    UiSystem::EnsureInstalled();
}

void Canvas::OnEnable() {
    UiSystem::AddCanvas(*this);
    // Fitted at once, so the rectangle is right before the next UI pass.
    ApplyScreen();
}

void Canvas::OnDisable() { UiSystem::RemoveCanvas(*this); }

void Canvas::OnDestroy() {
    UiSystem::RemoveCanvas(*this);
    // Undoes what Awake stored, so the rectangle does not go on pointing at a destroyed canvas.
    detail::ClearAttachment(transform(), &detail::RectAttachments::canvas, this);
}

}  // namespace Engine
