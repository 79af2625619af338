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

void RegisterFoundationTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HalvernTools.Foundation");
    using Engine::Component;
    using Engine::ScriptableObject;

    registry.Class<SettingsScriptableBase, ScriptableObject>("HalvernTools.SettingsScriptable`1")
        .GenericDefinition();

    registry.Class<HVNGameRoot, Component>("HalvernTools.HVNGameRoot");
    registry.Class<HalvernManager, Component>("HalvernTools.HalvernManager");
    registry.Class<FrameRateSettings, SettingsScriptableBase>("HalvernTools.FrameRateSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("defaultFPSEnabled", &FrameRateSettings::defaultFPSEnabled)
        .Field("defaultFPS", &FrameRateSettings::defaultFPS);
    registry.Class<HVNSettings, SettingsScriptableBase>("HalvernTools.HVNSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("simulatedInternetDelay", &HVNSettings::simulatedInternetDelay)
        .Field("appleAppId", &HVNSettings::appleAppId);
    registry.Class<HVNLocalSettings, SettingsScriptableBase>("HalvernTools.HVNLocalSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("showAllModules", &HVNLocalSettings::showAllModules)
        .Field("alphabetOrder", &HVNLocalSettings::alphabetOrder)
        .Field("shownParentModuleDefine", &HVNLocalSettings::shownParentModuleDefine)
        .Field("HVNEditable", &HVNLocalSettings::HVNEditable)
        .Field("updatesShown", &HVNLocalSettings::updatesShown)
        .Field("updatesShowOnlyNotCompleted", &HVNLocalSettings::updatesShowOnlyNotCompleted)
        .Field("updatesShowOnlyRelevant", &HVNLocalSettings::updatesShowOnlyRelevant)
        .Field("wizardShown", &HVNLocalSettings::wizardShown)
        .Field("wizardQuestionInd", &HVNLocalSettings::wizardQuestionInd)
        .Field("wizardAnswers", &HVNLocalSettings::wizardAnswers)
        .Field("openedTemplate", &HVNLocalSettings::openedTemplate);
    registry.Class<DefinesSettings, SettingsScriptableBase>("HalvernTools.DefinesSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("defines", &DefinesSettings::defines);
    registry.Class<EnabledWhenDefine, Component>("HalvernTools.EnabledWhenDefine")
        .Field("define", &EnabledWhenDefine::define)
        .Field("parent", &EnabledWhenDefine::parent);

    registry.Enum<BuildModeType>("HalvernTools.BuildModeType",
                                 {{"Develop", BuildModeType::Develop},
                                  {"Test", BuildModeType::Test},
                                  {"Release", BuildModeType::Release}});
    registry.Enum<HowToApply>("HalvernTools.HowToApply",
                              {{"AutoSetup", HowToApply::AutoSetup},
                               {"ReleaseCheck", HowToApply::ReleaseCheck},
                               {"Ignore", HowToApply::Ignore}});
    registry.Enum<HowToApplyCantSetup>("HalvernTools.HowToApplyCantSetup",
                                       {{"ReleaseCheck", HowToApplyCantSetup::ReleaseCheck},
                                        {"Ignore", HowToApplyCantSetup::Ignore}});
    registry.Enum<TargetPlatform>("HalvernTools.TargetPlatform",
                                  {{"IOS", TargetPlatform::IOS}, {"Android", TargetPlatform::Android}});
    registry.Struct<ProjectSettingItemConfig>("HalvernTools.ProjectSettingItemConfig")
        .Field("howToApply", &ProjectSettingItemConfig::howToApply)
        .Field("settingName", &ProjectSettingItemConfig::settingName);
    registry.Class<BuildModeSettings, SettingsScriptableBase>("HalvernTools.BuildModeSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("_mode", &BuildModeSettings::_mode)
        .Field("IOSEnabled", &BuildModeSettings::IOSEnabled)
        .Field("AndroidEnabled", &BuildModeSettings::AndroidEnabled)
        .Field("releaseErrors", &BuildModeSettings::releaseErrors)
        .Field("configs", &BuildModeSettings::configs);
    registry.Class<DataVersion, SettingsScriptableBase>("HalvernTools.DataVersion")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("_versionInd", &DataVersion::_versionInd);
    registry.Class<BuildInfo, SettingsScriptableBase>("HalvernTools.BuildInfo")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("branch", &BuildInfo::branch)
        .Field("commitHash", &BuildInfo::commitHash)
        .Field("buildVersion", &BuildInfo::buildVersion)
        .Field("builtFrom", &BuildInfo::builtFrom)
        .Field("cloudBuildTargetName", &BuildInfo::cloudBuildTargetName)
        .Field("cloudBuildNumber", &BuildInfo::cloudBuildNumber)
        .Field("dateString", &BuildInfo::dateString)
        .Field("isCloud", &BuildInfo::isCloud)
        .Field("readyToRelease", &BuildInfo::readyToRelease);
    registry.Class<BuildInfoView, Component>("HalvernTools.BuildInfoView")
        .Field("buildInfo", &BuildInfoView::buildInfo);

    registry.Class<DestroyOnAwake, Component>("HalvernTools.DestroyOnAwake");
    registry.Class<LogOnEnable, Component>("HalvernTools.LogOnEnable");
    registry.Class<CallOnEnable, Component>("HalvernTools.CallOnEnable");
    registry.Struct<SceneField>("HalvernTools.SceneField")
        .Field("m_SceneAsset", &SceneField::m_SceneAsset)
        .Field("m_SceneName", &SceneField::m_SceneName);
    registry.Class<UpdateArtResourcesSettings, SettingsScriptableBase>("HalvernTools.UpdateArtResourcesSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("folder_in_assets", &UpdateArtResourcesSettings::folder_in_assets)
        .Field("folder_external", &UpdateArtResourcesSettings::folder_external)
        .Field("folder_external_postprocessed", &UpdateArtResourcesSettings::folder_external_postprocessed)
        .Field("postProcessing", &UpdateArtResourcesSettings::postProcessing)
        .Field("clipAlpha", &UpdateArtResourcesSettings::clipAlpha)
        .Field("clipAlphaThreshold", &UpdateArtResourcesSettings::clipAlphaThreshold);
    registry.Enum<Orientation>("HalvernTools.ECSGame.Iso.Orientation",
                               {{"RT", Orientation::RT}, {"LB", Orientation::LB}, {"RB", Orientation::RB},
                                {"LT", Orientation::LT}});
    registry.Class<OrientationView, Component>("HalvernTools.ECSGame.Iso.OrientationView")
        .Field("orientation", &OrientationView::orientation)
        .Field("length", &OrientationView::length)
        .Field("width", &OrientationView::width)
        .Field("color", &OrientationView::color);

    registry.Class<BalanceSettingsBase, Component>("HalvernTools.BalanceSettings")
        .Abstract()
        .Property("tabName", &BalanceSettingsBase::tabName);
    registry.Class<BalanceSettingsDefinition, BalanceSettingsBase>("HalvernTools.BalanceSettings`1")
        .GenericDefinition();
    registry.Interface<ILocationBalanceSettings>("HalvernTools.ILocationBalanceSettings");
    registry.Class<ConfigExportImport, Component>("HalvernTools.ConfigExportImport")
        .Field("save", &ConfigExportImport::save)
        .Field("load", &ConfigExportImport::load)
        .Field("copy", &ConfigExportImport::copy)
        .Field("paste", &ConfigExportImport::paste)
        .Field("clear", &ConfigExportImport::clear);

    registry.Struct<AnimationStoryboard::Item>("Item", "HalvernTools.AnimationStoryboard+Item")
        .Field("startFrame", &AnimationStoryboard::Item::startFrame)
        .Field("endFrame", &AnimationStoryboard::Item::endFrame)
        .Field("_repeats", &AnimationStoryboard::Item::_repeats);
    registry.Struct<AnimationStoryboard>("HalvernTools.AnimationStoryboard")
        .Field("items", &AnimationStoryboard::items);

    registry.RunAfterFirstSceneLoad(&HVNGameRoot::InitOnStart);
}

}  // namespace HalvernTools
