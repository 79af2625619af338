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
    registry.Struct<ScreenMargins>("HalvernTools.ScreenMargins")
        .Field("topMargin", &ScreenMargins::topMargin)
        .Field("bottomMargin", &ScreenMargins::bottomMargin)
        .Field("leftMargin", &ScreenMargins::leftMargin)
        .Field("rightMargin", &ScreenMargins::rightMargin);
    registry.Class<ScreenSettings, SettingsScriptableBase>("HalvernTools.ScreenSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("marginsInEditor", &ScreenSettings::marginsInEditor);
    registry.Class<SafeRect, Component>("HalvernTools.SafeRect")
        .Field("additionalNotchHeight", &SafeRect::additionalNotchHeight)
        .Field("notchHeightCoef", &SafeRect::notchHeightCoef);
    registry.Class<NotchRect, Component>("HalvernTools.NotchRect")
        .Field("additionalHeight", &NotchRect::additionalHeight)
        .Field("notchHeightCoef", &NotchRect::notchHeightCoef);
    registry.Class<TopShiftForNotch, Component>("HalvernTools.TopShiftForNotch");
    registry.Class<OrientationFromRect, Component>("HalvernTools.OrientationFromRect")
        .Field("vertical", &OrientationFromRect::vertical)
        .Field("horizontal", &OrientationFromRect::horizontal);
    registry.Class<DisablableLayoutElement, Component>("HalvernTools.DisablableLayoutElement")
        .Field("shownParent", &DisablableLayoutElement::shownParent)
        .Field("layoutElement", &DisablableLayoutElement::layoutElement);
    registry.Class<ScaleDownToFitInParent, Component>("HalvernTools.ScaleDownToFitInParent");
    registry.Class<FillParentRect, Component>("HalvernTools.FillParentRect");
    registry.Class<FillParentRectAlways, Component>("HalvernTools.FillParentRectAlways");
    registry.Class<NestedLayoutsUpdater, Component>("HalvernTools.NestedLayoutsUpdater");

    // --- Widgets and press gate ---
    registry.Class<TabView, Component>("HalvernTools.TabView")
        .Field("tabButtonLines", &TabView::tabButtonLines)
        .Field("tabButtons", &TabView::tabButtons)
        .Field("tabs", &TabView::tabs)
        .Field("startTabInd", &TabView::startTabInd);
    registry.Class<RadioButtons, Component>("HalvernTools.RadioButtons")
        .Field("toggles", &RadioButtons::toggles)
        .Field("startInd", &RadioButtons::startInd);
    registry.Class<UI, Component>("HalvernTools.UI");
    registry.Class<UIUnderPos, Component>("HalvernTools.UIUnderPos")
        .Field("rootOfWorld", &UIUnderPos::rootOfWorld)
        .Field("rootTransformOfWorld", &UIUnderPos::rootTransformOfWorld);
    registry.Class<HVNButton, Component>("HalvernTools.HVNButton")
        .Field("haptic", &HVNButton::haptic)
        .Field("sound", &HVNButton::sound)
        .Field("initedInEditMode", &HVNButton::initedInEditMode)
        .Field("button", &HVNButton::button);
    registry.Class<ButtonScale, Component>("HalvernTools.ButtonScale")
        .Field("scale", &ButtonScale::scale)
        .Field("targetScale", &ButtonScale::targetScale)
        .Field("currScale", &ButtonScale::currScale)
        .Field("speed", &ButtonScale::speed);

    // --- Joystick ---
    registry.Class<Joystick, Component>("HalvernTools.Joystick")
        .Field("isFixed", &Joystick::isFixed)
        .Field("maxDistance", &Joystick::maxDistance)
        .Field("originView", &Joystick::originView)
        .Field("pointerView", &Joystick::pointerView)
        .Field("shown", &Joystick::shown)
        .Field("keyboard", &Joystick::keyboard);
}

}  // namespace HalvernTools
