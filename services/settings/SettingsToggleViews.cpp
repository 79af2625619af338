/*
 * Backs two rows with state kept elsewhere: the Haptic preference and the engine's target frame
 * rate.
 */
#include "services/settings/SettingsToggleViews.h"

#include "engine/platform/Application.h"
#include "foundation/HVNGameRoot.h"
#include "services/share/Haptic.h"

namespace HalvernTools {

bool HapticSettingsView::value() const { return Haptic::on(); }

// Where vibration is unavailable the choice is still stored, though value() keeps reading off.
void HapticSettingsView::SetValue(bool newValue) { Haptic::SetOn(newValue); }

bool HighFPSSettingsView::value() const { return Engine::Application::targetFrameRate() == FrameRate::HighFPS; }

// From a target that is neither rate, value() is off, so a press selects HighFPS.
void HighFPSSettingsView::SetValue(bool newValue) {
    Engine::Application::SetTargetFrameRate(newValue ? FrameRate::HighFPS : FrameRate::LowFPS);
}

}  // namespace HalvernTools
