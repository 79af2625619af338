/*
 * Turns the panel's own rectangle a quarter turn about its centre and rewrites its anchors and
 * offsets to fit the root canvas. The turn happens once per component, while Init is independent
 * of it and touches only the masks of the transform it is given.
 */
#include "debug/LanscapeDebugPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/ScreenSettings.h"
#include "ui/UIUtils.h"

namespace HalvernTools::DebugTools {

void LanscapeDebugPanelView::Init(Engine::Transform& transform) {
    for (Engine::RectMask* mask : transform.gameObject().GetComponentsInChildren<Engine::RectMask>(true)) {
        mask->SetEnabled(false);
    }
}

void LanscapeDebugPanelView::OnEnable() {
    // A square screen is turned too. Enabling on a portrait screen leaves rotated false, so a
    // later enable in landscape can still turn the panel.
    if (rotated || Engine::Screen::width() < Engine::Screen::height()) return;
    rotated = true;
    if (SafeRect* safe = safeRect.Get()) safe->SetEnabled(false);

    Engine::Vector2 canvasSize = Engine::Vector2::zero;
    if (Engine::Canvas* canvas = UIUtils::GetRootCanvas(transform())) {
        canvasSize = canvas->rectTransform().rect().size();
    }
    const float width = canvasSize.x;
    const float height = canvasSize.y;
    const float notch = static_cast<float>(ScreenSettings::notchHeight());

    Engine::RectTransform& rect = Engine::UiSystem::EnsureRectTransform(gameObject());
    rect.Rotate({0.0f, 0.0f, 90.0f});
    const Engine::Vector2 centre{0.5f, 0.5f};
    rect.SetPivot(centre);
    rect.SetAnchorMin(centre);
    rect.SetAnchorMax(centre);
    // With both anchors at the parent's centre, offsets count from there. A 2000 by 1000 canvas
    // with a notch of 100 gives corners (550, 950) and (-450, -950): 1000 by 1900 before rotation,
    // shifted 50 along x, half the notch.
    rect.SetOffsetMax({height / 2.0f + notch / 2.0f, (width - notch) / 2.0f});
    rect.SetOffsetMin({notch / 2.0f - height / 2.0f, -(width - notch) / 2.0f});
    rect.SetLocalScale(Engine::Vector3::one);
}

}  // namespace HalvernTools::DebugTools
