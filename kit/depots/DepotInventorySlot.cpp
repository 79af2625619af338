/*
 * Raises a kind's count, or moves it back towards zero without crossing it.
 */
#include "kit/depots/DepotInventorySlot.h"

#include <algorithm>

namespace HcUtils {

void DepotInventorySlot::AddItems(ResourceType kind, int n) noexcept {
    type = kind;
    AddItems(n);
}

void DepotInventorySlot::RemoveItems(int n) noexcept {
    if (_count > 0) {
        _count = std::max(0, _count - n);
    } else if (_count < 0) {
        // From -3, removing 2 gives -1 and removing 5 gives 0.
        _count = std::min(0, _count + n);
    }
}

}  // namespace HcUtils
