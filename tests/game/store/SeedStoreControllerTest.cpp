/*
 * Checks the stock of seeds kept for one game root: counts raised by kind or by entity, the
 * announcement of each change, and what a restart brings back. One game runs through the whole
 * test, so later counts build on the earlier ones.
 */
#include "game/store/SeedStoreController.h"

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

using Pomvale::InventoryItemType;

TEST(SeedStoreController, CountsGrowByKindAndEveryChangeIsAnnounced) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    auto& store = *root.Get<Pomvale::SeedStoreController>();
    int modified = 0;
    store.Modified.AddListener([&modified] { ++modified; });
    store.AddCount(InventoryItemType::LemonSeed, 2);
    store.AddCount(store.GetEntity(InventoryItemType::CherrySeed), 1);
    store.AddCount(InventoryItemType::Default, 5);   // no record: nothing, not announced
    EXPECT_EQ(modified, 2);
    // A new game holds one seed of each kind, so apple stays at 1, lemon is 1 + 2 and cherry 1 +
    // 1.
    EXPECT_EQ(store.GetCount(InventoryItemType::AppleSeed), 1);
    EXPECT_EQ(store.GetCount(InventoryItemType::LemonSeed), 3);
    EXPECT_EQ(store.GetCount(InventoryItemType::CherrySeed), 2);
    EXPECT_EQ(store.GetCount(InventoryItemType::Default), 0);
    store.AddCount(InventoryItemType::AppleSeed, 2147483647);   // saturates at the int range
    EXPECT_EQ(store.GetCount(InventoryItemType::AppleSeed), 2147483647);

    // The old reference belongs to the run before the restart, so the counts are read through a
    // new root's controller.
    game.Restart();
    auto& reloaded = *game.MakeRoot().Get<Pomvale::SeedStoreController>();
    EXPECT_EQ(reloaded.GetCount(InventoryItemType::LemonSeed), 3);
    const auto items = reloaded.GetStoreItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(reloaded.GetItemType(items[0]), InventoryItemType::AppleSeed);
    EXPECT_EQ(reloaded.GetItemType(items[1]), InventoryItemType::LemonSeed);
    EXPECT_EQ(reloaded.GetItemType(items[2]), InventoryItemType::CherrySeed);
}

}  // namespace
}  // namespace GameTests
