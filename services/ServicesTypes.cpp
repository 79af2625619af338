#include "services/ServicesTypes.h"

#include "engine/core/Component.h"
#include "engine/core/ScriptableObject.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "foundation/SettingsScriptable.h"
#include "services/input/TouchInputTypes.h"
#include "services/modules/ABTestsConfig.h"
#include "services/modules/Ads.h"
#include "services/modules/AnalyticsEventManager.h"
#include "services/modules/CrossMarketing.h"
#include "services/modules/GDPRWindow.h"
#include "services/modules/Localization.h"
#include "services/modules/Outlinable.h"
#include "services/modules/RateAppAdvanced.h"
#include "services/modules/SdkSettings.h"
#include "services/modules/VFXPool.h"
#include "services/nicknames/NicknameGenerator.h"
#include "services/notifications/PushNotificationsManager.h"
#include "services/settings/InternetProgressView.h"
#include "services/settings/OpenSettings.h"
#include "services/settings/SettingsCustomization.h"
#include "services/settings/SettingsModuleSettings.h"
#include "services/settings/SettingsToggleViews.h"
#include "services/settings/SettingsWindow.h"
#include "services/settings/ToggleView.h"
#include "services/share/Haptic.h"
#include "services/share/RateApp.h"
#include "services/share/ShareButton.h"
#include "services/share/ShareSettings.h"
#include "ui/Window.h"
#include "ui/WindowCustomization.h"

namespace HalvernTools {
namespace {

using Engine::Component;
using Engine::TypeRegistry;

// --- Section: notifications, share, rating and vibration ---
void RegisterDevices(TypeRegistry& registry) {
    registry.Enum<PushNotificationsManager::Permission>(
        "Permission", "HalvernTools.PushNotificationsManager+Permission",
        {{"NotDetermined", PushNotificationsManager::Permission::NotDetermined},
         {"Granted", PushNotificationsManager::Permission::Granted},
         {"Denied", PushNotificationsManager::Permission::Denied}});
    registry.Class<PushNotificationsManager, Component>("HalvernTools.PushNotificationsManager")
        .Field("initDefaultChannel", &PushNotificationsManager::initDefaultChannel)
        .Field("loggingInEditor", &PushNotificationsManager::loggingInEditor);

    registry.Enum<HapticType>("HalvernTools.HapticType",
                              {{"Light", HapticType::Light}, {"Medium", HapticType::Medium}, {"Heavy", HapticType::Heavy}});
    registry.Class<HapticSettings, SettingsScriptableBase>("HalvernTools.HapticSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("availableInEditor", &HapticSettings::availableInEditor)
        .Field("log", &HapticSettings::log)
        .Field("defaultType", &HapticSettings::defaultType);
    registry.Class<ShareSettings, SettingsScriptableBase>("HalvernTools.ShareSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("gameNameIOS", &ShareSettings::gameNameIOS)
        .Field("androidStoreHost", &ShareSettings::androidStoreHost)
        .Field("iosStoreHost", &ShareSettings::iosStoreHost);
    registry.Class<ShareButton, Component>("HalvernTools.ShareButton")
        .Field("title", &ShareButton::title)
        .Field("text", &ShareButton::text)
        .Field("addGameLink", &ShareButton::addGameLink);
    registry.Class<RateAppButton, Component>("HalvernTools.RateAppButton")
        .Field("button", &RateAppButton::button);
}

// --- Section: the settings window and its rows ---
void RegisterSettingsWindow(TypeRegistry& registry) {
    registry.Class<SettingsWindow, Window>("HalvernTools.SettingsWindow");
    registry.Struct<SettingsWindowTemplateSettings>("HalvernTools.SettingsWindowTemplateSettings")
        .Field<Engine::Handle<SettingsWindow>>("template", &SettingsWindowTemplateSettings::windowTemplate);
    registry.Class<SettingsModuleSettings, SettingsScriptableBase>("HalvernTools.SettingsModuleSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("window", &SettingsModuleSettings::window)
        .Field("headerFont", &SettingsModuleSettings::headerFont)
        .Field("captionFont", &SettingsModuleSettings::captionFont)
        .Field("infoFont", &SettingsModuleSettings::infoFont)
        .Field("windowPic", &SettingsModuleSettings::windowPic)
        .Field("crossPic", &SettingsModuleSettings::crossPic)
        .Field("onPic", &SettingsModuleSettings::onPic)
        .Field("offPic", &SettingsModuleSettings::offPic)
        .Field("starsPic", &SettingsModuleSettings::starsPic);
    registry.Class<SettingsCustomization, WindowCustomization>("HalvernTools.SettingsCustomization")
        .Field("header", &SettingsCustomization::header)
        .Field("captions", &SettingsCustomization::captions)
        .Field("info", &SettingsCustomization::info)
        .Field("window", &SettingsCustomization::window)
        .Field("cross", &SettingsCustomization::cross)
        .Field("ons", &SettingsCustomization::ons)
        .Field("offs", &SettingsCustomization::offs)
        .Field("stars", &SettingsCustomization::stars);
    registry.Class<OpenSettings, Component>("HalvernTools.OpenSettings").Field("button", &OpenSettings::button);
    registry.Class<ToggleView, Component>("HalvernTools.ToggleView")
        .Field("button", &ToggleView::button)
        .Field("onParent", &ToggleView::onParent)
        .Field("offParent", &ToggleView::offParent);
    registry.Class<HapticSettingsView, ToggleView>("HalvernTools.HapticSettingsView");
    registry.Class<HighFPSSettingsView, ToggleView>("HalvernTools.HighFPSSettingsView");
    registry.Class<SoundSettingsView, ToggleView>("HalvernTools.SoundSettingsView");
    registry.Class<MusicSettingsView, ToggleView>("HalvernTools.MusicSettingsView");
    registry.Class<AudioSettingsView, ToggleView>("HalvernTools.AudioSettingsView");
    registry.Class<HapticSettingsDisableOnOldView, Component>("HalvernTools.HapticSettingsDisableOnOldView")
        .Field("parent", &HapticSettingsDisableOnOldView::parent);
    registry.Class<InternetProgressView, Component>("HalvernTools.InternetProgressView")
        .Field("pic", &InternetProgressView::pic)
        .Field("speed1", &InternetProgressView::speed1)
        .Field("speed2", &InternetProgressView::speed2);

    registry.Class<NicknameGenerator, SettingsScriptableBase>("HalvernTools.NicknameGenerator")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("options", &NicknameGenerator::options);
}

// --- Section: ads, analytics, localization and A/B tests ---
void RegisterAdsAndAnalytics(TypeRegistry& registry) {
    using namespace Ads;
    registry.Enum<AdType>("HalvernTools.Ads.AdType",
                          {{"RewardedVideo", AdType::RewardedVideo},
                           {"Interstitial", AdType::Interstitial},
                           {"Banner", AdType::Banner}});
    registry.Class<AdsManager, Component>("HalvernTools.Ads.AdsManager");
    registry.Class<WatchAdButtonView, Component>("HalvernTools.Ads.WatchAdButtonView")
        .Field("type", &WatchAdButtonView::type)
        .Field("button", &WatchAdButtonView::button)
        .Field("availableParent", &WatchAdButtonView::availableParent)
        .Field("notAvailableParent", &WatchAdButtonView::notAvailableParent)
        .Field("nameInAnalytics", &WatchAdButtonView::nameInAnalytics);
    registry.Class<X1X3EarningView, Component>("HalvernTools.Ads.X1X3EarningView")
        .Field("x1Amount", &X1X3EarningView::x1Amount)
        .Field("x3Amount", &X1X3EarningView::x3Amount)
        .Field("x3Multiplier", &X1X3EarningView::x3Multiplier)
        .Field("x3Button", &X1X3EarningView::x3Button)
        .Field("x1Button", &X1X3EarningView::x1Button)
        .Field("dollarSign", &X1X3EarningView::dollarSign);
    registry.Class<AnalyticsEventManager, Component>("HalvernTools.AnalyticsEventManager")
        .Field("isWatchedSent", &AnalyticsEventManager::isWatchedSent);
}

void RegisterLocalization(TypeRegistry& registry) {
    registry.Enum<Language>("HalvernTools.Language",
                            {{"EN", Language::EN}, {"UA", Language::UA}, {"RU", Language::RU}, {"CHs", Language::CHs},
                             {"CHt", Language::CHt}, {"HIN", Language::HIN}, {"IND", Language::IND}, {"ESP", Language::ESP}});
    registry.Struct<TranslationData>("HalvernTools.TranslationData")
        .Field("language", &TranslationData::language)
        .Field("localizedText", &TranslationData::localizedText);
    registry.Enum<LocalizationKeyData::Status>("Status", "HalvernTools.LocalizationKeyData+Status",
                                               {{"Normal", LocalizationKeyData::Status::Normal},
                                                {"Obsolete", LocalizationKeyData::Status::Obsolete}});
    registry.Struct<LocalizationKeyData>("HalvernTools.LocalizationKeyData")
        .Field("localizationKey", &LocalizationKeyData::localizationKey)
        .Field("paramsCount", &LocalizationKeyData::paramsCount)
        .Field("context", &LocalizationKeyData::context)
        .Field("status", &LocalizationKeyData::status)
        .Field("translations", &LocalizationKeyData::translations);
    registry.Struct<LocalizationFont>("HalvernTools.LocalizationFont")
        .Field("language", &LocalizationFont::language)
        .Field("fontAsset", &LocalizationFont::fontAsset);
    registry.Enum<LocalizationSettings::ExportFormat>("ExportFormat", "HalvernTools.LocalizationSettings+ExportFormat",
                                                      {{"CSV", LocalizationSettings::ExportFormat::CSV},
                                                       {"PlainText", LocalizationSettings::ExportFormat::PlainText}});
    registry.Struct<LocalizationSettings::Replacement>("Replacement", "HalvernTools.LocalizationSettings+Replacement")
        .Field("replaceWhat", &LocalizationSettings::Replacement::replaceWhat)
        .Field("replaceToWhat", &LocalizationSettings::Replacement::replaceToWhat);
    registry.Class<LocalizationSettings, SettingsScriptableBase>("HalvernTools.LocalizationSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("defaultPlayerLanguage", &LocalizationSettings::defaultPlayerLanguage)
        .Field("activeLanguages", &LocalizationSettings::activeLanguages)
        .Field("keys", &LocalizationSettings::keys)
        .Field("exportFormat", &LocalizationSettings::exportFormat)
        .Field("replaceOnImport", &LocalizationSettings::replaceOnImport)
        .Field("fontSettings", &LocalizationSettings::fontSettings);
    registry.Class<WithLocalizationCallbackInRuntime, Component>("HalvernTools.WithLocalizationCallbackInRuntime");
    registry.Class<LocalizableView, WithLocalizationCallbackInRuntime>("HalvernTools.LocalizableView")
        .Field("okWithoutLocalization", &LocalizableView::okWithoutLocalization)
        .Field("localizationKey", &LocalizableView::localizationKey)
        .Field("localizeFont", &LocalizableView::localizeFont);
    registry.Class<LanguageButton, WithLocalizationCallbackInRuntime>("HalvernTools.LanguageButton")
        .Field("ico", &LanguageButton::ico)
        .Field("button", &LanguageButton::button)
        .Field("selectedParent", &LanguageButton::selectedParent);
    registry.Class<LocalizableFontView, Component>("HalvernTools.LocalizableFontView");
    registry.Class<SwitchLanguagesView, Component>("HalvernTools.SwitchLanguagesView")
        .Field("buttonTemplate", &SwitchLanguagesView::buttonTemplate);

    using namespace ABTests;
    registry.Struct<TestOptionConfig>("HalvernTools.ABTests.TestOptionConfig")
        .Field("optionSuffix", &TestOptionConfig::optionSuffix)
        .Field("optionMass", &TestOptionConfig::optionMass);
    registry.Struct<TestConfig>("HalvernTools.ABTests.TestConfig")
        .Field("name", &TestConfig::name)
        .Field("disabledAlwaysEventInd", &TestConfig::disabledAlwaysEventInd)
        .Field("options", &TestConfig::options);
    registry.Class<ABTestsConfig, SettingsScriptableBase>("HalvernTools.ABTests.ABTestsConfig")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("tests", &ABTestsConfig::tests)
        .Field("showOnMainWindow", &ABTestsConfig::showOnMainWindow);
}

// --- Section: SDK settings ---
void RegisterSdkSettings(TypeRegistry& registry) {
    registry.Class<FBSettings, SettingsScriptableBase>("HalvernTools.FBSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("FacebookAppName", &FBSettings::FacebookAppName)
        .Field("FacebookAppId", &FBSettings::FacebookAppId)
        .Field("logs", &FBSettings::logs);
    registry.Class<FlurrySettings, SettingsScriptableBase>("HalvernTools.FlurrySettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("key", &FlurrySettings::key);
    registry.Class<AppsFlyerSettings, SettingsScriptableBase>("HalvernTools.AppsFlyerSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("APPSFLYER_DEV_KEY", &AppsFlyerSettings::APPSFLYER_DEV_KEY);
    using GmaPlatform = GoogleMobileAdsModuleSettings::PlatformSettings;
    registry.Struct<GmaPlatform>("PlatformSettings", "HalvernTools.GoogleMobileAdsModuleSettings+PlatformSettings")
        .Field("appId", &GmaPlatform::appId)
        .Field("rewardedAdUnitId", &GmaPlatform::rewardedAdUnitId)
        .Field("interstitialAdUnitId", &GmaPlatform::interstitialAdUnitId);
    registry.Class<GoogleMobileAdsModuleSettings, SettingsScriptableBase>("HalvernTools.GoogleMobileAdsModuleSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("testDevices", &GoogleMobileAdsModuleSettings::testDevices)
        .Field("ios", &GoogleMobileAdsModuleSettings::ios)
        .Field("android", &GoogleMobileAdsModuleSettings::android)
        .Field("useTestAdUnitIdsFromGoogle", &GoogleMobileAdsModuleSettings::useTestAdUnitIdsFromGoogle)
        .Field("interstitialsEnabled", &GoogleMobileAdsModuleSettings::interstitialsEnabled)
        .Field("rewardedEnabled", &GoogleMobileAdsModuleSettings::rewardedEnabled)
        .Field("enabled", &GoogleMobileAdsModuleSettings::enabled)
        .Field("applovinAPIKey", &GoogleMobileAdsModuleSettings::applovinAPIKey);
    registry.Enum<ConscentAppliementOption>("HalvernTools.ConscentAppliementOption",
                                            {{"RealValueFromMax", ConscentAppliementOption::RealValueFromMax},
                                             {"Applied", ConscentAppliementOption::Applied},
                                             {"NotApplied", ConscentAppliementOption::NotApplied}});
    registry.Enum<Mediations>("HalvernTools.Mediations",
                              {{"ADMOB_NETWORK", Mediations::ADMOB_NETWORK},
                               {"FACEBOOK_MEDIATE", Mediations::FACEBOOK_MEDIATE},
                               {"ENGINEADS_NETWORK", Mediations::ENGINEADS_NETWORK},
                               {"APPLOVIN_NETWORK", Mediations::APPLOVIN_NETWORK},
                               {"ADCOLONY_NETWORK", Mediations::ADCOLONY_NETWORK},
                               {"TAPJOY_NETWORK", Mediations::TAPJOY_NETWORK},
                               {"IRONSOURCE_NETWORK", Mediations::IRONSOURCE_NETWORK},
                               {"INMOBI_NETWORK", Mediations::INMOBI_NETWORK},
                               {"AMAZON_NETWORK", Mediations::AMAZON_NETWORK},
                               {"CHARTBOOST_NETWORK", Mediations::CHARTBOOST_NETWORK},
                               {"FYBER_NETWORK", Mediations::FYBER_NETWORK},
                               {"GOOGLEADMANAGER_NETWORK", Mediations::GOOGLEADMANAGER_NETWORK},
                               {"MAIO_NETWORK", Mediations::MAIO_NETWORK},
                               {"MINTEGRAL_NETWORK", Mediations::MINTEGRAL_NETWORK},
                               {"MYTARGET_NETWORK", Mediations::MYTARGET_NETWORK},
                               {"NEND_NETWORK", Mediations::NEND_NETWORK},
                               {"OGURY_PRESAGE_NETWORK", Mediations::OGURY_PRESAGE_NETWORK},
                               {"SMAATO_NETWORK", Mediations::SMAATO_NETWORK},
                               {"TENCENT_NETWORK", Mediations::TENCENT_NETWORK},
                               {"TIKTOK_NETWORK", Mediations::TIKTOK_NETWORK},
                               {"VERIZON_NETWORK", Mediations::VERIZON_NETWORK},
                               {"PUBLISHER_NETWORK", Mediations::PUBLISHER_NETWORK},
                               {"VUNGLE_NETWORK", Mediations::VUNGLE_NETWORK},
                               {"YANDEX_NETWORK", Mediations::YANDEX_NETWORK}});
    using MaxPlatform = MaxSDKSettings::PlatformSettings;
    registry.Struct<MaxPlatform>("PlatformSettings", "HalvernTools.MaxSDKSettings+PlatformSettings")
        .Field("enabled", &MaxPlatform::enabled)
        .Field("rewardedAdUnitId", &MaxPlatform::rewardedAdUnitId)
        .Field("interstitialAdUnitId", &MaxPlatform::interstitialAdUnitId)
        .Field("bannerAdUnitId", &MaxPlatform::bannerAdUnitId);
    registry.Class<MaxSDKSettings, SettingsScriptableBase>("HalvernTools.MaxSDKSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("SDKKey", &MaxSDKSettings::SDKKey)
        .Field("customSDKKeyAllowed", &MaxSDKSettings::customSDKKeyAllowed)
        .Field("interstitialsEnabled", &MaxSDKSettings::interstitialsEnabled)
        .Field("rewardedVideosEnabled", &MaxSDKSettings::rewardedVideosEnabled)
        .Field("bannerAdsEnabled", &MaxSDKSettings::bannerAdsEnabled)
        .Field("conscentInEditor", &MaxSDKSettings::conscentInEditor)
        .Field("conscentInDevBuild", &MaxSDKSettings::conscentInDevBuild)
        .Field("ios", &MaxSDKSettings::ios)
        .Field("android", &MaxSDKSettings::android)
        .Field("enabledMediations", &MaxSDKSettings::enabledMediations);
}

// --- Section: cross-promotion, advanced rating, consent, effects and outlines ---
void RegisterOtherModules(TypeRegistry& registry) {
    registry.Struct<CrossMarketingAppData>("HalvernTools.CrossMarketingAppData")
        .Field("id", &CrossMarketingAppData::id)
        .Field("appName", &CrossMarketingAppData::appName)
        .Field("appleID", &CrossMarketingAppData::appleID)
        .Field("androidPackageId", &CrossMarketingAppData::androidPackageId)
        .Field("icon", &CrossMarketingAppData::icon)
        .Field("showIOS", &CrossMarketingAppData::showIOS)
        .Field("showAndroid", &CrossMarketingAppData::showAndroid);
    registry.Class<CrossMarketingConfig, Engine::ScriptableObject>("HalvernTools.CrossMarketingConfig")
        .Field("data", &CrossMarketingConfig::data);
    registry.Struct<CrossMarketingShowFlag>("HalvernTools.CrossMarketingShowFlag")
        .Field("id", &CrossMarketingShowFlag::id)
        .Field("show", &CrossMarketingShowFlag::show);
    registry.Class<CrossMarketingShowSettings, SettingsScriptableBase>("HalvernTools.CrossMarketingShowSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("data", &CrossMarketingShowSettings::data);
    registry.Class<CrossMarketingView, Component>("HalvernTools.CrossMarketingView")
        .Field("button", &CrossMarketingView::button)
        .Field("header", &CrossMarketingView::header)
        .Field("image", &CrossMarketingView::image);

    registry.Class<DoYouLikeOurGameWindow, Window>("HalvernTools.DoYouLikeOurGameWindow")
        .Field("starButtons", &DoYouLikeOurGameWindow::starButtons)
        .Field("starChecked", &DoYouLikeOurGameWindow::starChecked)
        .Field("starsSelected", &DoYouLikeOurGameWindow::starsSelected)
        .Field("okButton", &DoYouLikeOurGameWindow::okButton);
    registry.Class<MessageToDevelopersWindow, Window>("HalvernTools.MessageToDevelopersWindow")
        .Field("message", &MessageToDevelopersWindow::message)
        .Field("isSending", &MessageToDevelopersWindow::isSending);
    registry.Struct<DoYouLikeOurGameSettings>("HalvernTools.DoYouLikeOurGameSettings")
        .Field<Engine::Handle<DoYouLikeOurGameWindow>>("template", &DoYouLikeOurGameSettings::windowTemplate)
        .Field<std::string>("templateName", &DoYouLikeOurGameSettings::templateName);
    registry.Struct<MessageToDevelopersSettings>("HalvernTools.MessageToDevelopersSettings")
        .Field<Engine::Handle<MessageToDevelopersWindow>>("template", &MessageToDevelopersSettings::windowTemplate)
        .Field<std::string>("templateName", &MessageToDevelopersSettings::templateName);
    registry.Class<RateAppAdvancedSettings, SettingsScriptableBase>("HalvernTools.RateAppAdvancedSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("doYouLikeWindow", &RateAppAdvancedSettings::doYouLikeWindow)
        .Field("messageToDevelopersWindow", &RateAppAdvancedSettings::messageToDevelopersWindow)
        .Field("attempts", &RateAppAdvancedSettings::attempts)
        .Field("startDelay", &RateAppAdvancedSettings::startDelay)
        .Field("nextDelay", &RateAppAdvancedSettings::nextDelay);
    registry.Class<GDPRWindow, Window>("HalvernTools.GDPRWindow");
    registry.Struct<GDPRWindowTemplateSettings>("HalvernTools.GDPRWindowTemplateSettings")
        .Field<Engine::Handle<GDPRWindow>>("template", &GDPRWindowTemplateSettings::windowTemplate);

    registry.Class<VFX::VFXPool, Component>("HalvernTools.VFX.VFXPool")
        .Field("template", &VFX::VFXPool::effectTemplate)
        .Field("initialCount", &VFX::VFXPool::initialCount);
    registry.Class<VFX::VFXView, Component>("HalvernTools.VFX.VFXView")
        .Field("duration", &VFX::VFXView::duration);
    registry.Class<Outline::Outlinable, Component>("HalvernTools.Outline.Outlinable")
        .Field("outlinables", &Outline::Outlinable::outlinables)
        .Field("cloneOverOutlinables", &Outline::Outlinable::cloneOverOutlinables)
        .Field("weldDist", &Outline::Outlinable::weldDist);
    using OutlineEntry = Outline::OutlinableSettings::Entry;
    registry.Struct<OutlineEntry>("Entry", "HalvernTools.Outline.OutlinableSettings+Entry")
        .Field("hash", &OutlineEntry::hash)
        .Field("weld", &OutlineEntry::weld);
    registry.Class<Outline::OutlinableSettings, SettingsScriptableBase>("HalvernTools.Outline.OutlinableSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("outlinables", &Outline::OutlinableSettings::outlinables)
        .Field("weldDist", &Outline::OutlinableSettings::weldDist)
        .Field("layerAbovePostEffects", &Outline::OutlinableSettings::layerAbovePostEffects);
}

}  // namespace

void RegisterServicesTypes(TypeRegistry& registry) {
    // This folder's code module.
    const TypeRegistry::GroupScope group(registry, "HalvernTools.Services");
    RegisterDevices(registry);
    RegisterSettingsWindow(registry);
    RegisterAdsAndAnalytics(registry);
    RegisterLocalization(registry);
    RegisterSdkSettings(registry);
    RegisterOtherModules(registry);
    RegisterTouchInputTypes(registry);
}

}  // namespace HalvernTools
