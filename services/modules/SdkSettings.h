#pragma once

// Settings assets of the SDK integrations. The SDKs are not part of this build, so these are data
// only. No key or id is built into the program: every one defaults to empty and a real value comes
// from the packaged settings asset of the build that uses the SDK.

#include <optional>
#include <string>
#include <vector>

#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

class FBSettings final : public SettingsScriptable<FBSettings> {
public:
    std::string FacebookAppName;
    std::string FacebookAppId;
    bool logs = false;
};

class FlurrySettings final : public SettingsScriptable<FlurrySettings> {
public:
    std::string key;
};

class AppsFlyerSettings final : public SettingsScriptable<AppsFlyerSettings> {
public:
    [[nodiscard]] std::optional<std::string> SubFolder() const override { return "AppsFlyer"; }
    std::string APPSFLYER_DEV_KEY;
};

class GoogleMobileAdsModuleSettings final : public SettingsScriptable<GoogleMobileAdsModuleSettings> {
public:
    struct PlatformSettings {
        std::string appId;
        std::string rewardedAdUnitId;
        std::string interstitialAdUnitId;
    };

    std::vector<std::string> testDevices;
    PlatformSettings ios;
    PlatformSettings android;
    bool useTestAdUnitIdsFromGoogle = false;
    bool interstitialsEnabled = true;
    bool rewardedEnabled = true;
    bool enabled = true;
    std::string applovinAPIKey;

    // android on Android, ios everywhere else.
    [[nodiscard]] const PlatformSettings& currPlatform() const;
};

enum class ConscentAppliementOption { RealValueFromMax = 0, Applied = 1, NotApplied = 2 };

enum class Mediations {
    ADMOB_NETWORK = 0,
    FACEBOOK_MEDIATE = 1,
    ENGINEADS_NETWORK = 2,
    APPLOVIN_NETWORK = 3,
    ADCOLONY_NETWORK = 4,
    TAPJOY_NETWORK = 5,
    IRONSOURCE_NETWORK = 6,
    INMOBI_NETWORK = 7,
    AMAZON_NETWORK = 8,
    CHARTBOOST_NETWORK = 9,
    FYBER_NETWORK = 10,
    GOOGLEADMANAGER_NETWORK = 11,
    MAIO_NETWORK = 12,
    MINTEGRAL_NETWORK = 13,
    MYTARGET_NETWORK = 14,
    NEND_NETWORK = 15,
    OGURY_PRESAGE_NETWORK = 16,
    SMAATO_NETWORK = 17,
    TENCENT_NETWORK = 18,
    TIKTOK_NETWORK = 19,
    VERIZON_NETWORK = 20,
    PUBLISHER_NETWORK = 21,   // the game publisher's own ad network
    VUNGLE_NETWORK = 22,
    YANDEX_NETWORK = 23,
};

class MaxSDKSettings final : public SettingsScriptable<MaxSDKSettings> {
public:
    struct PlatformSettings {
        bool enabled = false;
        std::string rewardedAdUnitId;
        std::string interstitialAdUnitId;
        std::string bannerAdUnitId;
    };

    [[nodiscard]] std::optional<std::string> SubFolder() const override { return "MaxSDK"; }

    std::string SDKKey;   // from the build's configuration; never built in
    bool customSDKKeyAllowed = false;
    bool interstitialsEnabled = true;
    bool rewardedVideosEnabled = true;
    bool bannerAdsEnabled = true;
    ConscentAppliementOption conscentInEditor = ConscentAppliementOption::Applied;
    ConscentAppliementOption conscentInDevBuild = ConscentAppliementOption::RealValueFromMax;
    PlatformSettings ios;
    PlatformSettings android;
    std::vector<Mediations> enabledMediations{Mediations::ADMOB_NETWORK, Mediations::ENGINEADS_NETWORK,
                                              Mediations::FACEBOOK_MEDIATE, Mediations::IRONSOURCE_NETWORK,
                                              Mediations::TAPJOY_NETWORK};

    [[nodiscard]] const PlatformSettings& currPlatform() const;
    // In the editor conscentInEditor; in a release build RealValueFromMax; otherwise conscentInDevBuild.
    [[nodiscard]] ConscentAppliementOption conscent() const;
};

}  // namespace HalvernTools
