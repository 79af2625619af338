/*
 * Goes through the touch list once: the mouse wins wherever it stands in the list, while finger 0
 * is held back until the scan ends.
 */
#include "kit/input/ActivePointer.h"

#include "services/input/TouchesManager.h"

namespace HcUtils {

std::shared_ptr<HalvernTools::Touch> ActivePointer() {
    const auto& touches = HalvernTools::TouchesManager::instance().touches;
    std::shared_ptr<HalvernTools::Touch> firstFinger;
    for (const auto& touch : touches) {
        if (touch == nullptr) continue;
        if (touch->id == -1) return touch;
        if (touch->id == 0 && firstFinger == nullptr) firstFinger = touch;
    }
    return firstFinger;
}

}  // namespace HcUtils
