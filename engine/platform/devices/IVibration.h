#pragma once

// Short vibrations, in the two forms the phones offer: on Android a vibrator that runs for a
// number of milliseconds at an amplitude, on iOS a haptic engine that plays a light, medium or
// heavy impact. Each form reports whether the device has it; the engine's own flag says whether
// the device supports vibration at all.

#include <cstdint>

namespace Engine {

enum class ImpactStyle { Light = 0, Medium = 1, Heavy = 2 };

class IVibration {
public:
    virtual ~IVibration() = default;

    // --- Android form ---
    [[nodiscard]] virtual bool HasVibrator() const = 0;
    // amplitude 1..255, or -1 for the platform's default; cancel stops a running vibration first.
    virtual void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) = 0;

    // --- iOS form ---
    [[nodiscard]] virtual bool IsHapticsSupported() const = 0;
    virtual void ImpactOccurred(ImpactStyle style) = 0;

    // The engine's flag that the device supports vibration.
    [[nodiscard]] virtual bool supportsVibration() const = 0;
};

[[nodiscard]] const char* ImpactStyleName(ImpactStyle style) noexcept;

}  // namespace Engine
