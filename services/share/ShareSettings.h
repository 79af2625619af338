#pragma once

// The share module's settings asset: the game's name as the iOS store writes it and the web hosts
// of the two stores, from which the link to this app's store page is built.

#include <string>

#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

class ShareSettings final : public SettingsScriptable<ShareSettings> {
public:
    std::string gameNameIOS;
    std::string androidStoreHost = "play.google.com";
    std::string iosStoreHost = "apps.apple.com";

    // This app's store page: the Android store's on Android, the iOS store's everywhere else.
    [[nodiscard]] std::string gameLink() const;

    // "https://<android host>/store/apps/details?id=<packageId>"
    [[nodiscard]] static std::string GetAndroidGameLink(const std::string& packageId);
    // "https://<iOS host>/us/app/" + GetIOSGameID(gameNameIOS, appleAppId)
    [[nodiscard]] static std::string GetIOSGameLink(const std::string& gameNameIOS, const std::string& appleAppId);
    // The name with " - ", then " ", then "." each turned into "-", then "/id" and the app id:
    // "Roza Re - Didaru 2.0" with 123 gives "Roza-Re-Didaru-2-0/id123".
    [[nodiscard]] static std::string GetIOSGameID(const std::string& gameNameIOS, const std::string& appleAppId);
};

}  // namespace HalvernTools
