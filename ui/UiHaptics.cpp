/*
 * Holds one callback for the whole process; a later SetVibrate replaces it, and an empty one
 * silences Vibrate.
 */
#include "ui/UiHaptics.h"

namespace HalvernTools {
namespace {

std::function<void()> vibrateOnce;

}  // namespace

void UiHaptics::SetVibrate(std::function<void()> vibrate) { vibrateOnce = std::move(vibrate); }

void UiHaptics::Vibrate() {
    if (vibrateOnce) vibrateOnce();
}

}  // namespace HalvernTools
