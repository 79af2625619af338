/*
 * Awake pins the rectangle to its parent's top edge, then Apply converts the notch height from
 * screen pixels to canvas units and sizes the strip. Update repeats Apply when that height
 * changes.
 */
#include "ui/NotchRect.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"
#include "ui/ScreenSettings.h"
#include "ui/UIUtils.h"

namespace HalvernTools {

float NotchRect::notchHeight() const {
    // A notch of 80 pixels with coefficient 0.5 and 10 additional pixels gives 50.
    return additionalHeight + notchHeightCoef * static_cast<float>(ScreenSettings::notchHeight());
}

void NotchRect::Awake() {
    canvasRect = detail::ParentCanvasRect(transform());
    Engine::RectTransform& own = Engine::UiSystem::EnsureRectTransform(gameObject());
    rect = &own;
    own.SetPivot({0.5f, 1.0f});
    own.SetAnchorMin({0.0f, 1.0f});
    own.SetAnchorMax({1.0f, 1.0f});
    own.SetLocalRotation(Engine::Quaternion::identity);
    own.SetLocalScale(Engine::Vector3::one);
    Apply();
}

void NotchRect::Apply() {
    Engine::RectTransform* own = rect.Get();
    if (own == nullptr) return;
    // Kept in pixels, before conversion, because Update compares it with notchHeight.
    lastNotchHeight = notchHeight();
    const Engine::RectTransform* canvas = canvasRect.Get();
    const float canvasHeight = canvas != nullptr ? canvas->rect().height : 0.0f;
    const float height = detail::ScreenPixelsToCanvas(lastNotchHeight, canvasHeight);
    // Both anchors lie on the top edge, so a height of 60 puts the bottom edge 60 units below it.
    own->SetOffsetMin({0.0f, -height});
    own->SetOffsetMax({0.0f, 0.0f});
}

void NotchRect::Update() {
    if (notchHeight() != lastNotchHeight) Apply();
}

}  // namespace HalvernTools
