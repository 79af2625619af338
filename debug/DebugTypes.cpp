#include "debug/DebugTypes.h"

#include "debug/BuildModesDebugView.h"
#include "debug/ConfigDebugView.h"
#include "debug/DebugMenuEditor.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPanelConfigEditor.h"
#include "debug/DebugPanelItemView.h"
#include "debug/DebugPanelParamEditor.h"
#include "debug/DebugPanelSettings.h"
#include "debug/DebugPanelTabView.h"
#include "debug/DebugPerformanceSettings.h"
#include "debug/DebugSceneObjectsDisabling.h"
#include "debug/DebugScenePerformance.h"
#include "debug/DebugSleeps.h"
#include "debug/DebugStopTime.h"
#include "debug/ECSCommonDebugView.h"
#include "debug/FrameRateViews.h"
#include "debug/FrameworkDebugViews.h"
#include "debug/LanscapeDebugPanelView.h"
#include "debug/LogEntryView.h"
#include "debug/LogsCapturer.h"
#include "debug/LogsDebugView.h"
#include "debug/ModuleDebugViews.h"
#include "debug/PasswordView.h"
#include "debug/PerformanceBudgetDebugView.h"
#include "debug/PerformanceBudgetManager.h"
#include "debug/PerformanceStatsView.h"
#include "debug/PerformanceTemplate.h"
#include "debug/PlayPauseView.h"
#include "debug/ResolutionViews.h"
#include "debug/SceneDisablingView.h"
#include "debug/ShowFPS.h"
#include "debug/ToggleBind.h"
#include "engine/reflect/Registration.h"
#include "foundation/ConfigExportImport.h"
#include "ui/ClickCall.h"

namespace HalvernTools::DebugTools {

void RegisterDebugTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.DebugTools");
    using Engine::Component;

    // --- Section: pages ---
    registry.Class<DebugPanelItemView, Component>("HalvernTools.DebugTools.DebugPanelItemView");
    registry.Class<HVNModuleDebugPanel, DebugPanelItemView>("HalvernTools.DebugTools.HVNModuleDebugPanel");
    registry.Class<ECSModuleDebugPanel, HVNModuleDebugPanel>("HalvernTools.DebugTools.ECSModuleDebugPanel");
    registry.Struct<TextOrRichText>("HalvernTools.DebugTools.TextOrRichText")
        .Field("_text", &TextOrRichText::_text)
        .Field("_richText", &TextOrRichText::_richText);

    // --- Section: the panel ---
    registry.Class<DebugPanelSettings, SettingsScriptableBase>("HalvernTools.DebugTools.DebugPanelSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("openPanelPresses", &DebugPanelSettings::openPanelPresses)
        .Field("openPanelPressDuration", &DebugPanelSettings::openPanelPressDuration)
        .Field("passwordIfNotDevelop", &DebugPanelSettings::passwordIfNotDevelop)
        .Field("password", &DebugPanelSettings::password)
        .Field("startsShown", &DebugPanelSettings::startsShown)
        .Field("disabledModules", &DebugPanelSettings::disabledModules)
        .Field("itemViews", &DebugPanelSettings::itemViews);
    registry.Class<DebugPanel, Component>("HalvernTools.DebugTools.DebugPanel")
        .Field("debugMenuParent", &DebugPanel::debugMenuParent)
        .Field("passwordView", &DebugPanel::passwordView)
        .Field("closeButton", &DebugPanel::closeButton)
        .Field("tabView", &DebugPanel::tabView)
        .Field("tabButtonTemplate", &DebugPanel::tabButtonTemplate)
        .Field("tabTemplate", &DebugPanel::tabTemplate)
        .Field("tabsParent", &DebugPanel::tabsParent);
    registry.Class<PasswordView, Component>("HalvernTools.DebugTools.PasswordView")
        .Field("digitButtons", &PasswordView::digitButtons);
    registry.Class<DebugPanelItemHeader, Component>("HalvernTools.DebugTools.DebugPanelItemHeader")
        .Field("header", &DebugPanelItemHeader::header);
    registry.Class<DebugPanelTabView, Component>("HalvernTools.DebugTools.DebugPanelTabView")
        .Field("headerTemplate", &DebugPanelTabView::headerTemplate)
        .Field("multipleItemsParentSceneObject", &DebugPanelTabView::multipleItemsParentSceneObject)
        .Field("multipleItemsParentTransform", &DebugPanelTabView::multipleItemsParentTransform)
        .Field("singleItemParent", &DebugPanelTabView::singleItemParent)
        .Field("templates", &DebugPanelTabView::templates);
    registry.Class<LanscapeDebugPanelView, Component>("HalvernTools.DebugTools.LanscapeDebugPanelView")
        .Field("safeRect", &LanscapeDebugPanelView::safeRect)
        .Field("rotated", &LanscapeDebugPanelView::rotated);
    registry.Class<DebugMenuEditor, Component>("HalvernTools.DebugTools.DebugMenuEditor");

    // --- Section: overlay, pause key and build modes ---
    registry.Class<PlayPauseView, Component>("HalvernTools.DebugTools.PlayPauseView")
        .Field("parent", &PlayPauseView::parent)
        .Field("playParent", &PlayPauseView::playParent)
        .Field("pauseParent", &PlayPauseView::pauseParent);
    // The key code has no enumeration table in the registry: the key stays the space bar in data.
    registry.Class<DebugStopTime, Component>("HalvernTools.DebugTools.DebugStopTime");
    registry.Class<BuildModesDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.BuildModesDebugView")
        .Field("developButton", &BuildModesDebugView::developButton)
        .Field("testButton", &BuildModesDebugView::testButton)
        .Field("releaseButton", &BuildModesDebugView::releaseButton)
        .Field("developParent", &BuildModesDebugView::developParent)
        .Field("testParent", &BuildModesDebugView::testParent)
        .Field("releaseParent", &BuildModesDebugView::releaseParent);

    // --- Section: the Config page and its editors ---
    registry.Class<ConfigEditorTemplates, Component>("HalvernTools.DebugTools.ConfigEditorTemplates")
        .Field("boolTemplate", &ConfigEditorTemplates::boolTemplate)
        .Field("floatTemplate", &ConfigEditorTemplates::floatTemplate)
        .Field("doubleTemplate", &ConfigEditorTemplates::doubleTemplate)
        .Field("intTemplate", &ConfigEditorTemplates::intTemplate)
        .Field("labelTemplate", &ConfigEditorTemplates::labelTemplate);
    registry.Class<DebugPanelIntEditor, Component>("HalvernTools.DebugTools.DebugPanelIntEditor")
        .Field<Engine::Handle<Engine::Label>>("title", &DebugPanelIntEditor::title)
        .Field<Engine::Handle<Engine::InputField>>("input", &DebugPanelIntEditor::input);
    registry.Class<DebugPanelFloatEditor, Component>("HalvernTools.DebugTools.DebugPanelFloatEditor")
        .Field<Engine::Handle<Engine::Label>>("title", &DebugPanelFloatEditor::title)
        .Field<Engine::Handle<Engine::InputField>>("input", &DebugPanelFloatEditor::input);
    registry.Class<DebugPanelDoubleEditor, Component>("HalvernTools.DebugTools.DebugPanelDoubleEditor")
        .Field<Engine::Handle<Engine::Label>>("title", &DebugPanelDoubleEditor::title)
        .Field<Engine::Handle<Engine::InputField>>("input", &DebugPanelDoubleEditor::input);
    registry.Class<DebugPanelBoolEditor, Component>("HalvernTools.DebugTools.DebugPanelBoolEditor")
        .Field<Engine::Handle<Engine::Label>>("title", &DebugPanelBoolEditor::title)
        .Field("toggle", &DebugPanelBoolEditor::toggle);
    registry.Class<DebugPanelParamEditorLabel, Component>("HalvernTools.DebugTools.DebugPanelParamEditorLabel")
        .Field("title", &DebugPanelParamEditorLabel::title);
    registry.Class<DebugPanelConfigEditor, Component>("HalvernTools.DebugTools.DebugPanelConfigEditor")
        .Field("templates", &DebugPanelConfigEditor::templates)
        .Field("parent", &DebugPanelConfigEditor::parent);
    registry.Class<ConfigEditorFromComponent, DebugPanelConfigEditor>(
                                                                      "HalvernTools.DebugTools.ConfigEditorFromComponent")
        .Field("config", &ConfigEditorFromComponent::config);
    registry.Class<ConfigDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.ConfigDebugView")
        .Field("tabButtonTemplate", &ConfigDebugView::tabButtonTemplate)
        .Field("tabTemplate", &ConfigDebugView::tabTemplate)
        .Field("tabsView", &ConfigDebugView::tabsView)
        .Field("tabsParent", &ConfigDebugView::tabsParent);

    // --- Section: log capture and the Logs page ---
    registry.Class<LogsCapturer, Component>("HalvernTools.DebugTools.LogsCapturer")
        .Property("firstLogsCount", &LogsCapturer::firstLogsCount, &LogsCapturer::SetFirstLogsCount)
        .Property("lastLogsCount", &LogsCapturer::lastLogsCount, &LogsCapturer::SetLastLogsCount)
        .Property("firstErrorsCount", &LogsCapturer::firstErrorsCount, &LogsCapturer::SetFirstErrorsCount)
        .Property("lastErrorsCount", &LogsCapturer::lastErrorsCount, &LogsCapturer::SetLastErrorsCount);
    registry.Class<LogEntryView, Component>("HalvernTools.DebugTools.LogEntryView")
        .Field("message", &LogEntryView::message)
        .Field("stacktrace", &LogEntryView::stacktrace)
        .Field("generalErrorParent", &LogEntryView::generalErrorParent)
        .Field("selectedParent", &LogEntryView::selectedParent);
    registry.Class<LogsDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.LogsDebugView")
        .Field("template", &LogsDebugView::rowTemplate)
        .Field("itemsParent", &LogsDebugView::itemsParent)
        .Field("selectedView", &LogsDebugView::selectedView)
        .Field("buildInfo", &LogsDebugView::buildInfo)
        .Field("systemInfo", &LogsDebugView::systemInfo)
        .Field("emailingStatus", &LogsDebugView::emailingStatus);

    // --- Section: the framework's pages ---
    registry.Class<GameRootDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.GameRootDebugView")
        .Field("resetButton", &GameRootDebugView::resetButton)
        .Field("emailSaveButton", &GameRootDebugView::emailSaveButton);
    registry.Class<GameTimeDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.GameTimeDebugView")
        .Field("xDot25", &GameTimeDebugView::xDot25)
        .Field("xDot50", &GameTimeDebugView::xDot50)
        .Field("x1", &GameTimeDebugView::x1)
        .Field("x2", &GameTimeDebugView::x2)
        .Field("x4", &GameTimeDebugView::x4)
        .Field("x8", &GameTimeDebugView::x8)
        .Field("disabledByReleaseParent", &GameTimeDebugView::disabledByReleaseParent)
        .Field("showPause", &GameTimeDebugView::showPause);
    registry.Class<TutorialDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.TutorialDebugView")
        .Field("tutorialEnabled", &TutorialDebugView::tutorialEnabled)
        .Field("shownChaprter", &TutorialDebugView::shownChaprter);
    registry.Class<LocationsDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.LocationsDebugView")
        .Field("buttonTemplate", &LocationsDebugView::buttonTemplate)
        .Field("buttons", &LocationsDebugView::buttons, false);
    registry.Class<PlayerMoneyDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.PlayerMoneyDebugView")
        .Field("x10", &PlayerMoneyDebugView::x10)
        .Field("div10", &PlayerMoneyDebugView::div10);
    registry.Class<HapticsDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.HapticsDebugView")
        .Field("available", &HapticsDebugView::available)
        .Field("on", &HapticsDebugView::on)
        .Field("logs", &HapticsDebugView::logs)
        .Field("playDefault", &HapticsDebugView::playDefault)
        .Field("playLight", &HapticsDebugView::playLight)
        .Field("playMedium", &HapticsDebugView::playMedium)
        .Field("playHeavy", &HapticsDebugView::playHeavy);
    registry.Class<HardCurrencyDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.HardCurrencyDebugView")
        .Field("x10", &HardCurrencyDebugView::x10)
        .Field("div10", &HardCurrencyDebugView::div10);
    registry.Class<PlayerLevelDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.PlayerLevelDebugView")
        .Field("addLevelButton", &PlayerLevelDebugView::addLevelButton);
    registry.Class<BonusDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.BonusDebugView")
        .Field("bonusButtonTemplate", &BonusDebugView::bonusButtonTemplate);
    registry.Class<ECSCommonDebugView, Component>("HalvernTools.DebugTools.ECSCommonDebugView")
        .Field("gameRootParent", &ECSCommonDebugView::gameRootParent)
        .Field("moneyParent", &ECSCommonDebugView::moneyParent)
        .Field("levelParent", &ECSCommonDebugView::levelParent)
        .Field("locationsParent", &ECSCommonDebugView::locationsParent)
        .Field("timeParent", &ECSCommonDebugView::timeParent)
        .Field("bonusParent", &ECSCommonDebugView::bonusParent)
        .Field("tutorialParent", &ECSCommonDebugView::tutorialParent)
        .Field("bonusButtonTemplate", &ECSCommonDebugView::bonusButtonTemplate)
        .Field("resetButton", &ECSCommonDebugView::resetButton)
        .Field("tutorialToggle", &ECSCommonDebugView::tutorialToggle);
    // --- Section: toolkit module pages ---
    registry.Class<TouchesDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.TouchesDebugView")
        .Field("debugCursorToggle", &TouchesDebugView::debugCursorToggle);
    registry.Class<ShareDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.ShareDebugView")
        .Field("sharedTextInput", &ShareDebugView::sharedTextInput)
        .Field("sharedTitleInput", &ShareDebugView::sharedTitleInput)
        .Field("shareButton", &ShareDebugView::shareButton);
    registry.Class<InternetDebugView, DebugPanelItemView>("HalvernTools.DebugTools.InternetDebugView")
        .Field("input", &InternetDebugView::input);
    registry.Class<WindowsDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.WindowsDebugView")
        .Field("closeWindows", &WindowsDebugView::closeWindows);
    registry.Class<AdsDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.AdsDebugView")
        .Field("maxSDKParent", &AdsDebugView::maxSDKParent)
        .Field("gmaSDKParent", &AdsDebugView::gmaSDKParent)
        .Field("rewardedAvailable", &AdsDebugView::rewardedAvailable)
        .Field("interstitialAvailable", &AdsDebugView::interstitialAvailable)
        .Field("bannerAvailable", &AdsDebugView::bannerAvailable)
        .Field("mockedUnavailable", &AdsDebugView::mockedUnavailable)
        .Field("adSourceTitle", &AdsDebugView::adSourceTitle)
        .Field("rewardedSuccesses", &AdsDebugView::rewardedSuccesses)
        .Field("rewardedFails", &AdsDebugView::rewardedFails)
        .Field("interstitialSuccesses", &AdsDebugView::interstitialSuccesses)
        .Field("internet", &AdsDebugView::internet)
        .Field("realAds", &AdsDebugView::realAds)
        .Field("mockedAds", &AdsDebugView::mockedAds)
        .Field("omitAds", &AdsDebugView::omitAds);
    registry.Class<RateAppAdvancedDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.RateAppAdvancedDebugView")
        .Field("timeoutButton", &RateAppAdvancedDebugView::timeoutButton)
        .Field("label", &RateAppAdvancedDebugView::label);
    registry.Class<LocalizationDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.LocalizationDebugView");

    // --- Section: scene switchers ---
    registry.Class<TransformView, Component>("HalvernTools.DebugTools.TransformView")
        .Field("enabledCheckbox", &TransformView::enabledCheckbox)
        .Field("nameLabel", &TransformView::nameLabel)
        .Field("childCountLabel", &TransformView::childCountLabel)
        .Field("toChildrenParent", &TransformView::toChildrenParent);
    registry.Class<SceneDisablingView, Component>("HalvernTools.DebugTools.SceneDisablingView")
        .Field("depthLabel", &SceneDisablingView::depthLabel)
        .Field("pathLabel", &SceneDisablingView::pathLabel)
        .Field("transformTemplate", &SceneDisablingView::transformTemplate)
        .Field("viewsParent", &SceneDisablingView::viewsParent)
        .Field("backParent", &SceneDisablingView::backParent);
    registry.Class<ChromaKeyDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.ChromaKeyDebugView")
        .Field("sceneDisabling", &ChromaKeyDebugView::sceneDisabling)
        .Field("enabledCheckbox", &ChromaKeyDebugView::enabledCheckbox)
        .Field("enabledParent", &ChromaKeyDebugView::enabledParent);
    registry.Class<DisablableSceneObject, Component>("HalvernTools.DebugTools.DisablableSceneObject")
        .Field("nameOverride", &DisablableSceneObject::nameOverride);
    registry.Class<DebugDisablerToggleView, Component>("HalvernTools.DebugTools.DebugDisablerToggleView")
        .Field("toggle", &DebugDisablerToggleView::toggle)
        .Field("nameLabel", &DebugDisablerToggleView::nameLabel)
        .Field("countLabel", &DebugDisablerToggleView::countLabel);
    registry.Class<DebugSceneObjectsDisabling, Component>("HalvernTools.DebugTools.DebugSceneObjectsDisabling")
        .Field("template", &DebugSceneObjectsDisabling::template_)
        .Field("layout", &DebugSceneObjectsDisabling::layout);

    // --- Section: scene performance switches ---
    // The two lists share their fields through their base; the member pointers name the leaf class.
    using Canvases = DebugCanvasPerformance;
    using Cameras = DebugCamerasPerformance;
    registry.Class<Canvases, Component>("HalvernTools.DebugTools.DebugCanvasPerformance")
        .Field("selector", static_cast<Engine::Handle<Engine::Dropdown> Canvases::*>(&Canvases::selector))
        .Field("selectedOn", static_cast<Engine::Handle<Engine::Toggle> Canvases::*>(&Canvases::selectedOn))
        .Field("status", static_cast<Engine::Handle<Engine::Label> Canvases::*>(&Canvases::status));
    registry.Class<Cameras, Component>("HalvernTools.DebugTools.DebugCamerasPerformance")
        .Field("camerasSelector", static_cast<Engine::Handle<Engine::Dropdown> Cameras::*>(&Cameras::selector))
        .Field("selectedOn", static_cast<Engine::Handle<Engine::Toggle> Cameras::*>(&Cameras::selectedOn))
        .Field("status", static_cast<Engine::Handle<Engine::Label> Cameras::*>(&Cameras::status));
    registry.Class<DebugControllersPerformance, Component>("HalvernTools.DebugTools.DebugControllersPerformance")
        .Field("enableButton", &DebugControllersPerformance::enableButton)
        .Field("disableButton", &DebugControllersPerformance::disableButton);
    registry.Class<DebugComponentsPerformance, Component>("HalvernTools.DebugTools.DebugComponentsPerformance")
        .Field("enableButton", &DebugComponentsPerformance::enableButton)
        .Field("disableButton", &DebugComponentsPerformance::disableButton);

    // --- Section: performance budget and statistics ---
    registry.Struct<PerformanceTemplateBudget>("HalvernTools.DebugTools.PerformanceTemplateBudget")
        .Field("templateName", &PerformanceTemplateBudget::templateName)
        .Field("budgetCount", &PerformanceTemplateBudget::budgetCount)
        .Field("simulatedCount", &PerformanceTemplateBudget::simulatedCount);
    registry.Class<PerformanceTemplate, Component>("HalvernTools.DebugTools.PerformanceTemplate")
        .Field("templateName", &PerformanceTemplate::templateName);
    registry.Class<DebugPerformanceSettings, SettingsScriptableBase>("HalvernTools.DebugTools.DebugPerformanceSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("performanceBudgetTracking", &DebugPerformanceSettings::performanceBudgetTracking)
        .Field("templatesBudget", &DebugPerformanceSettings::templatesBudget)
        .Field("CPUPerformanceSimulatedSpending", &DebugPerformanceSettings::CPUPerformanceSimulatedSpending)
        .Field("templatesSimulationDisp", &DebugPerformanceSettings::templatesSimulationDisp)
        .Field("templatesSimulationDist", &DebugPerformanceSettings::templatesSimulationDist)
        .Field("performanceTemplatesForSimulation", &DebugPerformanceSettings::performanceTemplatesForSimulation)
        .Field("CPUPerformanceBudget", &DebugPerformanceSettings::CPUPerformanceBudget);
    registry.Class<DebugPerformanceLocalSettings, SettingsScriptableBase>(
                                                                          "HalvernTools.DebugTools.DebugPerformanceLocalSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("cpuSpeed", &DebugPerformanceLocalSettings::cpuSpeed);
    registry.Class<PerformanceBudgetManager, Component>("HalvernTools.DebugTools.PerformanceBudgetManager");
    registry.Class<CPUTimeMeasuringFirstComponent, Component>("HalvernTools.DebugTools.CPUTimeMeasuringFirstComponent");
    registry.Class<CPUTimeMeasuringLastComponent, Component>("HalvernTools.DebugTools.CPUTimeMeasuringLastComponent");
    registry.Class<PerformanceDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.PerformanceDebugView");
    registry.Class<PerformanceBudgetDebugView, Component>("HalvernTools.DebugTools.PerformanceBudgetDebugView")
        .Field("fps", &PerformanceBudgetDebugView::fps)
        .Field("scripts", &PerformanceBudgetDebugView::scripts)
        .Field("stateLabel", &PerformanceBudgetDebugView::stateLabel)
        .Field("templateNameInput", &PerformanceBudgetDebugView::templateNameInput)
        .Field("templateSimulatedCountInput", &PerformanceBudgetDebugView::templateSimulatedCountInput)
        .Field("templateSimulatedDistanceInput", &PerformanceBudgetDebugView::templateSimulatedDistanceInput);
    registry.Class<PerformanceStatsView, Component>("HalvernTools.DebugTools.PerformanceStatsView")
        .Field("text", &PerformanceStatsView::text)
        .Field("updateInterval", &PerformanceStatsView::updateInterval);

    // --- Section: frame, resolution and timing tools ---
    registry.Class<ShowFPS, Component>("HalvernTools.DebugTools.ShowFPS")
        .Field("updateInterval", &ShowFPS::updateInterval)
        .Field("integrationPeriod", &ShowFPS::integrationPeriod)
        .Field("text", &ShowFPS::text)
        .Field("fpsToggle", &ShowFPS::fpsToggle)
        .Field("showFPSParent", &ShowFPS::showFPSParent);
    registry.Class<TargetFrameRateDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.TargetFrameRateDebugView");
    registry.Class<TargetFrameRateView, Component>("HalvernTools.DebugTools.TargetFrameRateView")
        .Field("curr", &TargetFrameRateView::curr)
        .Field("input", &TargetFrameRateView::input)
        .Field("set", &TargetFrameRateView::set);
    registry.Enum<HowToChangeFPS>("HalvernTools.DebugTools.HowToChangeFPS",
                                  {{"ApplicationTargetFrameRate", HowToChangeFPS::ApplicationTargetFrameRate},
                                   {"Sleep", HowToChangeFPS::Sleep}});
    registry.Class<TargetFrameRateEditorDebug, Component>("HalvernTools.DebugTools.TargetFrameRateEditorDebug")
        .Field("how", &TargetFrameRateEditorDebug::how)
        .Field("targetFrameRate", &TargetFrameRateEditorDebug::targetFrameRate);
    registry.Class<VSyncView, Component>("HalvernTools.DebugTools.VSyncView").Field("view", &VSyncView::view);
    registry.Class<ResolutonView, Component>("HalvernTools.DebugTools.ResolutonView")
        .Field("view", &ResolutonView::view);
    registry.Class<ResolutionsDropdown, Component>("HalvernTools.DebugTools.ResolutionsDropdown")
        .Field("dropdown", &ResolutionsDropdown::dropdown);
    registry.Class<DebugSleeps, Component>("HalvernTools.DebugTools.DebugSleeps");
    registry.Class<DebugSleepsView, Component>("HalvernTools.DebugTools.DebugSleepsView")
        .Field("curr", &DebugSleepsView::curr)
        .Field("input", &DebugSleepsView::input)
        .Field("set", &DebugSleepsView::set);
    registry.Class<DebugShowResolution, Component>("HalvernTools.DebugTools.DebugShowResolution")
        .Field("text", &DebugShowResolution::text)
        .Field("canvas", &DebugShowResolution::canvas);
    registry.Class<DebugShowDeviceModel, Component>("HalvernTools.DebugTools.DebugShowDeviceModel");

    ClickCall::AddMethod<DebugPanel>("OnOpenPressed", &DebugPanel::OnOpenPressed);
    ClickCall::AddMethod<DebugPanel>("OnClosePressed", &DebugPanel::OnClosePressed);
    ClickCall::AddMethod<PlayPauseView>("OnPlayPressed", &PlayPauseView::OnPlayPressed);
    ClickCall::AddMethod<PlayPauseView>("OnPausePressed", &PlayPauseView::OnPausePressed);
    ClickCall::AddMethod<LogsDebugView>("CopyAllLogs", &LogsDebugView::CopyAllLogs);
    ClickCall::AddMethod<LogsDebugView>("EmailLogs", &LogsDebugView::EmailLogs);
    ClickCall::AddMethod<LogsDebugView>("ClearLogs", &LogsDebugView::ClearLogs);
    ClickCall::AddMethod<LogEntryView>("OnSelected", &LogEntryView::OnSelected);
    ClickCall::AddMethod<LogEntryView>("OnCopyPressed", &LogEntryView::OnCopyPressed);
    ClickCall::AddMethod<ConfigExportImport>("OnSavePressed", &ConfigExportImport::OnSavePressed);
    ClickCall::AddMethod<ConfigExportImport>("OnLoadPressed", &ConfigExportImport::OnLoadPressed);
    ClickCall::AddMethod<ConfigExportImport>("OnCopyPressed", &ConfigExportImport::OnCopyPressed);
    ClickCall::AddMethod<ConfigExportImport>("OnApplyFromClipboardPressed", &ConfigExportImport::OnApplyFromClipboardPressed);
    ClickCall::AddMethod<ConfigExportImport>("OnClearSavePressed", &ConfigExportImport::OnClearSavePressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnResetPressed", &ECSCommonDebugView::OnResetPressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnEmailSavePressed", &ECSCommonDebugView::OnEmailSavePressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnX10Pressed", &ECSCommonDebugView::OnX10Pressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnDiv10Pressed", &ECSCommonDebugView::OnDiv10Pressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnNextLocationPressed", &ECSCommonDebugView::OnNextLocationPressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnXDot25TimePressed", &ECSCommonDebugView::OnXDot25TimePressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnXDot50TimePressed", &ECSCommonDebugView::OnXDot50TimePressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnX1TimePressed", &ECSCommonDebugView::OnX1TimePressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnX2TimePressed", &ECSCommonDebugView::OnX2TimePressed);
    ClickCall::AddMethod<ECSCommonDebugView>("OnX4TimePressed", &ECSCommonDebugView::OnX4TimePressed);
    ClickCall::AddMethod<SceneDisablingView>("OnToParentPressed", &SceneDisablingView::OnToParentPressed);
    ClickCall::AddMethod<TransformView>("OnToChildrenPressed", &TransformView::OnToChildrenPressed);
    ClickCall::AddMethod<PerformanceBudgetDebugView>("OnApplySimulatedCountPressed",
                                                     &PerformanceBudgetDebugView::OnApplySimulatedCountPressed);
    ClickCall::AddMethod<PerformanceBudgetDebugView>("OnSimulateAllBudgetTemplates",
                                                     &PerformanceBudgetDebugView::OnSimulateAllBudgetTemplates);
    ClickCall::AddMethod<PerformanceBudgetDebugView>("OnApplySimulatedTemplatesDist",
                                                     &PerformanceBudgetDebugView::OnApplySimulatedTemplatesDist);
}

}  // namespace HalvernTools::DebugTools
