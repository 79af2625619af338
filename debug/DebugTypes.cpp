/*
 * Enters the developer tools' types in the engine's type registry, each under a text name with its
 * base and the fields, properties and methods it exposes. One function does it in a single pass,
 * section by section, and a base that is entered here comes before the types that name it. An
 * entry starts with Class, Struct or Enum, and its members are chained onto that call. The names
 * count beyond this table: DebugComponentsPerformance looks a script up in the registry and leaves
 * it running when its full name starts with the tools' prefix.
 */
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

namespace HalvernTools::DebugTools {

// The group scope is a named local, so it lives until the function returns and the registrations
// below are made while it is open; an unnamed temporary would end with its own statement, before
// the first entry. Full names here start with HalvernTools.DebugTools because IsKeptType in
// DebugScenePerformance.cpp matches that prefix. A script entered under a different one, other
// than "Engine.", would be switched off by DisableAll along with the game's scripts, unless it
// sits inside the panel that holds the page.
void RegisterDebugTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.DebugTools");
    using Engine::Component;

    // --- Section: pages ---
    registry.Class<DebugPanelItemView, Component>("HalvernTools.DebugTools.DebugPanelItemView");
    // The template arguments are the class and the base the registry shall know for it. This entry
    // continues the chain that starts with DebugPanelItemView above, so a type entered with this
    // base is a DebugPanelItemView too.
    registry.Class<HVNModuleDebugPanel, DebugPanelItemView>("HalvernTools.DebugTools.HVNModuleDebugPanel");
    // Third link of the page chain. Whether a page belongs to this branch or directly to
    // HVNModuleDebugPanel is decided by the base in its own entry, not by the section it is listed
    // in.
    registry.Class<ECSModuleDebugPanel, HVNModuleDebugPanel>("HalvernTools.DebugTools.ECSModuleDebugPanel");
    // A plain value and not a component, so it is entered with Struct and has no base.
    registry.Struct<TextOrRichText>("HalvernTools.DebugTools.TextOrRichText")
        .Field(HT_MEMBER(TextOrRichText, _text))
        .Field(HT_MEMBER(TextOrRichText, _richText));

    // --- Section: the panel ---
    registry.Class<DebugPanelSettings, SettingsScriptableBase>("HalvernTools.DebugTools.DebugPanelSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(DebugPanelSettings, openPanelPresses))
        .Field(HT_MEMBER(DebugPanelSettings, openPanelPressDuration))
        .Field(HT_MEMBER(DebugPanelSettings, passwordIfNotDevelop))
        .Field(HT_MEMBER(DebugPanelSettings, password))
        .Field(HT_MEMBER(DebugPanelSettings, startsShown))
        .Field(HT_MEMBER(DebugPanelSettings, disabledModules))
        .Field(HT_MEMBER(DebugPanelSettings, itemViews));
    // The method strings are written by hand next to the pointers. The compiler checks the pointer
    // alone, so renaming OnOpenPressed in C++ forces a change of the pointer here but leaves the
    // string as it was. DebugPanel is also the type that DisableAll looks for above its page, to
    // spare everything below that object.
    registry.Class<DebugPanel, Component>("HalvernTools.DebugTools.DebugPanel")
        .Field(HT_MEMBER(DebugPanel, debugMenuParent))
        .Field(HT_MEMBER(DebugPanel, passwordView))
        .Field(HT_MEMBER(DebugPanel, closeButton))
        .Field(HT_MEMBER(DebugPanel, tabView))
        .Field(HT_MEMBER(DebugPanel, tabButtonTemplate))
        .Field(HT_MEMBER(DebugPanel, tabTemplate))
        .Field(HT_MEMBER(DebugPanel, tabsParent))
        .Method("OnOpenPressed", &DebugPanel::OnOpenPressed)
        .Method("OnClosePressed", &DebugPanel::OnClosePressed);
    registry.Class<PasswordView, Component>("HalvernTools.DebugTools.PasswordView")
        .Field(HT_MEMBER(PasswordView, digitButtons));
    registry.Class<DebugPanelItemHeader, Component>("HalvernTools.DebugTools.DebugPanelItemHeader")
        .Field(HT_MEMBER(DebugPanelItemHeader, header));
    // HT_MEMBER is given the class again for each field. When an entry is copied for a new type,
    // each of these has to be changed along with the type in Class and the full name.
    registry.Class<DebugPanelTabView, Component>("HalvernTools.DebugTools.DebugPanelTabView")
        .Field(HT_MEMBER(DebugPanelTabView, headerTemplate))
        .Field(HT_MEMBER(DebugPanelTabView, multipleItemsParentSceneObject))
        .Field(HT_MEMBER(DebugPanelTabView, multipleItemsParentTransform))
        .Field(HT_MEMBER(DebugPanelTabView, singleItemParent))
        .Field(HT_MEMBER(DebugPanelTabView, templates));
    registry.Class<LanscapeDebugPanelView, Component>("HalvernTools.DebugTools.LanscapeDebugPanelView")
        .Field(HT_MEMBER(LanscapeDebugPanelView, safeRect))
        .Field(HT_MEMBER(LanscapeDebugPanelView, rotated));
    // No members are exposed: the entry makes just the type, its name and its base known.
    registry.Class<DebugMenuEditor, Component>("HalvernTools.DebugTools.DebugMenuEditor");

    // --- Section: overlay, pause key and build modes ---
    registry.Class<PlayPauseView, Component>("HalvernTools.DebugTools.PlayPauseView")
        .Field(HT_MEMBER(PlayPauseView, parent))
        .Field(HT_MEMBER(PlayPauseView, playParent))
        .Field(HT_MEMBER(PlayPauseView, pauseParent))
        .Method("OnPlayPressed", &PlayPauseView::OnPlayPressed)
        .Method("OnPausePressed", &PlayPauseView::OnPausePressed);
    // The key code has no enumeration table in the registry: the key stays the space bar in data.
    registry.Class<DebugStopTime, Component>("HalvernTools.DebugTools.DebugStopTime");
    // The fields form pairs, a button and a parent for each of develop, test and release, with the
    // buttons listed first. Another mode of the same shape takes two entries.
    registry.Class<BuildModesDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.BuildModesDebugView")
        .Field(HT_MEMBER(BuildModesDebugView, developButton))
        .Field(HT_MEMBER(BuildModesDebugView, testButton))
        .Field(HT_MEMBER(BuildModesDebugView, releaseButton))
        .Field(HT_MEMBER(BuildModesDebugView, developParent))
        .Field(HT_MEMBER(BuildModesDebugView, testParent))
        .Field(HT_MEMBER(BuildModesDebugView, releaseParent));

    // --- Section: the Config page and its editors ---
    registry.Class<ConfigEditorTemplates, Component>("HalvernTools.DebugTools.ConfigEditorTemplates")
        .Field(HT_MEMBER(ConfigEditorTemplates, boolTemplate))
        .Field(HT_MEMBER(ConfigEditorTemplates, floatTemplate))
        .Field(HT_MEMBER(ConfigEditorTemplates, doubleTemplate))
        .Field(HT_MEMBER(ConfigEditorTemplates, intTemplate))
        .Field(HT_MEMBER(ConfigEditorTemplates, labelTemplate));
    // The type of each field is written out here instead of being left to HT_MEMBER. If title or
    // input changes its type in the class, the type in the angle brackets has to change with it,
    // since a member pointer does not convert between different member types.
    registry.Class<DebugPanelIntEditor, Component>("HalvernTools.DebugTools.DebugPanelIntEditor")
        .Field<Engine::Handle<Engine::Label>>("title", &DebugPanelIntEditor::title)
        .Field<Engine::Handle<Engine::InputField>>("input", &DebugPanelIntEditor::input);
    // Same two field names as in the int editor, but each entry points into its own class, so a
    // field added to one editor does not appear in the others.
    registry.Class<DebugPanelFloatEditor, Component>("HalvernTools.DebugTools.DebugPanelFloatEditor")
        .Field<Engine::Handle<Engine::Label>>("title", &DebugPanelFloatEditor::title)
        .Field<Engine::Handle<Engine::InputField>>("input", &DebugPanelFloatEditor::input);
    registry.Class<DebugPanelDoubleEditor, Component>("HalvernTools.DebugTools.DebugPanelDoubleEditor")
        .Field<Engine::Handle<Engine::Label>>("title", &DebugPanelDoubleEditor::title)
        .Field<Engine::Handle<Engine::InputField>>("input", &DebugPanelDoubleEditor::input);
    // This editor has a toggle where the number editors have an input. The toggle goes through
    // HT_MEMBER, while title keeps its written-out type as in the three entries above.
    registry.Class<DebugPanelBoolEditor, Component>("HalvernTools.DebugTools.DebugPanelBoolEditor")
        .Field<Engine::Handle<Engine::Label>>("title", &DebugPanelBoolEditor::title)
        .Field(HT_MEMBER(DebugPanelBoolEditor, toggle));
    // A title and nothing to edit; here the field goes through HT_MEMBER without a written-out
    // type.
    registry.Class<DebugPanelParamEditorLabel, Component>("HalvernTools.DebugTools.DebugPanelParamEditorLabel")
        .Field(HT_MEMBER(DebugPanelParamEditorLabel, title));
    registry.Class<DebugPanelConfigEditor, Component>("HalvernTools.DebugTools.DebugPanelConfigEditor")
        .Field(HT_MEMBER(DebugPanelConfigEditor, templates))
        .Field(HT_MEMBER(DebugPanelConfigEditor, parent));
    // Entered with DebugPanelConfigEditor as its base, which is why templates and parent are not
    // repeated: they belong to the entry above, and config is what this class adds.
    registry
        .Class<ConfigEditorFromComponent, DebugPanelConfigEditor>("HalvernTools.DebugTools.ConfigEditorFromComponent")
        .Field(HT_MEMBER(ConfigEditorFromComponent, config));
    // DebugPanel has fields of the same names, such as tabButtonTemplate. They do not collide,
    // because a field belongs to the class of its entry.
    registry.Class<ConfigDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.ConfigDebugView")
        .Field(HT_MEMBER(ConfigDebugView, tabButtonTemplate))
        .Field(HT_MEMBER(ConfigDebugView, tabTemplate))
        .Field(HT_MEMBER(ConfigDebugView, tabsView))
        .Field(HT_MEMBER(ConfigDebugView, tabsParent));

    // --- Section: log capture and the Logs page ---
    registry.Class<LogsCapturer, Component>("HalvernTools.DebugTools.LogsCapturer")
        .Property("firstLogsCount", &LogsCapturer::firstLogsCount, &LogsCapturer::SetFirstLogsCount)
        .Property("lastLogsCount", &LogsCapturer::lastLogsCount, &LogsCapturer::SetLastLogsCount)
        .Property("firstErrorsCount", &LogsCapturer::firstErrorsCount, &LogsCapturer::SetFirstErrorsCount)
        .Property("lastErrorsCount", &LogsCapturer::lastErrorsCount, &LogsCapturer::SetLastErrorsCount);
    // These fields are reached through member pointers. The four counts of LogsCapturer above are
    // properties instead, each with a getter and a setter, so setting lastLogsCount runs
    // SetLastLogsCount rather than writing a member directly.
    registry.Class<LogEntryView, Component>("HalvernTools.DebugTools.LogEntryView")
        .Field(HT_MEMBER(LogEntryView, message))
        .Field(HT_MEMBER(LogEntryView, stacktrace))
        .Field(HT_MEMBER(LogEntryView, generalErrorParent))
        .Field(HT_MEMBER(LogEntryView, selectedParent))
        .Method("OnSelected", &LogEntryView::OnSelected)
        .Method("OnCopyPressed", &LogEntryView::OnCopyPressed);
    // The row template is entered as "template" while the member is called rowTemplate: template
    // is a C++ keyword and cannot name a member. That is why this field gives its name and pointer
    // separately instead of using HT_MEMBER. Renaming the member leaves the registered name alone.
    registry.Class<LogsDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.LogsDebugView")
        .Field("template", &LogsDebugView::rowTemplate)
        .Field(HT_MEMBER(LogsDebugView, itemsParent))
        .Field(HT_MEMBER(LogsDebugView, selectedView))
        .Field(HT_MEMBER(LogsDebugView, buildInfo))
        .Field(HT_MEMBER(LogsDebugView, systemInfo))
        .Field(HT_MEMBER(LogsDebugView, emailingStatus))
        .Method("CopyAllLogs", &LogsDebugView::CopyAllLogs)
        .Method("EmailLogs", &LogsDebugView::EmailLogs)
        .Method("ClearLogs", &LogsDebugView::ClearLogs);

    // --- Section: the framework's pages ---
    registry.Class<GameRootDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.GameRootDebugView")
        .Field(HT_MEMBER(GameRootDebugView, resetButton))
        .Field(HT_MEMBER(GameRootDebugView, emailSaveButton));
    registry.Class<GameTimeDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.GameTimeDebugView")
        .Field(HT_MEMBER(GameTimeDebugView, xDot25))
        .Field(HT_MEMBER(GameTimeDebugView, xDot50))
        .Field(HT_MEMBER(GameTimeDebugView, x1))
        .Field(HT_MEMBER(GameTimeDebugView, x2))
        .Field(HT_MEMBER(GameTimeDebugView, x4))
        .Field(HT_MEMBER(GameTimeDebugView, x8))
        .Field(HT_MEMBER(GameTimeDebugView, disabledByReleaseParent))
        .Field(HT_MEMBER(GameTimeDebugView, showPause));
    registry.Class<TutorialDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.TutorialDebugView")
        .Field(HT_MEMBER(TutorialDebugView, tutorialEnabled))
        .Field(HT_MEMBER(TutorialDebugView, shownChaprter));
    // The buttons field is the only one in this table that is passed with an extra argument,
    // false. Keep it when the entry is edited or moved.
    registry.Class<LocationsDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.LocationsDebugView")
        .Field(HT_MEMBER(LocationsDebugView, buttonTemplate))
        .Field(HT_MEMBER(LocationsDebugView, buttons), false);
    registry.Class<PlayerMoneyDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.PlayerMoneyDebugView")
        .Field(HT_MEMBER(PlayerMoneyDebugView, x10))
        .Field(HT_MEMBER(PlayerMoneyDebugView, div10));
    registry.Class<HapticsDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.HapticsDebugView")
        .Field(HT_MEMBER(HapticsDebugView, available))
        .Field(HT_MEMBER(HapticsDebugView, on))
        .Field(HT_MEMBER(HapticsDebugView, logs))
        .Field(HT_MEMBER(HapticsDebugView, playDefault))
        .Field(HT_MEMBER(HapticsDebugView, playLight))
        .Field(HT_MEMBER(HapticsDebugView, playMedium))
        .Field(HT_MEMBER(HapticsDebugView, playHeavy));
    // The fields have the same names as those of PlayerMoneyDebugView, but the two pages are
    // separate types with separate entries; a change to one has to be repeated by hand in the
    // other.
    registry.Class<HardCurrencyDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.HardCurrencyDebugView")
        .Field(HT_MEMBER(HardCurrencyDebugView, x10))
        .Field(HT_MEMBER(HardCurrencyDebugView, div10));
    registry.Class<PlayerLevelDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.PlayerLevelDebugView")
        .Field(HT_MEMBER(PlayerLevelDebugView, addLevelButton));
    registry.Class<BonusDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.BonusDebugView")
        .Field(HT_MEMBER(BonusDebugView, bonusButtonTemplate));
    // Entered directly under Component, unlike the pages before it, so the registry does not count
    // it as a DebugPanelItemView. Its handlers are entered as methods, each with a string equal to
    // the C++ name; a new handler needs its own line in the chain, before the closing semicolon.
    registry.Class<ECSCommonDebugView, Component>("HalvernTools.DebugTools.ECSCommonDebugView")
        .Field(HT_MEMBER(ECSCommonDebugView, gameRootParent))
        .Field(HT_MEMBER(ECSCommonDebugView, moneyParent))
        .Field(HT_MEMBER(ECSCommonDebugView, levelParent))
        .Field(HT_MEMBER(ECSCommonDebugView, locationsParent))
        .Field(HT_MEMBER(ECSCommonDebugView, timeParent))
        .Field(HT_MEMBER(ECSCommonDebugView, bonusParent))
        .Field(HT_MEMBER(ECSCommonDebugView, tutorialParent))
        .Field(HT_MEMBER(ECSCommonDebugView, bonusButtonTemplate))
        .Field(HT_MEMBER(ECSCommonDebugView, resetButton))
        .Field(HT_MEMBER(ECSCommonDebugView, tutorialToggle))
        .Method("OnResetPressed", &ECSCommonDebugView::OnResetPressed)
        .Method("OnEmailSavePressed", &ECSCommonDebugView::OnEmailSavePressed)
        .Method("OnX10Pressed", &ECSCommonDebugView::OnX10Pressed)
        .Method("OnDiv10Pressed", &ECSCommonDebugView::OnDiv10Pressed)
        .Method("OnNextLocationPressed", &ECSCommonDebugView::OnNextLocationPressed)
        .Method("OnXDot25TimePressed", &ECSCommonDebugView::OnXDot25TimePressed)
        .Method("OnXDot50TimePressed", &ECSCommonDebugView::OnXDot50TimePressed)
        .Method("OnX1TimePressed", &ECSCommonDebugView::OnX1TimePressed)
        .Method("OnX2TimePressed", &ECSCommonDebugView::OnX2TimePressed)
        .Method("OnX4TimePressed", &ECSCommonDebugView::OnX4TimePressed);
    // --- Section: toolkit module pages ---
    registry.Class<TouchesDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.TouchesDebugView")
        .Field(HT_MEMBER(TouchesDebugView, debugCursorToggle));
    registry.Class<ShareDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.ShareDebugView")
        .Field(HT_MEMBER(ShareDebugView, sharedTextInput))
        .Field(HT_MEMBER(ShareDebugView, sharedTitleInput))
        .Field(HT_MEMBER(ShareDebugView, shareButton));
    // The base is DebugPanelItemView itself, not HVNModuleDebugPanel as for the two pages above,
    // so going by the registry's bases this page is no HVNModuleDebugPanel.
    registry.Class<InternetDebugView, DebugPanelItemView>("HalvernTools.DebugTools.InternetDebugView")
        .Field(HT_MEMBER(InternetDebugView, input));
    // Stands among the toolkit pages but has ECSModuleDebugPanel as its base; the base is what the
    // registry records, and the section headings are for the reader.
    registry.Class<WindowsDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.WindowsDebugView")
        .Field(HT_MEMBER(WindowsDebugView, closeWindows));
    // Each field is tied to a real member, so removing or renaming one in AdsDebugView stops the
    // build here instead of leaving an entry that points at nothing.
    registry.Class<AdsDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.AdsDebugView")
        .Field(HT_MEMBER(AdsDebugView, maxSDKParent))
        .Field(HT_MEMBER(AdsDebugView, gmaSDKParent))
        .Field(HT_MEMBER(AdsDebugView, rewardedAvailable))
        .Field(HT_MEMBER(AdsDebugView, interstitialAvailable))
        .Field(HT_MEMBER(AdsDebugView, bannerAvailable))
        .Field(HT_MEMBER(AdsDebugView, mockedUnavailable))
        .Field(HT_MEMBER(AdsDebugView, adSourceTitle))
        .Field(HT_MEMBER(AdsDebugView, rewardedSuccesses))
        .Field(HT_MEMBER(AdsDebugView, rewardedFails))
        .Field(HT_MEMBER(AdsDebugView, interstitialSuccesses))
        .Field(HT_MEMBER(AdsDebugView, internet))
        .Field(HT_MEMBER(AdsDebugView, realAds))
        .Field(HT_MEMBER(AdsDebugView, mockedAds))
        .Field(HT_MEMBER(AdsDebugView, omitAds));
    registry.Class<RateAppAdvancedDebugView, ECSModuleDebugPanel>("HalvernTools.DebugTools.RateAppAdvancedDebugView")
        .Field(HT_MEMBER(RateAppAdvancedDebugView, timeoutButton))
        .Field(HT_MEMBER(RateAppAdvancedDebugView, label));
    // A page without exposed fields; it still gets an entry, which gives it a name and places it
    // below HVNModuleDebugPanel.
    registry.Class<LocalizationDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.LocalizationDebugView");

    // --- Section: scene switchers ---
    registry.Class<TransformView, Component>("HalvernTools.DebugTools.TransformView")
        .Field(HT_MEMBER(TransformView, enabledCheckbox))
        .Field(HT_MEMBER(TransformView, nameLabel))
        .Field(HT_MEMBER(TransformView, childCountLabel))
        .Field(HT_MEMBER(TransformView, toChildrenParent))
        .Method("OnToChildrenPressed", &TransformView::OnToChildrenPressed);
    registry.Class<SceneDisablingView, Component>("HalvernTools.DebugTools.SceneDisablingView")
        .Field(HT_MEMBER(SceneDisablingView, depthLabel))
        .Field(HT_MEMBER(SceneDisablingView, pathLabel))
        .Field(HT_MEMBER(SceneDisablingView, transformTemplate))
        .Field(HT_MEMBER(SceneDisablingView, viewsParent))
        .Field(HT_MEMBER(SceneDisablingView, backParent))
        .Method("OnToParentPressed", &SceneDisablingView::OnToParentPressed);
    // A page, while the other types of this section are plain components; it is listed here with
    // the SceneDisablingView it follows.
    registry.Class<ChromaKeyDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.ChromaKeyDebugView")
        .Field(HT_MEMBER(ChromaKeyDebugView, sceneDisabling))
        .Field(HT_MEMBER(ChromaKeyDebugView, enabledCheckbox))
        .Field(HT_MEMBER(ChromaKeyDebugView, enabledParent));
    // The override is the marker's one setting; left empty, markerName() falls back to the
    // object's name. The registeredName and registered members are running state, set in Awake,
    // and have no entry.
    registry.Class<DisablableSceneObject, Component>("HalvernTools.DebugTools.DisablableSceneObject")
        .Field(HT_MEMBER(DisablableSceneObject, nameOverride));
    // The public member name is left out because Show fills it in for each row. SetEnabled needs
    // no method entry either: Awake connects it to the toggle in code.
    registry.Class<DebugDisablerToggleView, Component>("HalvernTools.DebugTools.DebugDisablerToggleView")
        .Field(HT_MEMBER(DebugDisablerToggleView, toggle))
        .Field(HT_MEMBER(DebugDisablerToggleView, nameLabel))
        .Field(HT_MEMBER(DebugDisablerToggleView, countLabel));
    // Entered as "template" for the same reason as the row template of LogsDebugView; the C++
    // member avoids the keyword with a trailing underscore. The public list shown has no entry, as
    // Update maintains it while the page runs.
    registry.Class<DebugSceneObjectsDisabling, Component>("HalvernTools.DebugTools.DebugSceneObjectsDisabling")
        .Field("template", &DebugSceneObjectsDisabling::template_)
        .Field(HT_MEMBER(DebugSceneObjectsDisabling, layout));

    // --- Section: scene performance switches ---
    // The two lists share their fields through their base; the member pointers name the leaf class.
    using Canvases = DebugCanvasPerformance;
    using Cameras = DebugCamerasPerformance;
    // The three members are declared in DebugSwitchList<Engine::Canvas>, so &Canvases::selector
    // has the type of a pointer into that base. The cast makes it a pointer into the leaf class, a
    // conversion the language allows from base to derived. Component is given as the base because
    // the template in between has no entry of its own.
    registry.Class<Canvases, Component>("HalvernTools.DebugTools.DebugCanvasPerformance")
        .Field("selector", static_cast<Engine::Handle<Engine::Dropdown> Canvases::*>(&Canvases::selector))
        .Field("selectedOn", static_cast<Engine::Handle<Engine::Toggle> Canvases::*>(&Canvases::selectedOn))
        .Field("status", static_cast<Engine::Handle<Engine::Label> Canvases::*>(&Canvases::status));
    // The dropdown is entered as "camerasSelector" here and as "selector" for the canvases,
    // although both are the inherited member selector. Code or data that names this field has to
    // use the name that belongs to the list in question.
    registry.Class<Cameras, Component>("HalvernTools.DebugTools.DebugCamerasPerformance")
        .Field("camerasSelector", static_cast<Engine::Handle<Engine::Dropdown> Cameras::*>(&Cameras::selector))
        .Field("selectedOn", static_cast<Engine::Handle<Engine::Toggle> Cameras::*>(&Cameras::selectedOn))
        .Field("status", static_cast<Engine::Handle<Engine::Label> Cameras::*>(&Cameras::status));
    // Neither button handler is entered as a method: Awake connects both buttons to
    // SetControllersEnabled through lambdas, so the two handles are all that has to be set from
    // outside.
    registry.Class<DebugControllersPerformance, Component>("HalvernTools.DebugTools.DebugControllersPerformance")
        .Field(HT_MEMBER(DebugControllersPerformance, enableButton))
        .Field(HT_MEMBER(DebugControllersPerformance, disableButton));
    // The public list disabled is left out. DisableAll fills it during a run, and
    // componentsEnabled() is true only while it is empty, so a list that came back from stored
    // data would make the page start as switched off.
    registry.Class<DebugComponentsPerformance, Component>("HalvernTools.DebugTools.DebugComponentsPerformance")
        .Field(HT_MEMBER(DebugComponentsPerformance, enableButton))
        .Field(HT_MEMBER(DebugComponentsPerformance, disableButton));

    // --- Section: performance budget and statistics ---
    registry.Struct<PerformanceTemplateBudget>("HalvernTools.DebugTools.PerformanceTemplateBudget")
        .Field(HT_MEMBER(PerformanceTemplateBudget, templateName))
        .Field(HT_MEMBER(PerformanceTemplateBudget, budgetCount))
        .Field(HT_MEMBER(PerformanceTemplateBudget, simulatedCount));
    registry.Class<PerformanceTemplate, Component>("HalvernTools.DebugTools.PerformanceTemplate")
        .Field(HT_MEMBER(PerformanceTemplate, templateName));
    // PerformanceTemplateBudget, the element type of templatesBudget, is entered above. The two
    // caps are compile-time constants and have no entry, and the fields carry no range here: a
    // stored spending of 80000 is not stopped by this table, and lowering it to 50000 is the job
    // of the class's own capping functions. The C++ base is
    // SettingsScriptable<DebugPerformanceSettings>, while the registry is given
    // SettingsScriptableBase.
    registry.Class<DebugPerformanceSettings, SettingsScriptableBase>("HalvernTools.DebugTools.DebugPerformanceSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(DebugPerformanceSettings, performanceBudgetTracking))
        .Field(HT_MEMBER(DebugPerformanceSettings, templatesBudget))
        .Field(HT_MEMBER(DebugPerformanceSettings, CPUPerformanceSimulatedSpending))
        .Field(HT_MEMBER(DebugPerformanceSettings, templatesSimulationDisp))
        .Field(HT_MEMBER(DebugPerformanceSettings, templatesSimulationDist))
        .Field(HT_MEMBER(DebugPerformanceSettings, performanceTemplatesForSimulation))
        .Field(HT_MEMBER(DebugPerformanceSettings, CPUPerformanceBudget));
    // A class of its own because inRepository() is decided per class, and here it returns false.
    // The default of cpuSpeed is -1, and CPUSpeedKnown() asks for more than 0, so a stored 0
    // counts as not calibrated as well.
    registry
        .Class<DebugPerformanceLocalSettings, SettingsScriptableBase>(
            "HalvernTools.DebugTools.DebugPerformanceLocalSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(DebugPerformanceLocalSettings, cpuSpeed));
    // This entry and the two measuring components after it expose no members; they are known by
    // name and base alone.
    registry.Class<PerformanceBudgetManager, Component>("HalvernTools.DebugTools.PerformanceBudgetManager");
    registry.Class<CPUTimeMeasuringFirstComponent, Component>("HalvernTools.DebugTools.CPUTimeMeasuringFirstComponent");
    registry.Class<CPUTimeMeasuringLastComponent, Component>("HalvernTools.DebugTools.CPUTimeMeasuringLastComponent");
    // Page and content are two types: this one has the page base and no fields, and
    // PerformanceBudgetDebugView below is the plain component with the fields and handlers.
    registry.Class<PerformanceDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.PerformanceDebugView");
    // The strings of the three methods follow the C++ names exactly, including that just the first
    // one ends in "Pressed".
    registry.Class<PerformanceBudgetDebugView, Component>("HalvernTools.DebugTools.PerformanceBudgetDebugView")
        .Field(HT_MEMBER(PerformanceBudgetDebugView, fps))
        .Field(HT_MEMBER(PerformanceBudgetDebugView, scripts))
        .Field(HT_MEMBER(PerformanceBudgetDebugView, stateLabel))
        .Field(HT_MEMBER(PerformanceBudgetDebugView, templateNameInput))
        .Field(HT_MEMBER(PerformanceBudgetDebugView, templateSimulatedCountInput))
        .Field(HT_MEMBER(PerformanceBudgetDebugView, templateSimulatedDistanceInput))
        .Method("OnApplySimulatedCountPressed", &PerformanceBudgetDebugView::OnApplySimulatedCountPressed)
        .Method("OnSimulateAllBudgetTemplates", &PerformanceBudgetDebugView::OnSimulateAllBudgetTemplates)
        .Method("OnApplySimulatedTemplatesDist", &PerformanceBudgetDebugView::OnApplySimulatedTemplatesDist);
    registry.Class<PerformanceStatsView, Component>("HalvernTools.DebugTools.PerformanceStatsView")
        .Field(HT_MEMBER(PerformanceStatsView, text))
        .Field(HT_MEMBER(PerformanceStatsView, updateInterval));

    // --- Section: frame, resolution and timing tools ---
    registry.Class<ShowFPS, Component>("HalvernTools.DebugTools.ShowFPS")
        .Field(HT_MEMBER(ShowFPS, updateInterval))
        .Field(HT_MEMBER(ShowFPS, integrationPeriod))
        .Field(HT_MEMBER(ShowFPS, text))
        .Field(HT_MEMBER(ShowFPS, fpsToggle))
        .Field(HT_MEMBER(ShowFPS, showFPSParent));
    // Split like the performance page: the page type has no fields, and TargetFrameRateView in the
    // next entry is the component that has them.
    registry.Class<TargetFrameRateDebugView, HVNModuleDebugPanel>("HalvernTools.DebugTools.TargetFrameRateDebugView");
    registry.Class<TargetFrameRateView, Component>("HalvernTools.DebugTools.TargetFrameRateView")
        .Field(HT_MEMBER(TargetFrameRateView, curr))
        .Field(HT_MEMBER(TargetFrameRateView, input))
        .Field(HT_MEMBER(TargetFrameRateView, set));
    // Pairs each text with its enumerator. Nothing is derived from the enumeration itself, so a
    // value added to HowToChangeFPS needs its own pair here. The key code of DebugStopTime shows
    // the other case: without such a table its key is not a field at all.
    registry.Enum<HowToChangeFPS>("HalvernTools.DebugTools.HowToChangeFPS",
                                  {{"ApplicationTargetFrameRate", HowToChangeFPS::ApplicationTargetFrameRate},
                                   {"Sleep", HowToChangeFPS::Sleep}});
    registry.Class<TargetFrameRateEditorDebug, Component>("HalvernTools.DebugTools.TargetFrameRateEditorDebug")
        .Field(HT_MEMBER(TargetFrameRateEditorDebug, how))
        .Field(HT_MEMBER(TargetFrameRateEditorDebug, targetFrameRate));
    registry.Class<VSyncView, Component>("HalvernTools.DebugTools.VSyncView").Field(HT_MEMBER(VSyncView, view));
    registry.Class<ResolutonView, Component>("HalvernTools.DebugTools.ResolutonView")
        .Field(HT_MEMBER(ResolutonView, view));
    registry.Class<ResolutionsDropdown, Component>("HalvernTools.DebugTools.ResolutionsDropdown")
        .Field(HT_MEMBER(ResolutionsDropdown, dropdown));
    // The C++ base is ComponentHasInstance<DebugSleeps>, but the registry is given Component.
    // There is no field for the length of the sleep, because it is a static member that starts at
    // 0: an instance placed in a scene does nothing until SetSleepMS is given a positive value.
    registry.Class<DebugSleeps, Component>("HalvernTools.DebugTools.DebugSleeps");
    // OnSetPressed has no method entry, since Awake connects it to the set button; without that
    // handle the view still shows the current value but cannot change it.
    registry.Class<DebugSleepsView, Component>("HalvernTools.DebugTools.DebugSleepsView")
        .Field(HT_MEMBER(DebugSleepsView, curr))
        .Field(HT_MEMBER(DebugSleepsView, input))
        .Field(HT_MEMBER(DebugSleepsView, set));
    registry.Class<DebugShowResolution, Component>("HalvernTools.DebugTools.DebugShowResolution")
        .Field(HT_MEMBER(DebugShowResolution, text))
        .Field(HT_MEMBER(DebugShowResolution, canvas));
    // Last entry; the group scope opened at the top closes when the function returns, so new
    // entries of this module go above the closing brace.
    registry.Class<DebugShowDeviceModel, Component>("HalvernTools.DebugTools.DebugShowDeviceModel");
}

}  // namespace HalvernTools::DebugTools
