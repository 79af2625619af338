#include "ui/UiWidgetTypes.h"

#include "engine/reflect/Registration.h"
#include "foundation/SettingsScriptable.h"
#include "ui/ButtonScale.h"
#include "ui/DisablableLayoutElement.h"
#include "ui/FillParentRect.h"
#include "ui/HVNButton.h"
#include "ui/Joystick.h"
#include "ui/NestedLayoutsUpdater.h"
#include "ui/NotchRect.h"
#include "ui/OrientationFromRect.h"
#include "ui/RadioButtons.h"
#include "ui/SafeRect.h"
#include "ui/ScaleDownToFitInParent.h"
#include "ui/ScreenSettings.h"
#include "ui/TabView.h"
#include "ui/TopShiftForNotch.h"
#include "ui/UI.h"
#include "ui/UIUnderPos.h"

namespace HalvernTools {

void RegisterUiWidgetTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.UI");
    using Engine::Component;

    // --- Screen layout and safe area ---
    registry.Struct<ScreenMargins>("ScreenMargins", "HalvernTools.ScreenMargins")
        .Field("topMargin", &ScreenMargins::topMargin)
        .Field("bottomMargin", &ScreenMargins::bottomMargin)
        .Field("leftMargin", &ScreenMargins::leftMargin)
        .Field("rightMargin", &ScreenMargins::rightMargin);
    registry.Class<ScreenSettings, SettingsScriptableBase>("ScreenSettings", "HalvernTools.ScreenSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("marginsInEditor", &ScreenSettings::marginsInEditor);
    registry.Class<SafeRect, Component>("SafeRect", "HalvernTools.SafeRect")
        .Field("additionalNotchHeight", &SafeRect::additionalNotchHeight)
        .Field("notchHeightCoef", &SafeRect::notchHeightCoef);
    registry.Class<NotchRect, Component>("NotchRect", "HalvernTools.NotchRect")
        .Field("additionalHeight", &NotchRect::additionalHeight)
        .Field("notchHeightCoef", &NotchRect::notchHeightCoef);
    registry.Class<TopShiftForNotch, Component>("TopShiftForNotch", "HalvernTools.TopShiftForNotch");
    registry.Class<OrientationFromRect, Component>("OrientationFromRect", "HalvernTools.OrientationFromRect")
        .Field("vertical", &OrientationFromRect::vertical)
        .Field("horizontal", &OrientationFromRect::horizontal);
    registry.Class<DisablableLayoutElement, Component>("DisablableLayoutElement", "HalvernTools.DisablableLayoutElement")
        .Field("shownParent", &DisablableLayoutElement::shownParent)
        .Field("layoutElement", &DisablableLayoutElement::layoutElement);
    registry.Class<ScaleDownToFitInParent, Component>("ScaleDownToFitInParent", "HalvernTools.ScaleDownToFitInParent");
    registry.Class<FillParentRect, Component>("FillParentRect", "HalvernTools.FillParentRect");
    registry.Class<FillParentRectAlways, Component>("FillParentRectAlways", "HalvernTools.FillParentRectAlways");
    registry.Class<NestedLayoutsUpdater, Component>("NestedLayoutsUpdater", "HalvernTools.NestedLayoutsUpdater");

    // --- Widgets and press gate ---
    registry.Class<TabView, Component>("TabView", "HalvernTools.TabView")
        .Field("tabButtonLines", &TabView::tabButtonLines)
        .Field("tabButtons", &TabView::tabButtons)
        .Field("tabs", &TabView::tabs)
        .Field("startTabInd", &TabView::startTabInd);
    registry.Class<RadioButtons, Component>("RadioButtons", "HalvernTools.RadioButtons")
        .Field("toggles", &RadioButtons::toggles)
        .Field("startInd", &RadioButtons::startInd);
    registry.Class<UI, Component>("UI", "HalvernTools.UI");
    registry.Class<UIUnderPos, Component>("UIUnderPos", "HalvernTools.UIUnderPos")
        .Field("rootOfWorld", &UIUnderPos::rootOfWorld)
        .Field("rootTransformOfWorld", &UIUnderPos::rootTransformOfWorld);
    registry.Class<HVNButton, Component>("HVNButton", "HalvernTools.HVNButton")
        .Field("haptic", &HVNButton::haptic)
        .Field("sound", &HVNButton::sound)
        .Field("initedInEditMode", &HVNButton::initedInEditMode)
        .Field("button", &HVNButton::button);
    registry.Class<ButtonScale, Component>("ButtonScale", "HalvernTools.ButtonScale")
        .Field("scale", &ButtonScale::scale)
        .Field("targetScale", &ButtonScale::targetScale)
        .Field("currScale", &ButtonScale::currScale)
        .Field("speed", &ButtonScale::speed);

    // --- Joystick ---
    registry.Class<Joystick, Component>("Joystick", "HalvernTools.Joystick")
        .Field("isFixed", &Joystick::isFixed)
        .Field("maxDistance", &Joystick::maxDistance)
        .Field("originView", &Joystick::originView)
        .Field("pointerView", &Joystick::pointerView)
        .Field("shown", &Joystick::shown)
        .Field("keyboard", &Joystick::keyboard);
}

}  // namespace HalvernTools
