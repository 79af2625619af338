#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/platform/Application.h"

namespace Engine {

int QualitySettings::vSyncCount() { return Runtime::Current().application().vSyncCount; }

void QualitySettings::SetVSyncCount(int value) {
    Runtime::Current().application().vSyncCount = std::clamp(value, 0, maxVSyncCount);
}

}  // namespace Engine
