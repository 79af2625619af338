#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/platform/PlatformState.h"
#include "engine/platform/Application.h"

namespace Engine {

int QualitySettings::vSyncCount() { return PlatformState::Current().application->vSyncCount; }

void QualitySettings::SetVSyncCount(int value) {
    PlatformState::Current().application->vSyncCount = std::clamp(value, 0, maxVSyncCount);
}

}  // namespace Engine
