/*
 * Converts between the engine's runtime platform and the target platform, with loss: a desktop run
 * gives IOS, which converts back to IPhonePlayer.
 */
#include "foundation/TargetPlatformUtils.h"

namespace HalvernTools::TargetPlatformUtils {

TargetPlatform current() {
    // Asks the engine afresh on each call; no result is cached here.
    return Engine::Application::platform() == Engine::RuntimePlatform::Android ? TargetPlatform::Android
                                                                               : TargetPlatform::IOS;
}

Engine::RuntimePlatform ToRuntimePlatform(TargetPlatform type) noexcept {
    return type == TargetPlatform::Android ? Engine::RuntimePlatform::Android : Engine::RuntimePlatform::IPhonePlayer;
}

}  // namespace HalvernTools::TargetPlatformUtils
