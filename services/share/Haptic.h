#pragma once

// Short vibrations that the player can switch off. Whether vibration is available depends on the
// platform: in the editor a setting says so, on Android the device's vibrator, on the iPhone its
// haptic engine, elsewhere there is none. The player's switch is the preference "VibroOn" (1 or 0;
// missing means on). Vibrations go through the runtime's vibration plugin. Main thread only.

#include <cstdint>

#include "engine/platform/devices/IVibration.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

enum class HapticType { Light = 0, Medium = 1, Heavy = 2 };

[[nodiscard]] const char* HapticTypeName(HapticType type) noexcept;

class HapticSettings final : public SettingsScriptable<HapticSettings> {
public:
    bool availableInEditor = true;   // vibration counts as available in the editor
    bool log = false;                // log every vibration request
    HapticType defaultType = HapticType::Medium;
};

class Haptic final {
public:
    static constexpr const char* prefsKey = "VibroOn";

    [[nodiscard]] static bool available();
    // Available and switched on by the player.
    [[nodiscard]] static bool on();
    // Stores the player's switch, whether or not vibration is available.
    static void SetOn(bool value);

    // One vibration of the settings' default type.
    static void Vibrate();
    // Logs the request when the settings say so, then vibrates when on: on Android for
    // GetAndroidMS(type) milliseconds at the default amplitude, on the iPhone an impact of
    // HapticTypeUtils::ToIOSType(type).
    static void Vibrate(HapticType type);

    // Light 40, Medium 50, Heavy 60.
    [[nodiscard]] static std::int64_t GetAndroidMS(HapticType type) noexcept;
    [[nodiscard]] static bool SpecialCaseForOldIPhone(HapticType /*type*/) noexcept { return false; }
};

namespace HapticTypeUtils {
[[nodiscard]] Engine::ImpactStyle ToIOSType(HapticType type) noexcept;
}  // namespace HapticTypeUtils

}  // namespace HalvernTools
