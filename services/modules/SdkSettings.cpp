/*
 * Picks the settings that apply to the running platform and build mode.
 */
#include "services/modules/SdkSettings.h"

#include "engine/platform/Application.h"
#include "foundation/BuildMode.h"

namespace HalvernTools {

const GoogleMobileAdsModuleSettings::PlatformSettings& GoogleMobileAdsModuleSettings::currPlatform() const {
    return Engine::Application::platform() == Engine::RuntimePlatform::Android ? android : ios;
}

const MaxSDKSettings::PlatformSettings& MaxSDKSettings::currPlatform() const {
    return Engine::Application::platform() == Engine::RuntimePlatform::Android ? android : ios;
}

ConscentAppliementOption MaxSDKSettings::conscent() const {
    // The editor check must stay first: it lets conscentInEditor win even when
    // BuildMode::release() is true.
    if (Engine::Application::isEditor()) return conscentInEditor;
    if (BuildMode::release()) return ConscentAppliementOption::RealValueFromMax;
    return conscentInDevBuild;
}

}  // namespace HalvernTools
