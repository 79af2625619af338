/*
 * Describes the screen-layout components, the widgets, the press gate and the joystick to the type
 * registry in a single pass, with one group scope open from start to finish. A class entry gives a
 * registered name, a base class and the fields that data may set. No methods are registered here,
 * so these entries offer nothing for a ClickCall to name. Members that are left out, such as
 * run-time caches, stay unknown to the registry.
 */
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
        .Field(HT_MEMBER(ScreenMargins, topMargin))
        .Field(HT_MEMBER(ScreenMargins, bottomMargin))
        .Field(HT_MEMBER(ScreenMargins, leftMargin))
        .Field(HT_MEMBER(ScreenMargins, rightMargin));
    // An asset and not a component, so SettingsScriptableBase takes the place of Component as its
    // base. The margins structure is registered ahead of it and, being a plain structure, names no
    // base.
    registry.Class<ScreenSettings, SettingsScriptableBase>("HalvernTools.ScreenSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(ScreenSettings, marginsInEditor));
    // The extra height is called additionalNotchHeight here but additionalHeight in NotchRect, so
    // field names cannot be copied between the two entries.
    registry.Class<SafeRect, Component>("HalvernTools.SafeRect")
        .Field(HT_MEMBER(SafeRect, additionalNotchHeight))
        .Field(HT_MEMBER(SafeRect, notchHeightCoef));
    registry.Class<NotchRect, Component>("HalvernTools.NotchRect")
        .Field(HT_MEMBER(NotchRect, additionalHeight))
        .Field(HT_MEMBER(NotchRect, notchHeightCoef));
    registry.Class<TopShiftForNotch, Component>("HalvernTools.TopShiftForNotch");
    registry.Class<OrientationFromRect, Component>("HalvernTools.OrientationFromRect")
        .Field(HT_MEMBER(OrientationFromRect, vertical))
        .Field(HT_MEMBER(OrientationFromRect, horizontal));
    registry.Class<DisablableLayoutElement, Component>("HalvernTools.DisablableLayoutElement")
        .Field(HT_MEMBER(DisablableLayoutElement, shownParent))
        .Field(HT_MEMBER(DisablableLayoutElement, layoutElement));
    registry.Class<ScaleDownToFitInParent, Component>("HalvernTools.ScaleDownToFitInParent");
    registry.Class<FillParentRect, Component>("HalvernTools.FillParentRect");
    // Registered directly under Component, not under FillParentRect, so data has to name the one
    // it means.
    registry.Class<FillParentRectAlways, Component>("HalvernTools.FillParentRectAlways");
    registry.Class<NestedLayoutsUpdater, Component>("HalvernTools.NestedLayoutsUpdater");

    // --- Widgets and press gate ---
    registry.Class<TabView, Component>("HalvernTools.TabView")
        .Field(HT_MEMBER(TabView, tabButtonLines))
        .Field(HT_MEMBER(TabView, tabButtons))
        .Field(HT_MEMBER(TabView, tabs))
        .Field(HT_MEMBER(TabView, startTabInd));
    registry.Class<RadioButtons, Component>("HalvernTools.RadioButtons")
        .Field(HT_MEMBER(RadioButtons, toggles))
        .Field(HT_MEMBER(RadioButtons, startInd));
    // Has no fields to register: the frame count and the switch live in a file-level record beside
    // the class's code and not in the component, so a stored object carries no gate state.
    registry.Class<UI, Component>("HalvernTools.UI");
    // Only the two world-space roots are set from data. The finger list, its time stamp and the
    // hits are caches refilled while running, so they are left out.
    registry.Class<UIUnderPos, Component>("HalvernTools.UIUnderPos")
        .Field(HT_MEMBER(UIUnderPos, rootOfWorld))
        .Field(HT_MEMBER(UIUnderPos, rootTransformOfWorld));
    registry.Class<HVNButton, Component>("HalvernTools.HVNButton")
        .Field(HT_MEMBER(HVNButton, haptic))
        .Field(HT_MEMBER(HVNButton, sound))
        .Field(HT_MEMBER(HVNButton, initedInEditMode))
        .Field(HT_MEMBER(HVNButton, button));
    registry.Class<ButtonScale, Component>("HalvernTools.ButtonScale")
        .Field(HT_MEMBER(ButtonScale, scale))
        .Field(HT_MEMBER(ButtonScale, targetScale))
        .Field(HT_MEMBER(ButtonScale, currScale))
        .Field(HT_MEMBER(ButtonScale, speed));

    // --- Joystick ---
    registry.Class<Joystick, Component>("HalvernTools.Joystick")
        .Field(HT_MEMBER(Joystick, isFixed))
        .Field(HT_MEMBER(Joystick, maxDistance))
        .Field(HT_MEMBER(Joystick, originView))
        .Field(HT_MEMBER(Joystick, pointerView))
        .Field(HT_MEMBER(Joystick, shown))
        .Field(HT_MEMBER(Joystick, keyboard));
}

}  // namespace HalvernTools
