/*
 * Reads and writes the vertical sync count kept in the application state, clamping on write: 7 is
 * stored as 4, -1 as 0.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformState.h"

namespace Engine {

int QualitySettings::vSyncCount() { return PlatformState::Current().application->vSyncCount; }

void QualitySettings::SetVSyncCount(int value) {
    PlatformState::Current().application->vSyncCount = std::clamp(value, 0, maxVSyncCount);
}

}  // namespace Engine
