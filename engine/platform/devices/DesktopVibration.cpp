/*
 * Funnels both kinds of vibration request into one warning that each object logs at most once.
 */
#include "engine/platform/devices/DesktopVibration.h"

#include "engine/base/Log.h"

namespace Engine {

void DesktopVibration::Vibrate(std::int64_t /*milliseconds*/, int /*amplitude*/, bool /*cancel*/) { WarnOnce(); }

void DesktopVibration::ImpactOccurred(ImpactStyle /*style*/) { WarnOnce(); }

void DesktopVibration::WarnOnce() {
    if (warned) return;
    // The flag is per object and is not cleared, so a new instance warns again.
    warned = true;
    Log::Warning("Vibration: not available on this backend");
}

const char* ImpactStyleName(ImpactStyle style) noexcept {
    switch (style) {
        case ImpactStyle::Light: return "Light";
        case ImpactStyle::Medium: return "Medium";
        case ImpactStyle::Heavy: return "Heavy";
    }
    // Reached only by a value outside the enumerators, which then reads as Medium.
    return "Medium";
}

}  // namespace Engine
