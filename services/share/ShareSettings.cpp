/*
 * Builds the link to the app's store page from the settings' hosts and the app's own identifiers,
 * picking the store by the current platform.
 */
#include "services/share/ShareSettings.h"

#include <string_view>

#include "engine/platform/Application.h"
#include "foundation/BuildMode.h"
#include "foundation/HVNGameRoot.h"
#include "foundation/TargetPlatformUtils.h"

namespace HalvernTools {
namespace {

// Continues after each inserted piece, so a replacement that contains `what` is not replaced
// again. `what` must not be empty, since an empty string is found at every position and the loop
// would not end.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

}  // namespace

std::string ShareSettings::gameLink() const {
    if (TargetPlatformUtils::current() == TargetPlatform::Android)
        return GetAndroidGameLink(Engine::Application::identifier());
    return GetIOSGameLink(gameNameIOS, HVNSettings::instance().appleAppId);
}

std::string ShareSettings::GetAndroidGameLink(const std::string& packageId) {
    return "https://" + instance().androidStoreHost + "/store/apps/details?id=" + packageId;
}

std::string ShareSettings::GetIOSGameLink(const std::string& gameNameIOS, const std::string& appleAppId) {
    return "https://" + instance().iosStoreHost + "/us/app/" + GetIOSGameID(gameNameIOS, appleAppId);
}

std::string ShareSettings::GetIOSGameID(const std::string& gameNameIOS, const std::string& appleAppId) {
    // The three-character separator goes first: with single spaces replaced before it, "A - B"
    // would become "A---B" instead of "A-B".
    std::string id = ReplaceAll(gameNameIOS, " - ", "-");
    id = ReplaceAll(id, " ", "-");
    id = ReplaceAll(id, ".", "-");
    return id + "/id" + appleAppId;
}

}  // namespace HalvernTools
