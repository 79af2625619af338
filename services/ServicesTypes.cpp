/*
 * Fills a type registry with descriptions of the service layer's types, tying a C++ type to a name
 * string and, where it has them, to its base class, its fields or its enumerator labels. The
 * single public function opens a named group and then runs the private helpers in turn, each
 * covering one area and writing into the same registry. Within an area, enumerations and small
 * records come before the classes that hold them, and base classes before those derived from them.
 * The helpers keep no state of their own, so the registry passed in carries the whole result.
 */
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
    // A nested type is given two names: the short one, and a full one in which a plus sign joins
    // the outer type to the nested one. The short name alone would not be enough, since several
    // outer types may hold a nested type with the same short name.
    registry.Enum<PushNotificationsManager::Permission>("Permission",
                                                        "HalvernTools.PushNotificationsManager+Permission",
                                                        {{"NotDetermined",
                                                          PushNotificationsManager::Permission::NotDetermined},
                                                         {"Granted", PushNotificationsManager::Permission::Granted},
                                                         {"Denied", PushNotificationsManager::Permission::Denied}});
    // HT_MEMBER supplies both the field's name and the pointer to it, so renaming such a member in
    // C++ also changes the name under which its value is registered.
    registry.Class<PushNotificationsManager, Component>("HalvernTools.PushNotificationsManager")
        .Field(HT_MEMBER(PushNotificationsManager, initDefaultChannel))
        .Field(HT_MEMBER(PushNotificationsManager, loggingInEditor));

    // Each label is a string paired by hand with its enumerator. The two can differ without a
    // compile error, and an enumerator added to the enum has no label until a pair is added here.
    registry.Enum<HapticType>("HalvernTools.HapticType", {{"Light", HapticType::Light},
                                                          {"Medium", HapticType::Medium},
                                                          {"Heavy", HapticType::Heavy}});
    // The pattern for a settings asset: the base is given as the second template argument, and
    // ClosedFrom is then called with that same base before the fields are listed. The other
    // classes based on SettingsScriptableBase follow it too, so a new one needs both mentions of
    // the base.
    registry.Class<HapticSettings, SettingsScriptableBase>("HalvernTools.HapticSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(HapticSettings, availableInEditor))
        .Field(HT_MEMBER(HapticSettings, log))
        .Field(HT_MEMBER(HapticSettings, defaultType));
    // The two store hosts are data in the asset, one for each platform, so they can change without
    // a rebuild.
    registry.Class<ShareSettings, SettingsScriptableBase>("HalvernTools.ShareSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(ShareSettings, gameNameIOS))
        .Field(HT_MEMBER(ShareSettings, androidStoreHost))
        .Field(HT_MEMBER(ShareSettings, iosStoreHost));
    // Title, text and the addGameLink choice belong to the single button, while the store hosts
    // are in the ShareSettings asset.
    registry.Class<ShareButton, Component>("HalvernTools.ShareButton")
        .Field(HT_MEMBER(ShareButton, title))
        .Field(HT_MEMBER(ShareButton, text))
        .Field(HT_MEMBER(ShareButton, addGameLink));
    registry.Class<RateAppButton, Component>("HalvernTools.RateAppButton").Field(HT_MEMBER(RateAppButton, button));
}

// --- Section: the settings window and its rows ---
void RegisterSettingsWindow(TypeRegistry& registry) {
    // It lists no fields of its own, but the entry is still needed: the record that follows holds
    // a handle to this type.
    registry.Class<SettingsWindow, Window>("HalvernTools.SettingsWindow");
    // The field is called "template", which is a reserved word in C++ and so cannot be a member's
    // name. The string and the member pointer are therefore written out separately instead of
    // through HT_MEMBER. Renaming windowTemplate leaves the registered name alone.
    registry.Struct<SettingsWindowTemplateSettings>("HalvernTools.SettingsWindowTemplateSettings")
        .Field<Engine::Handle<SettingsWindow>>("template", &SettingsWindowTemplateSettings::windowTemplate);
    // Besides the window entry, this asset has eight appearance fields: three whose names end in
    // Font and five whose names end in Pic.
    registry.Class<SettingsModuleSettings, SettingsScriptableBase>("HalvernTools.SettingsModuleSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(SettingsModuleSettings, window))
        .Field(HT_MEMBER(SettingsModuleSettings, headerFont))
        .Field(HT_MEMBER(SettingsModuleSettings, captionFont))
        .Field(HT_MEMBER(SettingsModuleSettings, infoFont))
        .Field(HT_MEMBER(SettingsModuleSettings, windowPic))
        .Field(HT_MEMBER(SettingsModuleSettings, crossPic))
        .Field(HT_MEMBER(SettingsModuleSettings, onPic))
        .Field(HT_MEMBER(SettingsModuleSettings, offPic))
        .Field(HT_MEMBER(SettingsModuleSettings, starsPic));
    // These eight fields line up by name with the eight appearance fields of
    // SettingsModuleSettings: header with headerFont, captions with captionFont, ons with onPic,
    // and so on. Take care with the name "window": here it lines up with windowPic, whereas in the
    // settings asset "window" is a separate field beside windowPic.
    registry.Class<SettingsCustomization, WindowCustomization>("HalvernTools.SettingsCustomization")
        .Field(HT_MEMBER(SettingsCustomization, header))
        .Field(HT_MEMBER(SettingsCustomization, captions))
        .Field(HT_MEMBER(SettingsCustomization, info))
        .Field(HT_MEMBER(SettingsCustomization, window))
        .Field(HT_MEMBER(SettingsCustomization, cross))
        .Field(HT_MEMBER(SettingsCustomization, ons))
        .Field(HT_MEMBER(SettingsCustomization, offs))
        .Field(HT_MEMBER(SettingsCustomization, stars));
    registry.Class<OpenSettings, Component>("HalvernTools.OpenSettings").Field(HT_MEMBER(OpenSettings, button));
    // Registered ahead of the rows derived from it, which name it as their base. The button and
    // the two parents, one for on and one for off, are described once here.
    registry.Class<ToggleView, Component>("HalvernTools.ToggleView")
        .Field(HT_MEMBER(ToggleView, button))
        .Field(HT_MEMBER(ToggleView, onParent))
        .Field(HT_MEMBER(ToggleView, offParent));
    // This row and the four after it add no fields. Their type alone tells them apart, so changing
    // the registered type of a placed row changes which setting it stands for, while the
    // serialised fields keep the same shape.
    registry.Class<HapticSettingsView, ToggleView>("HalvernTools.HapticSettingsView");
    registry.Class<HighFPSSettingsView, ToggleView>("HalvernTools.HighFPSSettingsView");
    registry.Class<SoundSettingsView, ToggleView>("HalvernTools.SoundSettingsView");
    registry.Class<MusicSettingsView, ToggleView>("HalvernTools.MusicSettingsView");
    registry.Class<AudioSettingsView, ToggleView>("HalvernTools.AudioSettingsView");
    // Despite its similar name this derives from Component and not from ToggleView, so it has none
    // of the toggle's fields and must list its own parent.
    registry.Class<HapticSettingsDisableOnOldView, Component>("HalvernTools.HapticSettingsDisableOnOldView")
        .Field(HT_MEMBER(HapticSettingsDisableOnOldView, parent));
    registry.Class<InternetProgressView, Component>("HalvernTools.InternetProgressView")
        .Field(HT_MEMBER(InternetProgressView, pic))
        .Field(HT_MEMBER(InternetProgressView, speed1))
        .Field(HT_MEMBER(InternetProgressView, speed2));

    // A settings asset like the others, though its name lacks the usual ending; the base class
    // decides that, not the name.
    registry.Class<NicknameGenerator, SettingsScriptableBase>("HalvernTools.NicknameGenerator")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(NicknameGenerator, options));
}

// --- Section: ads, analytics, localization and A/B tests ---
void RegisterAdsAndAnalytics(TypeRegistry& registry) {
    using namespace Ads;
    // The using-directive above shortens only the C++ names in this function. The registered
    // strings are plain text and must still spell out the Ads segment.
    registry.Enum<AdType>("HalvernTools.Ads.AdType", {{"RewardedVideo", AdType::RewardedVideo},
                                                      {"Interstitial", AdType::Interstitial},
                                                      {"Banner", AdType::Banner}});
    // Registered without fields, so a scene can hold the component but has no values of its own to
    // store for it.
    registry.Class<AdsManager, Component>("HalvernTools.Ads.AdsManager");
    // There are two separate parents, one for the available state and one for the unavailable
    // state, so both looks can be laid out in advance. The ad type and the analytics name are
    // stored per button.
    registry.Class<WatchAdButtonView, Component>("HalvernTools.Ads.WatchAdButtonView")
        .Field(HT_MEMBER(WatchAdButtonView, type))
        .Field(HT_MEMBER(WatchAdButtonView, button))
        .Field(HT_MEMBER(WatchAdButtonView, availableParent))
        .Field(HT_MEMBER(WatchAdButtonView, notAvailableParent))
        .Field(HT_MEMBER(WatchAdButtonView, nameInAnalytics));
    // The multiplier is registered as a value of the view, so it is data that can differ between
    // instances and need not be the number in the field's name.
    registry.Class<X1X3EarningView, Component>("HalvernTools.Ads.X1X3EarningView")
        .Field(HT_MEMBER(X1X3EarningView, x1Amount))
        .Field(HT_MEMBER(X1X3EarningView, x3Amount))
        .Field(HT_MEMBER(X1X3EarningView, x3Multiplier))
        .Field(HT_MEMBER(X1X3EarningView, x3Button))
        .Field(HT_MEMBER(X1X3EarningView, x1Button))
        .Field(HT_MEMBER(X1X3EarningView, dollarSign));
    // The flag isWatchedSent is part of the registered data, so it is described to the registry
    // just as a configured value would be.
    registry.Class<AnalyticsEventManager, Component>("HalvernTools.AnalyticsEventManager")
        .Field(HT_MEMBER(AnalyticsEventManager, isWatchedSent));
}

// Registers the localization types from the smallest part to the whole: languages, then one
// translation, then a key with its translations, then the asset with all keys. The A/B test types
// follow in the same function and are built up in the same way.
void RegisterLocalization(TypeRegistry& registry) {
    // The labels are case-sensitive strings, and CHs and CHt differ only in their last letter.
    // Several records below have a field named language, so a change to this list matters to
    // translations and fonts as well as to the settings.
    registry.Enum<Language>("HalvernTools.Language", {{"EN", Language::EN},
                                                      {"UA", Language::UA},
                                                      {"RU", Language::RU},
                                                      {"CHs", Language::CHs},
                                                      {"CHt", Language::CHt},
                                                      {"HIN", Language::HIN},
                                                      {"IND", Language::IND},
                                                      {"ESP", Language::ESP}});
    // One text in one language. The language is stored inside the record, so an entry can be
    // identified without relying on its position in a list.
    registry.Struct<TranslationData>("HalvernTools.TranslationData")
        .Field(HT_MEMBER(TranslationData, language))
        .Field(HT_MEMBER(TranslationData, localizedText));
    // Status is a common word, so the full name with its outer type is what keeps this enumeration
    // distinct from another nested Status.
    registry.Enum<LocalizationKeyData::Status>("Status", "HalvernTools.LocalizationKeyData+Status",
                                               {{"Normal", LocalizationKeyData::Status::Normal},
                                                {"Obsolete", LocalizationKeyData::Status::Obsolete}});
    // Each key carries its own status, so an obsolete key can stay in the data with its
    // translations and be marked instead of removed. The parameter count is stored beside the
    // texts as a separate value, so editing a text does not by itself update it.
    registry.Struct<LocalizationKeyData>("HalvernTools.LocalizationKeyData")
        .Field(HT_MEMBER(LocalizationKeyData, localizationKey))
        .Field(HT_MEMBER(LocalizationKeyData, paramsCount))
        .Field(HT_MEMBER(LocalizationKeyData, context))
        .Field(HT_MEMBER(LocalizationKeyData, status))
        .Field(HT_MEMBER(LocalizationKeyData, translations));
    // Has the same shape as TranslationData, a language with one value for it, but the value is a
    // font asset.
    registry.Struct<LocalizationFont>("HalvernTools.LocalizationFont")
        .Field(HT_MEMBER(LocalizationFont, language))
        .Field(HT_MEMBER(LocalizationFont, fontAsset));
    registry.Enum<LocalizationSettings::ExportFormat>("ExportFormat", "HalvernTools.LocalizationSettings+ExportFormat",
                                                      {{"CSV", LocalizationSettings::ExportFormat::CSV},
                                                       {"PlainText", LocalizationSettings::ExportFormat::PlainText}});
    // A pair of values, what to replace and what to put in its place. It is nested in
    // LocalizationSettings, so in C++ its members are reached through the outer class and its full
    // name uses the plus sign.
    registry.Struct<LocalizationSettings::Replacement>("Replacement", "HalvernTools.LocalizationSettings+Replacement")
        .Field(HT_MEMBER(LocalizationSettings::Replacement, replaceWhat))
        .Field(HT_MEMBER(LocalizationSettings::Replacement, replaceToWhat));
    // The asset comes after its nested types and the records above because its fields are built on
    // them. The default player language and the active languages are separate fields, and nothing
    // in this registration makes the one belong to the other.
    registry.Class<LocalizationSettings, SettingsScriptableBase>("HalvernTools.LocalizationSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(LocalizationSettings, defaultPlayerLanguage))
        .Field(HT_MEMBER(LocalizationSettings, activeLanguages))
        .Field(HT_MEMBER(LocalizationSettings, keys))
        .Field(HT_MEMBER(LocalizationSettings, exportFormat))
        .Field(HT_MEMBER(LocalizationSettings, replaceOnImport))
        .Field(HT_MEMBER(LocalizationSettings, fontSettings));
    // Has no fields, but serves as the registered base of LocalizableView and LanguageButton, so
    // it has to be known before them.
    registry.Class<WithLocalizationCallbackInRuntime, Component>("HalvernTools.WithLocalizationCallbackInRuntime");
    registry.Class<LocalizableView, WithLocalizationCallbackInRuntime>("HalvernTools.LocalizableView")
        .Field(HT_MEMBER(LocalizableView, okWithoutLocalization))
        .Field(HT_MEMBER(LocalizableView, localizationKey))
        .Field(HT_MEMBER(LocalizableView, localizeFont));
    registry.Class<LanguageButton, WithLocalizationCallbackInRuntime>("HalvernTools.LanguageButton")
        .Field(HT_MEMBER(LanguageButton, ico))
        .Field(HT_MEMBER(LanguageButton, button))
        .Field(HT_MEMBER(LanguageButton, selectedParent));
    // Derives straight from Component, unlike LocalizableView and LanguageButton, so it does not
    // share their callback base.
    registry.Class<LocalizableFontView, Component>("HalvernTools.LocalizableFontView");
    registry.Class<SwitchLanguagesView, Component>("HalvernTools.SwitchLanguagesView")
        .Field(HT_MEMBER(SwitchLanguagesView, buttonTemplate));

    using namespace ABTests;
    // The innermost of three levels: an option goes into a test, and tests go into the config.
    // From this point to the end of the function the ABTests names can be used unqualified; the
    // registered strings keep that segment.
    registry.Struct<TestOptionConfig>("HalvernTools.ABTests.TestOptionConfig")
        .Field(HT_MEMBER(TestOptionConfig, optionSuffix))
        .Field(HT_MEMBER(TestOptionConfig, optionMass));
    registry.Struct<TestConfig>("HalvernTools.ABTests.TestConfig")
        .Field(HT_MEMBER(TestConfig, name))
        .Field(HT_MEMBER(TestConfig, disabledAlwaysEventInd))
        .Field(HT_MEMBER(TestConfig, options));
    // The outermost level, and the only one of the three that is an asset. The other two are plain
    // records and exist as values inside their holder.
    registry.Class<ABTestsConfig, SettingsScriptableBase>("HalvernTools.ABTests.ABTestsConfig")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(ABTestsConfig, tests))
        .Field(HT_MEMBER(ABTestsConfig, showOnMainWindow));
}

// --- Section: SDK settings ---
void RegisterSdkSettings(TypeRegistry& registry) {
    // Field names follow the members' exact spelling, capitals included, so FacebookAppName and
    // logs keep their different styles. Making them uniform would change the registered names.
    registry.Class<FBSettings, SettingsScriptableBase>("HalvernTools.FBSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(FBSettings, FacebookAppName))
        .Field(HT_MEMBER(FBSettings, FacebookAppId))
        .Field(HT_MEMBER(FBSettings, logs));
    registry.Class<FlurrySettings, SettingsScriptableBase>("HalvernTools.FlurrySettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(FlurrySettings, key));
    registry.Class<AppsFlyerSettings, SettingsScriptableBase>("HalvernTools.AppsFlyerSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(AppsFlyerSettings, APPSFLYER_DEV_KEY));
    using GmaPlatform = GoogleMobileAdsModuleSettings::PlatformSettings;
    // The alias only shortens the member references. Another settings class also has a nested
    // PlatformSettings, so the two share a short name, and the full name with the outer class is
    // what separates them.
    registry.Struct<GmaPlatform>("PlatformSettings", "HalvernTools.GoogleMobileAdsModuleSettings+PlatformSettings")
        .Field(HT_MEMBER(GmaPlatform, appId))
        .Field(HT_MEMBER(GmaPlatform, rewardedAdUnitId))
        .Field(HT_MEMBER(GmaPlatform, interstitialAdUnitId));
    // The identifiers for the two platforms sit in separate ios and android fields, while the
    // switches for test units and ad kinds are registered once on the asset and so are shared by
    // both. The general enabled switch is separate from those for interstitials and rewarded ads.
    registry.Class<GoogleMobileAdsModuleSettings, SettingsScriptableBase>("HalvernTools.GoogleMobileAdsModuleSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(GoogleMobileAdsModuleSettings, testDevices))
        .Field(HT_MEMBER(GoogleMobileAdsModuleSettings, ios))
        .Field(HT_MEMBER(GoogleMobileAdsModuleSettings, android))
        .Field(HT_MEMBER(GoogleMobileAdsModuleSettings, useTestAdUnitIdsFromGoogle))
        .Field(HT_MEMBER(GoogleMobileAdsModuleSettings, interstitialsEnabled))
        .Field(HT_MEMBER(GoogleMobileAdsModuleSettings, rewardedEnabled))
        .Field(HT_MEMBER(GoogleMobileAdsModuleSettings, enabled))
        .Field(HT_MEMBER(GoogleMobileAdsModuleSettings, applovinAPIKey));
    // The spelling of this name is part of the registered string. It must match the data that
    // refers to it, so it cannot be altered here alone.
    registry.Enum<ConscentAppliementOption>("HalvernTools.ConscentAppliementOption",
                                            {{"RealValueFromMax", ConscentAppliementOption::RealValueFromMax},
                                             {"Applied", ConscentAppliementOption::Applied},
                                             {"NotApplied", ConscentAppliementOption::NotApplied}});
    // These labels repeat the enumerators letter for letter. Most end in _NETWORK but not all do,
    // so a label cannot be built by adding that ending to a short name.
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
    // Not the same record as the earlier PlatformSettings: this one has its own enabled switch and
    // a banner unit, and no application id. Each platform can therefore be switched separately
    // here.
    registry.Struct<MaxPlatform>("PlatformSettings", "HalvernTools.MaxSDKSettings+PlatformSettings")
        .Field(HT_MEMBER(MaxPlatform, enabled))
        .Field(HT_MEMBER(MaxPlatform, rewardedAdUnitId))
        .Field(HT_MEMBER(MaxPlatform, interstitialAdUnitId))
        .Field(HT_MEMBER(MaxPlatform, bannerAdUnitId));
    // Consent has one option for the editor and another for development builds, so the two can be
    // tested independently. The ad kinds are switched for the whole asset, and the per-platform
    // enabled switch lies inside the ios and android records.
    registry.Class<MaxSDKSettings, SettingsScriptableBase>("HalvernTools.MaxSDKSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(MaxSDKSettings, SDKKey))
        .Field(HT_MEMBER(MaxSDKSettings, customSDKKeyAllowed))
        .Field(HT_MEMBER(MaxSDKSettings, interstitialsEnabled))
        .Field(HT_MEMBER(MaxSDKSettings, rewardedVideosEnabled))
        .Field(HT_MEMBER(MaxSDKSettings, bannerAdsEnabled))
        .Field(HT_MEMBER(MaxSDKSettings, conscentInEditor))
        .Field(HT_MEMBER(MaxSDKSettings, conscentInDevBuild))
        .Field(HT_MEMBER(MaxSDKSettings, ios))
        .Field(HT_MEMBER(MaxSDKSettings, android))
        .Field(HT_MEMBER(MaxSDKSettings, enabledMediations));
}

// --- Section: cross-promotion, advanced rating, consent, effects and outlines ---
void RegisterOtherModules(TypeRegistry& registry) {
    // The store ids are separate for each platform, and so are the show switches, so one app can
    // be shown on one platform and hidden on the other.
    registry.Struct<CrossMarketingAppData>("HalvernTools.CrossMarketingAppData")
        .Field(HT_MEMBER(CrossMarketingAppData, id))
        .Field(HT_MEMBER(CrossMarketingAppData, appName))
        .Field(HT_MEMBER(CrossMarketingAppData, appleID))
        .Field(HT_MEMBER(CrossMarketingAppData, androidPackageId))
        .Field(HT_MEMBER(CrossMarketingAppData, icon))
        .Field(HT_MEMBER(CrossMarketingAppData, showIOS))
        .Field(HT_MEMBER(CrossMarketingAppData, showAndroid));
    // Derives directly from ScriptableObject and not from SettingsScriptableBase, which is why the
    // ClosedFrom call used for the settings assets is absent.
    registry.Class<CrossMarketingConfig, Engine::ScriptableObject>("HalvernTools.CrossMarketingConfig")
        .Field(HT_MEMBER(CrossMarketingConfig, data));
    // Holds an id and a switch without the rest of the app's data, so a show choice can be stored
    // apart from the app's names, icon and store ids.
    registry.Struct<CrossMarketingShowFlag>("HalvernTools.CrossMarketingShowFlag")
        .Field(HT_MEMBER(CrossMarketingShowFlag, id))
        .Field(HT_MEMBER(CrossMarketingShowFlag, show));
    registry.Class<CrossMarketingShowSettings, SettingsScriptableBase>("HalvernTools.CrossMarketingShowSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(CrossMarketingShowSettings, data));
    registry.Class<CrossMarketingView, Component>("HalvernTools.CrossMarketingView")
        .Field(HT_MEMBER(CrossMarketingView, button))
        .Field(HT_MEMBER(CrossMarketingView, header))
        .Field(HT_MEMBER(CrossMarketingView, image));

    registry.Class<DoYouLikeOurGameWindow, Window>("HalvernTools.DoYouLikeOurGameWindow")
        .Field(HT_MEMBER(DoYouLikeOurGameWindow, starButtons))
        .Field(HT_MEMBER(DoYouLikeOurGameWindow, starChecked))
        .Field(HT_MEMBER(DoYouLikeOurGameWindow, starsSelected))
        .Field(HT_MEMBER(DoYouLikeOurGameWindow, okButton));
    // isSending is registered along with the message field, so it counts as part of the window's
    // described data.
    registry.Class<MessageToDevelopersWindow, Window>("HalvernTools.MessageToDevelopersWindow")
        .Field(HT_MEMBER(MessageToDevelopersWindow, message))
        .Field(HT_MEMBER(MessageToDevelopersWindow, isSending));
    // Both fields give their value type and name in full. The first must, as its registered name
    // differs from the member; the second keeps the member's own name. The handle's type limits
    // the template to this one window class.
    registry.Struct<DoYouLikeOurGameSettings>("HalvernTools.DoYouLikeOurGameSettings")
        .Field<Engine::Handle<DoYouLikeOurGameWindow>>("template", &DoYouLikeOurGameSettings::windowTemplate)
        .Field<std::string>("templateName", &DoYouLikeOurGameSettings::templateName);
    registry.Struct<MessageToDevelopersSettings>("HalvernTools.MessageToDevelopersSettings")
        .Field<Engine::Handle<MessageToDevelopersWindow>>("template", &MessageToDevelopersSettings::windowTemplate)
        .Field<std::string>("templateName", &MessageToDevelopersSettings::templateName);
    // Comes after both window records because it holds one for each step, the question and the
    // message. The attempts and the two delays are plain values; their units are not recorded
    // here.
    registry.Class<RateAppAdvancedSettings, SettingsScriptableBase>("HalvernTools.RateAppAdvancedSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(RateAppAdvancedSettings, doYouLikeWindow))
        .Field(HT_MEMBER(RateAppAdvancedSettings, messageToDevelopersWindow))
        .Field(HT_MEMBER(RateAppAdvancedSettings, attempts))
        .Field(HT_MEMBER(RateAppAdvancedSettings, startDelay))
        .Field(HT_MEMBER(RateAppAdvancedSettings, nextDelay));
    // As with SettingsWindow, the entry has no fields and is there so that the template record
    // after it can refer to the type.
    registry.Class<GDPRWindow, Window>("HalvernTools.GDPRWindow");
    registry.Struct<GDPRWindowTemplateSettings>("HalvernTools.GDPRWindowTemplateSettings")
        .Field<Engine::Handle<GDPRWindow>>("template", &GDPRWindowTemplateSettings::windowTemplate);

    // The registered name "template" again differs from the member, effectTemplate, but here the
    // field's type is left to be deduced from the member pointer.
    registry.Class<VFX::VFXPool, Component>("HalvernTools.VFX.VFXPool")
        .Field("template", &VFX::VFXPool::effectTemplate)
        .Field(HT_MEMBER(VFX::VFXPool, initialCount));
    registry.Class<VFX::VFXView, Component>("HalvernTools.VFX.VFXView").Field(HT_MEMBER(VFX::VFXView, duration));
    // The names outlinables and weldDist appear again in OutlinableSettings. Field names belong to
    // their own class, so the two do not clash, and a change to one leaves the other as it was.
    registry.Class<Outline::Outlinable, Component>("HalvernTools.Outline.Outlinable")
        .Field(HT_MEMBER(Outline::Outlinable, outlinables))
        .Field(HT_MEMBER(Outline::Outlinable, cloneOverOutlinables))
        .Field(HT_MEMBER(Outline::Outlinable, weldDist));
    using OutlineEntry = Outline::OutlinableSettings::Entry;
    // The short name Entry says little by itself, so the full name carries both the Outline
    // segment and the outer class.
    registry.Struct<OutlineEntry>("Entry", "HalvernTools.Outline.OutlinableSettings+Entry")
        .Field(HT_MEMBER(OutlineEntry, hash))
        .Field(HT_MEMBER(OutlineEntry, weld));
    registry.Class<Outline::OutlinableSettings, SettingsScriptableBase>("HalvernTools.Outline.OutlinableSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(Outline::OutlinableSettings, outlinables))
        .Field(HT_MEMBER(Outline::OutlinableSettings, weldDist))
        .Field(HT_MEMBER(Outline::OutlinableSettings, layerAbovePostEffects));
}

}  // namespace

// The group object must have a name: as an unnamed temporary it would be destroyed at the end of
// its own statement, before any helper ran. As a local it lasts until the function returns, so it
// spans all the calls below.
void RegisterServicesTypes(TypeRegistry& registry) {
    // This folder's code module.
    const TypeRegistry::GroupScope group(registry, "HalvernTools.Services");
    RegisterDevices(registry);
    RegisterSettingsWindow(registry);
    RegisterAdsAndAnalytics(registry);
    RegisterLocalization(registry);
    RegisterSdkSettings(registry);
    RegisterOtherModules(registry);
    // The touch types live in their own source file, and that function opens a scope with the same
    // group name, nested inside the one held here.
    RegisterTouchInputTypes(registry);
}

}  // namespace HalvernTools
