#pragma once

// The desktop has neither a vibrator nor a haptic engine: both forms report none, and a request
// logs one warning ("Vibration: not available on this backend") the first time and does nothing.

#include "engine/platform/devices/IVibration.h"

namespace Engine {

class DesktopVibration final : public IVibration {
public:
    [[nodiscard]] bool HasVibrator() const override { return false; }
    void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) override;
    [[nodiscard]] bool IsHapticsSupported() const override { return false; }
    void ImpactOccurred(ImpactStyle style) override;
    [[nodiscard]] bool supportsVibration() const override { return false; }

private:
    void WarnOnce();
    bool warned = false;
};

}  // namespace Engine
