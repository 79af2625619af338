#include "debug/DebugTypes.h"

#include "debug/BuildModesDebugView.h"
#include "debug/DebugMenuEditor.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPanelItemView.h"
#include "debug/DebugPanelSettings.h"
#include "debug/DebugPanelTabView.h"
#include "debug/DebugStopTime.h"
#include "debug/LanscapeDebugPanelView.h"
#include "debug/PasswordView.h"
#include "debug/PlayPauseView.h"
#include "debug/ToggleBind.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/ClickCall.h"

namespace HalvernTools::DebugTools {

void RegisterDebugTypes(Engine::TypeRegistry& registry) {
    using Engine::Component;

    // --- Section: pages ---
    registry.Class<DebugPanelItemView, Component>("DebugPanelItemView", "HalvernTools.DebugTools.DebugPanelItemView");
    registry.Class<HVNModuleDebugPanel, DebugPanelItemView>("HVNModuleDebugPanel",
                                                            "HalvernTools.DebugTools.HVNModuleDebugPanel");
    registry.Class<ECSModuleDebugPanel, HVNModuleDebugPanel>("ECSModuleDebugPanel",
                                                             "HalvernTools.DebugTools.ECSModuleDebugPanel");
    registry.Struct<TextOrRichText>("TextOrRichText", "HalvernTools.DebugTools.TextOrRichText")
        .Field("_text", &TextOrRichText::_text)
        .Field("_richText", &TextOrRichText::_richText);

    // --- Section: the panel ---
    registry.Class<DebugPanelSettings, SettingsScriptableBase>("DebugPanelSettings",
                                                               "HalvernTools.DebugTools.DebugPanelSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("openPanelPresses", &DebugPanelSettings::openPanelPresses)
        .Field("openPanelPressDuration", &DebugPanelSettings::openPanelPressDuration)
        .Field("passwordIfNotDevelop", &DebugPanelSettings::passwordIfNotDevelop)
        .Field("password", &DebugPanelSettings::password)
        .Field("startsShown", &DebugPanelSettings::startsShown)
        .Field("disabledModules", &DebugPanelSettings::disabledModules)
        .Field("itemViews", &DebugPanelSettings::itemViews);
    registry.Class<DebugPanel, Component>("DebugPanel", "HalvernTools.DebugTools.DebugPanel")
        .Field("debugMenuParent", &DebugPanel::debugMenuParent)
        .Field("passwordView", &DebugPanel::passwordView)
        .Field("closeButton", &DebugPanel::closeButton)
        .Field("tabView", &DebugPanel::tabView)
        .Field("tabButtonTemplate", &DebugPanel::tabButtonTemplate)
        .Field("tabTemplate", &DebugPanel::tabTemplate)
        .Field("tabsParent", &DebugPanel::tabsParent);
    registry.Class<PasswordView, Component>("PasswordView", "HalvernTools.DebugTools.PasswordView")
        .Field("digitButtons", &PasswordView::digitButtons);
    registry.Class<DebugPanelItemHeader, Component>("DebugPanelItemHeader", "HalvernTools.DebugTools.DebugPanelItemHeader")
        .Field("header", &DebugPanelItemHeader::header);
    registry.Class<DebugPanelTabView, Component>("DebugPanelTabView", "HalvernTools.DebugTools.DebugPanelTabView")
        .Field("headerTemplate", &DebugPanelTabView::headerTemplate)
        .Field("multipleItemsParentSceneObject", &DebugPanelTabView::multipleItemsParentSceneObject)
        .Field("multipleItemsParentTransform", &DebugPanelTabView::multipleItemsParentTransform)
        .Field("singleItemParent", &DebugPanelTabView::singleItemParent)
        .Field("templates", &DebugPanelTabView::templates);
    registry.Class<LanscapeDebugPanelView, Component>("LanscapeDebugPanelView",
                                                      "HalvernTools.DebugTools.LanscapeDebugPanelView")
        .Field("safeRect", &LanscapeDebugPanelView::safeRect)
        .Field("rotated", &LanscapeDebugPanelView::rotated);
    registry.Class<DebugMenuEditor, Component>("DebugMenuEditor", "HalvernTools.DebugTools.DebugMenuEditor");

    // --- Section: overlay, pause key and build modes ---
    registry.Class<PlayPauseView, Component>("PlayPauseView", "HalvernTools.DebugTools.PlayPauseView")
        .Field("parent", &PlayPauseView::parent)
        .Field("playParent", &PlayPauseView::playParent)
        .Field("pauseParent", &PlayPauseView::pauseParent);
    // The key code has no enumeration table in the registry: the key stays the space bar in data.
    registry.Class<DebugStopTime, Component>("DebugStopTime", "HalvernTools.DebugTools.DebugStopTime");
    registry.Class<BuildModesDebugView, HVNModuleDebugPanel>("BuildModesDebugView",
                                                             "HalvernTools.DebugTools.BuildModesDebugView")
        .Field("developButton", &BuildModesDebugView::developButton)
        .Field("testButton", &BuildModesDebugView::testButton)
        .Field("releaseButton", &BuildModesDebugView::releaseButton)
        .Field("developParent", &BuildModesDebugView::developParent)
        .Field("testParent", &BuildModesDebugView::testParent)
        .Field("releaseParent", &BuildModesDebugView::releaseParent);

    ClickCall::AddMethod<DebugPanel>("OnOpenPressed", &DebugPanel::OnOpenPressed);
    ClickCall::AddMethod<DebugPanel>("OnClosePressed", &DebugPanel::OnClosePressed);
    ClickCall::AddMethod<PlayPauseView>("OnPlayPressed", &PlayPauseView::OnPlayPressed);
    ClickCall::AddMethod<PlayPauseView>("OnPausePressed", &PlayPauseView::OnPausePressed);
}

}  // namespace HalvernTools::DebugTools
