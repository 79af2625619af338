/*
 * Plays short vibrations through the runtime's plugin, behind two gates: whether the platform can
 * vibrate and whether the player has left vibration on. Vibrate asks on(), which asks available()
 * first, and then expresses the strength in the platform's own terms: a duration on Android, an
 * impact style on the iPhone. No state is held here, so settings and the preference are consulted
 * anew on every call.
 */
#include "services/share/Haptic.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "foundation/PrefsUtils.h"

namespace HalvernTools {
namespace {

const char* BoolText(bool value) noexcept { return value ? "True" : "False"; }

}  // namespace

const char* HapticTypeName(HapticType type) noexcept {
    switch (type) {
        case HapticType::Light: return "Light";
        case HapticType::Medium: return "Medium";
        case HapticType::Heavy: return "Heavy";
    }
    // Reached only by a value cast from a number outside the enum; it counts as Medium here and in
    // both conversions below.
    return "Medium";
}

bool Haptic::available() {
    // Checked before the platform switch, so in the editor the setting alone decides and the
    // plugin is not asked.
    if (Engine::Application::isEditor()) return HapticSettings::instance().availableInEditor;
    const Engine::IVibration& vibration = Engine::Runtime::Current().vibration();
    switch (Engine::Application::platform()) {
        case Engine::RuntimePlatform::Android: return vibration.HasVibrator();
        case Engine::RuntimePlatform::IPhonePlayer: return vibration.IsHapticsSupported();
        default: return false;
    }
}

// Without vibration the preference is not even read, so this stays false after SetOn(true).
bool Haptic::on() { return available() && PrefsUtils::GetBool(prefsKey, true); }

void Haptic::SetOn(bool value) { PrefsUtils::SetBool(prefsKey, value); }

void Haptic::Vibrate() { Vibrate(HapticSettings::instance().defaultType); }

void Haptic::Vibrate(HapticType type) {
    Engine::IVibration& vibration = Engine::Runtime::Current().vibration();
    // Comes before the on() test so that suppressed requests are logged too, with the reason
    // visible in the two flags.
    if (HapticSettings::instance().log) {
        Engine::Log::Write(Engine::LogType::Info, std::string("Haptic.Vibrate(") + HapticTypeName(type) +
                                                      ") called (enabled=" + BoolText(on()) + "). Is haptic enabled: " +
                                                      BoolText(vibration.supportsVibration()));
    }
    if (!on()) return;
    switch (Engine::Application::platform()) {
        case Engine::RuntimePlatform::Android: vibration.Vibrate(GetAndroidMS(type), -1, false); break;
        case Engine::RuntimePlatform::IPhonePlayer: vibration.ImpactOccurred(HapticTypeUtils::ToIOSType(type)); break;
        // Reached when the editor setting makes on() true but the platform is neither of these
        // two; nothing vibrates then.
        default: break;
    }
}

std::int64_t Haptic::GetAndroidMS(HapticType type) noexcept {
    switch (type) {
        case HapticType::Light: return 40;
        case HapticType::Medium: return 50;
        case HapticType::Heavy: return 60;
    }
    return 50;
}

namespace HapticTypeUtils {

Engine::ImpactStyle ToIOSType(HapticType type) noexcept {
    switch (type) {
        case HapticType::Light: return Engine::ImpactStyle::Light;
        case HapticType::Medium: return Engine::ImpactStyle::Medium;
        case HapticType::Heavy: return Engine::ImpactStyle::Heavy;
    }
    return Engine::ImpactStyle::Medium;
}

}  // namespace HapticTypeUtils

}  // namespace HalvernTools
