#pragma once

// The choice between the two target platforms of the game.

#include "engine/platform/Application.h"
#include "foundation/BuildMode.h"

namespace HalvernTools::TargetPlatformUtils {

// Android when the game runs on Android, IOS everywhere else (the editor and the desktop included).
[[nodiscard]] TargetPlatform current();
// The engine's Android platform for Android, its iPhone platform for anything else.
[[nodiscard]] Engine::RuntimePlatform ToRuntimePlatform(TargetPlatform type) noexcept;

}  // namespace HalvernTools::TargetPlatformUtils
