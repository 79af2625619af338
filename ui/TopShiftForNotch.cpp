/*
 * Fills the parent at creation, then from Start on lowers the top edge by the notch height
 * converted to canvas units. Polling each frame picks up changes of notch or canvas size.
 */
#include "ui/TopShiftForNotch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "ui/FillParentRect.h"
#include "ui/ScreenSettings.h"
#include "ui/UIUtils.h"

namespace HalvernTools {

void TopShiftForNotch::Awake() {
    canvasRect = detail::ParentCanvasRect(transform());
    Engine::RectTransform& own = Engine::UiSystem::EnsureRectTransform(gameObject());
    rect = &own;
    FillParentRect::Fill(own);
}

void TopShiftForNotch::Start() { Shift(); }
void TopShiftForNotch::Update() { Shift(); }

void TopShiftForNotch::Shift() {
    Engine::RectTransform* own = rect.Get();
    if (own == nullptr) return;
    const Engine::RectTransform* canvas = canvasRect.Get();
    const float canvasHeight = canvas != nullptr ? canvas->rect().height : 0.0f;
    const float shift = detail::ScreenPixelsToCanvas(static_cast<float>(ScreenSettings::notchHeight()), canvasHeight);
    // lastShift starts at 0, so nothing is written until the shift first differs from 0.
    if (shift == lastShift) return;
    lastShift = shift;
    // A negative y lowers the top edge: a shift of 40 gives -40.
    own->SetOffsetMax({0.0f, -shift});
}

}  // namespace HalvernTools
