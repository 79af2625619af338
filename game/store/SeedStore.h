#pragma once

// The seed store in the garden: while the player character stands in its trigger, the seed panel
// is shown, and pressing an entry the player can afford buys that seed: the seller dances, the
// kind's purchase level rises, the seed goes into the newest bed and a new empty bed is laid out,
// the phone vibrates and the price is paid. A new world (the developer panel's reset) brings every
// entry to the new world's purchase level.

#include "engine/animation/Animator.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerCharacter.h"
#include "game/store/Inventory.h"
#include "game/store/InventoryView.h"

namespace Pomvale {

class SeedStore final : public Engine::Component {
public:
    Engine::Handle<Inventory> inventory;
    Engine::Handle<InventoryView> inventoryView;
    Engine::Handle<Engine::Animator> sellerAnim;
    // The player character standing in the store (its collider is tagged GardenTags::player); none
    // when nobody is there.
    Engine::Handle<PlayerCharacter> targetPlayer;

    // Fills the inventory from the stock records, hides the panel at once and listens for
    // purchases, stock changes and new worlds.
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // Nothing without a player in the store or without enough money.
    void Purchase(InventoryItem& item);

private:
    // Brings every item's count up to its kind's purchase level.
    void SyncCounts();
    // Sets every item's count to its kind's purchase level, also a lower one; each entry shows
    // its price and whether the money covers it again.
    void SetCounts();

    Engine::Connection storeSubscription;
    Engine::Connection worldListener;
    Engine::Connection itemSelected;
};

}  // namespace Pomvale
