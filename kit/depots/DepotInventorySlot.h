#pragma once

// One kind's count in an inventory depot (InventoryDepot::list). A plain value, saved with its
// depot's scene fields.

#include "kit/resources/ResourceType.h"

namespace HcUtils {

class DepotInventorySlot final {
public:
    ResourceType type = ResourceType::Default;
    int _count = 0;

    [[nodiscard]] int Count() const noexcept { return _count; }
    void SetCount(int value) noexcept { _count = value; }
    [[nodiscard]] ResourceType Type() const noexcept { return type; }
    [[nodiscard]] bool IsEmpty() const noexcept { return _count == 0; }

    // - AddItems(kind, n): the slot becomes of that kind and counts n more.
    // - AddItems(n): n more.
    // - RemoveItems(n): the count moves towards 0 by n and stops there.
    void AddItems(ResourceType kind, int n) noexcept;
    void AddItems(int n) noexcept { _count += n; }
    void RemoveItems(int n) noexcept;
};

}  // namespace HcUtils
