/*
 * Answers questions about the running application by reading the ApplicationInfo record of the
 * current PlatformState at each call, so a change to the record shows at once. Also names
 * platforms and turns a target frame rate into a frame time.
 */
#include "engine/platform/Application.h"

#include <algorithm>

#include "engine/platform/PlatformState.h"

namespace Engine {
namespace {

// The pointer is dereferenced unchecked: the current state must have its application record before
// any accessor runs. String accessors return references into that record, valid only while it
// lives.
ApplicationInfo& Info() { return *PlatformState::Current().application; }

}  // namespace

const std::string& Application::identifier() { return Info().identifier; }
const std::string& Application::productName() { return Info().productName; }
const std::string& Application::version() { return Info().version; }
RuntimePlatform Application::platform() { return Info().platform; }
std::string Application::platformName() { return RuntimePlatformName(Info().platform); }
bool Application::isEditor() { return Info().isEditor; }
const std::string& Application::deviceModel() { return Info().deviceModel; }
const std::string& Application::installMode() { return Info().installMode; }
const std::string& Application::installerName() { return Info().installerName; }
int Application::targetFrameRate() { return Info().targetFrameRate; }
void Application::SetTargetFrameRate(int value) { Info().targetFrameRate = value; }
std::string Application::persistentDataPath() { return Info().persistentDataPath.string(); }
std::filesystem::path Application::persistentDataFolder() { return Info().persistentDataPath; }
// Only raises a flag; control returns to the caller, which carries on.
void Application::Quit() { PlatformState::Current().quitRequested = true; }

bool Application::isMobilePlatform() {
    const RuntimePlatform platform = Info().platform;
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

const char* RuntimePlatformName(RuntimePlatform platform) noexcept {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        // The reported name reverses the enumerator's word order.
        case RuntimePlatform::EditorLinux: return "LinuxEditor";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

double FramePeriod(int targetFrameRate) noexcept {
    constexpr int platformFrameRate = 60;
    // -1 gives 60, about 0.0167 s; 5000 is capped to 1000, 0.001 s. The rate is at least 1, so the
    // division is sound.
    const int rate = targetFrameRate > 0 ? std::min(targetFrameRate, 1000) : platformFrameRate;
    return 1.0 / static_cast<double>(rate);
}

}  // namespace Engine
