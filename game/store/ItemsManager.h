#pragma once

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "foundation/ComponentHasInstance.h"
#include "game/store/SeedStoreData.h"

namespace Pomvale {

// What the panel shows of one seed kind.
struct InventoryItemInfo {
    InventoryItemType type = InventoryItemType::Default;
    Engine::Handle<Engine::Sprite> icon;
    std::string description;
};

// The scene's seed kinds, indexed by kind value (entry 0 belongs to Default), and the seed prices.
class ItemsManager final : public HalvernTools::ComponentHasInstance<ItemsManager> {
public:
    std::vector<InventoryItemInfo> items;

    // The entry at index t; nullptr when the list has none there.
    [[nodiscard]] InventoryItemInfo* GetItemInfo(InventoryItemType t);
    // The price of a seed at a purchase level: the kind's factor to the power (level - 1), times its
    // base price, in single precision, truncated. A product beyond the int range is an error in the
    // log and gives 2147483647 (never a wrapped price); Default gives 0.
    [[nodiscard]] static int GetPrice(InventoryItemType t, int level);
};

}  // namespace Pomvale
