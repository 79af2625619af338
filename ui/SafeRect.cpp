/*
 * Stretches its rectangle over its parent and pulls one edge inward to clear the notch. Awake
 * finds the root canvas and sets the anchors, then Apply writes the offsets and records the inputs
 * it used. Update compares those records with the current values each frame and calls Apply again
 * only on a difference.
 */
#include "ui/SafeRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "ui/ScreenSettings.h"
#include "ui/UIUtils.h"

namespace HalvernTools {

float SafeRect::notchHeight() const {
    // The coefficient scales only the reported notch: 90 pixels at 0.5 plus 10 additional gives
    // 55.
    return additionalNotchHeight + notchHeightCoef * static_cast<float>(ScreenSettings::notchHeight());
}

Engine::Vector2 SafeRect::CanvasSize() const {
    const Engine::RectTransform* canvas = canvasRect.Get();
    return canvas != nullptr ? canvas->rect().size() : Engine::Vector2::zero;
}

void SafeRect::Awake() {
    if (Engine::Canvas* root = UIUtils::GetRootCanvas(transform())) canvasRect = &root->rectTransform();
    Engine::RectTransform& own = Engine::UiSystem::EnsureRectTransform(gameObject());
    rect = &own;
    own.SetPivot({0.5f, 0.5f});
    // Anchors on the parent's corners turn the offsets written by Apply into plain distances from
    // its edges.
    own.SetAnchorMin(Engine::Vector2::zero);
    own.SetAnchorMax(Engine::Vector2::one);
    own.SetLocalRotation(Engine::Quaternion::identity);
    own.SetLocalScale(Engine::Vector3::one);
    Apply();
}

void SafeRect::Apply() {
    Engine::RectTransform* own = rect.Get();
    if (own == nullptr) return;
    const Engine::Vector2 canvas = CanvasSize();
    // Each input that Update compares must be recorded here, or Update would apply the layout
    // again every frame.
    lastNotchHeight = notchHeight();
    lastScreenHeight = static_cast<float>(Engine::Screen::height());
    lastCanvasWidth = canvas.x;
    lastCanvasHeight = canvas.y;
    lastOrientation = Engine::Screen::orientation();
    const float inset = detail::ScreenPixelsToCanvas(lastNotchHeight, lastCanvasHeight);
    switch (lastOrientation) {
        case Engine::ScreenOrientation::Portrait:
            own->SetOffsetMin({0.0f, 0.0f});
            // The maximum corner moves inward by negative values, the minimum corner by positive
            // ones: an inset of 40 gives -40 here.
            own->SetOffsetMax({0.0f, -inset});
            break;
        case Engine::ScreenOrientation::PortraitUpsideDown:
            own->SetOffsetMin({0.0f, inset});
            own->SetOffsetMax({0.0f, 0.0f});
            break;
        case Engine::ScreenOrientation::LandscapeLeft:
            own->SetOffsetMin({inset, 0.0f});
            own->SetOffsetMax({0.0f, 0.0f});
            break;
        case Engine::ScreenOrientation::LandscapeRight:
            own->SetOffsetMin({0.0f, 0.0f});
            own->SetOffsetMax({-inset, 0.0f});
            break;
        // Other orientation values keep the previous offsets.
        default: break;
    }
}

void SafeRect::Update() {
    const Engine::Vector2 canvas = CanvasSize();
    if (notchHeight() != lastNotchHeight || static_cast<float>(Engine::Screen::height()) != lastScreenHeight ||
        canvas.x != lastCanvasWidth || canvas.y != lastCanvasHeight ||
        Engine::Screen::orientation() != lastOrientation) {
        Apply();
    }
}

}  // namespace HalvernTools
