#pragma once

// The garden's scene parts built in code for the game's tests: the beds view with a bed template,
// the plant list with a tree template per kind, the seed store with its panel and entry template,
// and a player trigger. A bed's dig target is a trigger on layer 2. Templates sit under an inactive holder, so they run
// no hook; their copies do.

#include "engine/animation/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "game/beds/PlantSlotsView.h"
#include "game/plants/PlantsManager.h"
#include "game/plants/TreePlant.h"
#include "game/store/InventoryView.h"
#include "game/store/ItemsManager.h"
#include "game/store/SeedStore.h"
#include "tests/game/GameFixture.h"

namespace GameTests {

struct Garden {
    Engine::Handle<Pomvale::PlantSlotsView> beds;
    Engine::Handle<Pomvale::PlantsManager> plants;
    Engine::Handle<Pomvale::SeedStore> store;
    Engine::Handle<Pomvale::Inventory> inventory;
    Engine::Handle<Pomvale::InventoryView> panel;
    Engine::Handle<Engine::Animator> seller;
    Engine::Handle<Engine::SphereCollider> player;  // tagged GardenTags::player

    [[nodiscard]] Pomvale::PlantSlot& Bed(std::size_t index) const { return *beds->slots.at(index); }
    // The tree planted in that bed (its first child with a TreePlant).
    [[nodiscard]] Pomvale::TreePlant& Tree(std::size_t index) const;
    // The panel entry of a seed kind.
    [[nodiscard]] Pomvale::SeedStoreItemUI& Entry(Pomvale::InventoryItemType kind) const;
};

// Builds the scene parts (the fixture's scene and root must exist); the views start at the next frame.
Garden MakeGarden();

// The bed's water filled once up to its capacity, as landing water does: one unit at a time.
void FillWater(Pomvale::PlantSlot& bed);

}  // namespace GameTests
