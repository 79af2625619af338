/*
 * Describes the foundation's types to the engine's type registry: each gets a text name, its base
 * where it has one, and the members listed for it. A type used as a base is registered before the
 * types that name it, so new entries have to keep that order. The text names are written out by
 * hand and are independent of the C++ names, which differ in several places. The last step hands
 * over a start-up function.
 */
#include "foundation/FoundationTypes.h"

#include "engine/core/Component.h"
#include "engine/core/ScriptableObject.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Label.h"
#include "foundation/AnimationStoryboard.h"
#include "foundation/BalanceSettings.h"
#include "foundation/BuildInfoView.h"
#include "foundation/BuildMode.h"
#include "foundation/ConfigExportImport.h"
#include "foundation/DefinesSettings.h"
#include "foundation/HVNGameRoot.h"
#include "foundation/SmallBehaviours.h"

namespace HalvernTools {

// The group scope is declared first and lives until the closing brace, so that every registration
// below falls inside it; an entry placed above it would not. The function keeps nothing itself:
// all results go into the registry passed in.
void RegisterFoundationTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.Foundation");
    using Engine::Component;
    using Engine::ScriptableObject;

    // The suffix `1 is the .NET notation for a generic type with one type parameter. The C++ side
    // of the entry is the plain base class, since a template without its argument is not a type
    // that could be registered. The settings classes below refer back to this entry.
    registry.Class<SettingsScriptableBase, ScriptableObject>("HalvernTools.SettingsScriptable`1").GenericDefinition();

    // Known by name and base only, with no members listed. Its InitOnStart is handed over at the
    // end of this function.
    registry.Class<HVNGameRoot, Component>("HalvernTools.HVNGameRoot");
    registry.Class<HalvernManager, Component>("HalvernTools.HalvernManager");
    // Settings classes name SettingsScriptableBase twice: as their base and in ClosedFrom, which
    // ties them to the generic definition above. This mirrors declarations such as
    // DefinesSettings, which derives from SettingsScriptable<DefinesSettings>. A new settings
    // class needs both.
    registry.Class<FrameRateSettings, SettingsScriptableBase>("HalvernTools.FrameRateSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(FrameRateSettings, defaultFPSEnabled))
        .Field(HT_MEMBER(FrameRateSettings, defaultFPS));
    registry.Class<HVNSettings, SettingsScriptableBase>("HalvernTools.HVNSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(HVNSettings, simulatedInternetDelay))
        .Field(HT_MEMBER(HVNSettings, appleAppId));
    // Members reach the registry only through this chain, so a field added to the C++ class stays
    // unknown to it until a Field call is added here as well.
    registry.Class<HVNLocalSettings, SettingsScriptableBase>("HalvernTools.HVNLocalSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(HVNLocalSettings, showAllModules))
        .Field(HT_MEMBER(HVNLocalSettings, alphabetOrder))
        .Field(HT_MEMBER(HVNLocalSettings, shownParentModuleDefine))
        .Field(HT_MEMBER(HVNLocalSettings, HVNEditable))
        .Field(HT_MEMBER(HVNLocalSettings, updatesShown))
        .Field(HT_MEMBER(HVNLocalSettings, updatesShowOnlyNotCompleted))
        .Field(HT_MEMBER(HVNLocalSettings, updatesShowOnlyRelevant))
        .Field(HT_MEMBER(HVNLocalSettings, wizardShown))
        .Field(HT_MEMBER(HVNLocalSettings, wizardQuestionInd))
        .Field(HT_MEMBER(HVNLocalSettings, wizardAnswers))
        .Field(HT_MEMBER(HVNLocalSettings, openedTemplate));
    registry.Class<DefinesSettings, SettingsScriptableBase>("HalvernTools.DefinesSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(DefinesSettings, defines));
    // Here parent is the handle of the object that Awake switches on or off; it has nothing to do
    // with the base class given as the second template argument.
    registry.Class<EnabledWhenDefine, Component>("HalvernTools.EnabledWhenDefine")
        .Field(HT_MEMBER(EnabledWhenDefine, define))
        .Field(HT_MEMBER(EnabledWhenDefine, parent));

    // Each enumerator is paired with its text by hand. GUIUtils::detail::EnumNames reads such
    // lists back, so an enumerator without a pair here would be absent from its result.
    registry.Enum<BuildModeType>("HalvernTools.BuildModeType", {{"Develop", BuildModeType::Develop},
                                                                {"Test", BuildModeType::Test},
                                                                {"Release", BuildModeType::Release}});
    registry.Enum<HowToApply>("HalvernTools.HowToApply", {{"AutoSetup", HowToApply::AutoSetup},
                                                          {"ReleaseCheck", HowToApply::ReleaseCheck},
                                                          {"Ignore", HowToApply::Ignore}});
    // Shares two texts with HowToApply but is an enum of its own, without AutoSetup. Each pair
    // takes the constant of its own enum, so equal texts need not mean equal numbers.
    registry.Enum<HowToApplyCantSetup>("HalvernTools.HowToApplyCantSetup",
                                       {{"ReleaseCheck", HowToApplyCantSetup::ReleaseCheck},
                                        {"Ignore", HowToApplyCantSetup::Ignore}});
    registry.Enum<TargetPlatform>("HalvernTools.TargetPlatform",
                                  {{"IOS", TargetPlatform::IOS}, {"Android", TargetPlatform::Android}});
    // Structs are registered without a base argument, unlike the classes around them.
    registry.Struct<ProjectSettingItemConfig>("HalvernTools.ProjectSettingItemConfig")
        .Field(HT_MEMBER(ProjectSettingItemConfig, howToApply))
        .Field(HT_MEMBER(ProjectSettingItemConfig, settingName));
    registry.Class<BuildModeSettings, SettingsScriptableBase>("HalvernTools.BuildModeSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(BuildModeSettings, _mode))
        .Field(HT_MEMBER(BuildModeSettings, IOSEnabled))
        .Field(HT_MEMBER(BuildModeSettings, AndroidEnabled))
        .Field(HT_MEMBER(BuildModeSettings, releaseErrors))
        .Field(HT_MEMBER(BuildModeSettings, configs));
    registry.Class<DataVersion, SettingsScriptableBase>("HalvernTools.DataVersion")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(DataVersion, _versionInd));
    registry.Class<BuildInfo, SettingsScriptableBase>("HalvernTools.BuildInfo")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(BuildInfo, branch))
        .Field(HT_MEMBER(BuildInfo, commitHash))
        .Field(HT_MEMBER(BuildInfo, buildVersion))
        .Field(HT_MEMBER(BuildInfo, builtFrom))
        .Field(HT_MEMBER(BuildInfo, cloudBuildTargetName))
        .Field(HT_MEMBER(BuildInfo, cloudBuildNumber))
        .Field(HT_MEMBER(BuildInfo, dateString))
        .Field(HT_MEMBER(BuildInfo, isCloud))
        .Field(HT_MEMBER(BuildInfo, readyToRelease));
    // A scene component, not a settings class, hence Component as the base and no ClosedFrom.
    registry.Class<BuildInfoView, Component>("HalvernTools.BuildInfoView").Field(HT_MEMBER(BuildInfoView, buildInfo));

    registry.Class<DestroyOnAwake, Component>("HalvernTools.DestroyOnAwake");
    registry.Class<LogOnEnable, Component>("HalvernTools.LogOnEnable");
    registry.Class<CallOnEnable, Component>("HalvernTools.CallOnEnable");
    registry.Struct<SceneField>("HalvernTools.SceneField")
        .Field(HT_MEMBER(SceneField, m_SceneAsset))
        .Field(HT_MEMBER(SceneField, m_SceneName));
    registry.Class<UpdateArtResourcesSettings, SettingsScriptableBase>("HalvernTools.UpdateArtResourcesSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(UpdateArtResourcesSettings, folder_in_assets))
        .Field(HT_MEMBER(UpdateArtResourcesSettings, folder_external))
        .Field(HT_MEMBER(UpdateArtResourcesSettings, folder_external_postprocessed))
        .Field(HT_MEMBER(UpdateArtResourcesSettings, postProcessing))
        .Field(HT_MEMBER(UpdateArtResourcesSettings, clipAlpha))
        .Field(HT_MEMBER(UpdateArtResourcesSettings, clipAlphaThreshold));
    // The text name carries the path ECSGame.Iso although the code here reaches the type simply as
    // Orientation. The numbers come from the constants, so the order of the pairs does not set
    // them.
    registry.Enum<Orientation>("HalvernTools.ECSGame.Iso.Orientation", {{"RT", Orientation::RT},
                                                                        {"LB", Orientation::LB},
                                                                        {"RB", Orientation::RB},
                                                                        {"LT", Orientation::LT}});
    registry.Class<OrientationView, Component>("HalvernTools.ECSGame.Iso.OrientationView")
        .Field(HT_MEMBER(OrientationView, orientation))
        .Field(HT_MEMBER(OrientationView, length))
        .Field(HT_MEMBER(OrientationView, width))
        .Field(HT_MEMBER(OrientationView, color));

    // Marked abstract because it serves as a base for configs. Its text name and that of the
    // generic definition below differ only in the suffix `1, so the two are easily confused. The
    // tab name is registered as a property, not as a field.
    registry.Class<BalanceSettingsBase, Component>("HalvernTools.BalanceSettings")
        .Abstract()
        .Property("tabName", &BalanceSettingsBase::tabName);
    registry.Class<BalanceSettingsDefinition, BalanceSettingsBase>("HalvernTools.BalanceSettings`1")
        .GenericDefinition();
    registry.Interface<ILocationBalanceSettings>("HalvernTools.ILocationBalanceSettings");
    // The five fields are the editor switches, the five methods the panel's buttons. A method's
    // text and its pointer are separate arguments: renaming the C++ method leaves the text as it
    // was, and a lookup by text depends on that. The static functions behind the buttons, such as
    // Save and Paste, are not registered.
    registry.Class<ConfigExportImport, Component>("HalvernTools.ConfigExportImport")
        .Field(HT_MEMBER(ConfigExportImport, save))
        .Field(HT_MEMBER(ConfigExportImport, load))
        .Field(HT_MEMBER(ConfigExportImport, copy))
        .Field(HT_MEMBER(ConfigExportImport, paste))
        .Field(HT_MEMBER(ConfigExportImport, clear))
        .Method("OnSavePressed", &ConfigExportImport::OnSavePressed)
        .Method("OnLoadPressed", &ConfigExportImport::OnLoadPressed)
        .Method("OnCopyPressed", &ConfigExportImport::OnCopyPressed)
        .Method("OnApplyFromClipboardPressed", &ConfigExportImport::OnApplyFromClipboardPressed)
        .Method("OnClearSavePressed", &ConfigExportImport::OnClearSavePressed);

    // A nested type takes two texts here, the bare name and the full one, in which .NET notation
    // joins the outer and the inner type with a plus sign.
    registry.Struct<AnimationStoryboard::Item>("Item", "HalvernTools.AnimationStoryboard+Item")
        .Field(HT_MEMBER(AnimationStoryboard::Item, startFrame))
        .Field(HT_MEMBER(AnimationStoryboard::Item, endFrame))
        .Field(HT_MEMBER(AnimationStoryboard::Item, _repeats));
    registry.Struct<AnimationStoryboard>("HalvernTools.AnimationStoryboard")
        .Field(HT_MEMBER(AnimationStoryboard, items));

    // Only passes the function's address; InitOnStart does not run during registration.
    registry.RunAfterFirstSceneLoad(&HVNGameRoot::InitOnStart);
}

}  // namespace HalvernTools
