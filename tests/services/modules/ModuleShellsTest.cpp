/*
 * Checks the small service modules: the ad shell, SDK settings, A/B test names, language mapping,
 * reachability, outlines and scene iteration. A test that touches settings, scene objects or
 * devices builds a DeviceFixture first and then reaches the settings through their instance()
 * singletons; the A/B test works on a plain value and needs no fixture. Tests steer the modules
 * through that shared state: assets written before the first instance() call, fields set on a
 * settings object, or a changed device answer.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"
#include "services/modules/ABTestsConfig.h"
#include "services/modules/Ads.h"
#include "services/modules/AnalyticsEventManager.h"
#include "services/modules/AssetsIterator.h"
#include "services/modules/LanguageUtils.h"
#include "services/modules/Localization.h"
#include "services/modules/Outlinable.h"
#include "services/modules/SdkSettings.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Engine::DevicePlatform;
using Engine::GameObject;
using namespace HalvernTools;

TEST(AdsShell, AdsAreOffAndARewardedButtonNeverReportsAWatchedAd) {
    ServicesTests::DeviceFixture fixture;
    EXPECT_FALSE(Ads::AdsManager::AdsEnabled());
    auto& button = GameObject::Create("Watch").AddComponent<Ads::WatchAdButtonView>();
    int calls = 0;
    // Both callback forms, with and without the bool, feed one counter, so a zero at the end
    // covers both subscriptions.
    button.SubscribeAdWatched([&calls](bool) { ++calls; });
    button.SubscribeAdWatched([&calls] { ++calls; });
    fixture.engine.StepFrames(10);
    EXPECT_EQ(calls, 0);
}

TEST(SdkSettings, NoKeyOrIdIsBuiltIn) {
    ServicesTests::DeviceFixture fixture;
    const MaxSDKSettings& max = MaxSDKSettings::instance();
    EXPECT_EQ(max.SDKKey, "");
    EXPECT_EQ(AppsFlyerSettings::instance().APPSFLYER_DEV_KEY, "");
    EXPECT_EQ(FlurrySettings::instance().key, "");
    EXPECT_EQ(FBSettings::instance().FacebookAppId, "");
    const GoogleMobileAdsModuleSettings& gma = GoogleMobileAdsModuleSettings::instance();
    EXPECT_EQ(gma.applovinAPIKey, "");
    EXPECT_EQ(gma.ios.appId, "");
    EXPECT_EQ(gma.android.appId, "");
    // Vector equality also fixes the order of the defaults, so reordering them fails here just as
    // adding or dropping one does.
    EXPECT_EQ(max.enabledMediations,
              (std::vector<Mediations>{Mediations::ADMOB_NETWORK, Mediations::ENGINEADS_NETWORK,
                                       Mediations::FACEBOOK_MEDIATE, Mediations::IRONSOURCE_NETWORK,
                                       Mediations::TAPJOY_NETWORK}));
    EXPECT_EQ(max.SubFolder(), "MaxSDK");
    EXPECT_EQ(AppsFlyerSettings::instance().SubFolder(), "AppsFlyer");
}

TEST(SdkSettings, KeysComeFromTheBuildsSettingsAssets) {
    ServicesTests::DeviceFixture fixture;
    // Both assets are written before the first instance() call, so the test says nothing about a
    // change made after the settings have been loaded.
    fixture.engine.WriteAsset("Resources/MaxSDKSettings.json",
                              R"({"SDKKey": "key-from-config", "enabledMediations": ["YANDEX_NETWORK"]})");
    fixture.engine.WriteAsset("Resources/AppsFlyerSettings.json", R"({"APPSFLYER_DEV_KEY": "dev-key"})");
    EXPECT_EQ(MaxSDKSettings::instance().SDKKey, "key-from-config");
    // The list in the asset replaces the five defaults; it is not appended to them.
    EXPECT_EQ(MaxSDKSettings::instance().enabledMediations, std::vector<Mediations>{Mediations::YANDEX_NETWORK});
    EXPECT_EQ(AppsFlyerSettings::instance().APPSFLYER_DEV_KEY, "dev-key");
}

TEST(SdkSettings, ConsentAndPlatformFollowTheBuild) {
    ServicesTests::DeviceFixture fixture{DevicePlatform::Editor};
    // This reference is used again after both the platform and the build mode change, so the same
    // settings object must answer for every combination below.
    MaxSDKSettings& max = MaxSDKSettings::instance();
    max.conscentInEditor = ConscentAppliementOption::NotApplied;
    max.conscentInDevBuild = ConscentAppliementOption::Applied;
    max.android.bannerAdUnitId = "android";
    max.ios.bannerAdUnitId = "ios";
    EXPECT_EQ(max.conscent(), ConscentAppliementOption::NotApplied);
    // The editor counts as neither phone, and currPlatform() falls to the ios block there.
    EXPECT_EQ(max.currPlatform().bannerAdUnitId, "ios");

    fixture.Play(DevicePlatform::Android);
    // Outside the editor the build mode decides: Develop reads conscentInDevBuild, while Release
    // ignores both override fields and yields RealValueFromMax.
    BuildModeSettings::instance()._mode = BuildModeType::Develop;
    EXPECT_EQ(max.conscent(), ConscentAppliementOption::Applied);
    EXPECT_EQ(max.currPlatform().bannerAdUnitId, "android");
    BuildModeSettings::instance()._mode = BuildModeType::Release;
    EXPECT_EQ(max.conscent(), ConscentAppliementOption::RealValueFromMax);

    GoogleMobileAdsModuleSettings& gma = GoogleMobileAdsModuleSettings::instance();
    gma.android.appId = "a";
    gma.ios.appId = "i";
    EXPECT_EQ(gma.currPlatform().appId, "a");
    fixture.Play(DevicePlatform::IPhone);
    EXPECT_EQ(gma.currPlatform().appId, "i");
}

TEST(ABTests, OptionNamesJoinTheTestAndTheSuffix) {
    ABTests::TestConfig test;
    test.name = "shop";
    test.options = {{"a", 1}, {"b", 2}};
    // GetOptionName takes either an option or its index; both give the test name, an underscore
    // and the option's own name, so index 0 gives "shop" + "_" + "a".
    EXPECT_EQ(test.GetOptionName(test.options[1]), "shop_b");
    EXPECT_EQ(test.GetOptionName(0), "shop_a");
    // With two options the valid indexes are 0 and 1. The index is signed, so -1 has to be
    // rejected as well as the first one past the end; the cast only discards the unused result.
    EXPECT_THROW((void)test.GetOptionName(2), IndexOutOfRangeError);
    EXPECT_THROW((void)test.GetOptionName(-1), IndexOutOfRangeError);
    EXPECT_TRUE(test.enabled());
    // The field's default leaves the test enabled; pointing it at option 0 is enough to turn
    // enabled() off, so 0 is a real index here and not a "none" value.
    test.disabledAlwaysEventInd = 0;
    EXPECT_FALSE(test.enabled());
}

TEST(LanguageUtils, MapsTheSystemLanguage) {
    struct Case {
        SystemLanguage system;
        const char* culture;
        Language expected;
    };
    // The culture decides only in the two Unknown rows: "hin" is recognised, while "fra" is not
    // and falls back to the default player language. In the other rows the culture agrees with the
    // system language, so the table does not show which of them would win in a conflict.
    const Case cases[] = {
        {SystemLanguage::Chinese, "zho", Language::CHs},
        {SystemLanguage::ChineseSimplified, "zho", Language::CHs},
        {SystemLanguage::ChineseTraditional, "zho", Language::CHt},
        {SystemLanguage::English, "eng", Language::EN},
        {SystemLanguage::Indonesian, "ind", Language::IND},
        {SystemLanguage::Russian, "rus", Language::RU},
        {SystemLanguage::Spanish, "spa", Language::ESP},
        {SystemLanguage::Ukrainian, "ukr", Language::UA},
        {SystemLanguage::Unknown, "hin", Language::HIN},
        {SystemLanguage::Unknown, "fra", Language::UA},   // the settings' default below
    };
    ServicesTests::DeviceFixture fixture;
    // Set before the loop because the "fra" row reads it through the settings singleton.
    LocalizationSettings::instance().defaultPlayerLanguage = Language::UA;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        EXPECT_EQ(LanguageUtils::ToLanguage(c.system, c.culture), c.expected);
    }
    EXPECT_TRUE(LanguageUtils::IsChinese(Language::CHs));
    EXPECT_TRUE(LanguageUtils::IsChinese(Language::CHt));
    EXPECT_FALSE(LanguageUtils::IsChinese(Language::EN));
}

TEST(LocalizationSettings, Defaults) {
    ServicesTests::DeviceFixture fixture;
    const LocalizationSettings& settings = LocalizationSettings::instance();
    EXPECT_EQ(settings.activeLanguages, std::vector<Language>{Language::EN});
    EXPECT_EQ(settings.exportFormat, LocalizationSettings::ExportFormat::PlainText);
    // ASSERT rather than EXPECT: indexing element 0 of an empty vector would be undefined, so the
    // test must stop here if the size is wrong.
    ASSERT_EQ(settings.replaceOnImport.size(), 1u);
    // The three bytes are the UTF-8 form of a single character, which an import turns into an
    // ASCII question mark with a space on each side.
    EXPECT_EQ(settings.replaceOnImport[0].replaceWhat, "\xEF\xBC\x9F");
    EXPECT_EQ(settings.replaceOnImport[0].replaceToWhat, " ? ");
    ASSERT_EQ(settings.fontSettings.size(), 1u);
    EXPECT_EQ(settings.fontSettings[0].language, Language::EN);
    EXPECT_EQ(settings.fontSettings[0].fontAsset.Get(), nullptr);
}

TEST(AnalyticsEventManager, TellsWhetherTheInternetIsReachable) {
    ServicesTests::DeviceFixture fixture;
    EXPECT_TRUE(AnalyticsEventManager::internet());
    EXPECT_EQ(AnalyticsEventManager::internetStr(), "available");
    // The device answer changes between calls and the next call must follow it, so neither
    // function may cache its first result. Carrier data counts as reachable too.
    fixture.devices.reachability->reachability = Engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(AnalyticsEventManager::internet());
    EXPECT_EQ(AnalyticsEventManager::internetStr(), "not_available");
    fixture.devices.reachability->reachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(AnalyticsEventManager::internet());
}

TEST(Outlinable, OutlinedReadsTheFirstObjectAndSwitchesBothLists) {
    ServicesTests::DeviceFixture fixture;
    auto& empty = GameObject::Create("Empty").AddComponent<Outline::Outlinable>();
    // With no objects in its lists the component has nowhere to keep the state, so outlined()
    // stays false even after being switched on.
    empty.SetOutlined(true);
    EXPECT_FALSE(empty.outlined());

    auto& outlinable = GameObject::Create("Tree").AddComponent<Outline::Outlinable>();
    GameObject& first = GameObject::Create("Outline1");
    GameObject& second = GameObject::Create("Outline2");
    GameObject& clone = GameObject::Create("Clone");
    // outlined() has no flag of its own: it reports the active state of the first entry in
    // outlinables. Switching that object off makes the answer start as false, whatever second and
    // clone are.
    first.SetActive(false);
    outlinable.outlinables = {&first, &second};
    outlinable.cloneOverOutlinables = {&clone};
    EXPECT_FALSE(outlinable.outlined());
    outlinable.SetOutlined(true);
    EXPECT_TRUE(outlinable.outlined());
    EXPECT_TRUE(second.activeSelf());
    outlinable.SetOutlined(false);
    EXPECT_FALSE(outlinable.outlined());
    // Switching off must reach the later entries and the clone list too, although outlined() reads
    // neither of them.
    EXPECT_FALSE(second.activeSelf());
    EXPECT_FALSE(clone.activeSelf());
}

TEST(AssetsIterator, VisitsEveryObjectOfTheOpenSceneRootsFirstThenTheirChildren) {
    ServicesTests::DeviceFixture fixture;
    std::vector<std::string> visited;
    const auto visit = [&visited](GameObject& object) { visited.push_back(object.name()); };
    // No scene is open yet, which the iterator reports by returning false without calling the
    // visitor.
    EXPECT_FALSE(AssetsIterator::IterateOpenedScene(visit));
    EXPECT_TRUE(visited.empty());

    // Object 4 is inactive and object 3 sits two levels deep, so the scene covers both hidden and
    // nested objects.
    ASSERT_TRUE(fixture.engine.LoadScene(R"({"objects": [
      {"id": 1, "name": "A", "components": []},
      {"id": 2, "name": "A1", "parent": 1, "components": []},
      {"id": 3, "name": "A1a", "parent": 2, "components": []},
      {"id": 4, "name": "A2", "parent": 1, "active": false, "components": []},
      {"id": 5, "name": "B", "components": []}
    ]})"));
    GameObject::Create("Kept").SetActive(true);
    // DontDestroyOnLoad moves the object out of the opened scene, which is why "Kept" is missing
    // from the visited names although it is active.
    fixture.engine.runtime().DontDestroyOnLoad(*GameObject::Find("Kept"));
    EXPECT_TRUE(AssetsIterator::IterateOpenedScene(visit));
    // The order is depth first: a root, then each child followed at once by its own children, and
    // only then the next root. A1a therefore comes before A2, and B comes last.
    EXPECT_THAT(visited, testing::ElementsAre("A", "A1", "A1a", "A2", "B"));
}

}  // namespace
