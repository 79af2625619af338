/*
 * Connects the stock records, the inventory, the panel and the player's money. Start copies the
 * records into the inventory, and the trigger methods show or hide the panel and remember who may
 * buy. A selected item reaches Purchase, which raises the stock count; the controller's Modified
 * event then leads back to SyncCounts, which lifts the inventory's count. The stock records lead
 * and the inventory follows them.
 */
#include "game/store/SeedStore.h"

#include "ECSGame/Controller.h"
#include "engine/base/Log.h"
#include "game/GardenTags.h"
#include "game/PomvaleRoot.h"
#include "game/beds/PlantSlotsView.h"
#include "game/store/ItemsManager.h"
#include "game/store/SeedStoreController.h"
#include "services/share/Haptic.h"

namespace Pomvale {

namespace {

using HalvernTools::ECSGame::Controller;

}  // namespace

void SeedStore::Start() {
    auto* store = Controller::Get<SeedStoreController>();
    Inventory* listed = inventory.Get();
    if (store == nullptr || listed == nullptr) {
        Engine::Log::Error("SeedStore: it needs the seed store controller and an inventory");
        return;
    }
    storeSubscription = store->Modified.Connect(this, &SeedStore::SyncCounts);
    for (Engine::Entity record : store->GetStoreItems())
        listed->AddItems(store->GetItemType(record), store->GetCount(record));
    // The panel's Shown flag starts as true, so Hide does not return early here.
    if (InventoryView* panel = inventoryView.Get()) panel->Hide(true);
    itemSelected = listed->ItemSelected.Connect(this, &SeedStore::Purchase);
    if (PomvaleRoot* root = PomvaleRoot::instance())
        worldListener = root->onWorldInited.Connect(this, &SeedStore::SetCounts);
}

void SeedStore::OnDestroy() {
    worldListener.Reset();
    storeSubscription.Reset();
}

void SeedStore::SyncCounts() {
    auto* store = Controller::Get<SeedStoreController>();
    Inventory* listed = inventory.Get();
    if (store == nullptr || listed == nullptr) return;
    // A copy: AddItems may append to the list while it is walked.
    const auto items = listed->items;
    for (const auto& item : items) {
        // With 3 in the record and 2 in the item, one is added. A negative difference is skipped
        // here; lowering a count is left to SetCounts.
        const int missing = store->GetCount(item->itemType) - item->Count();
        if (missing > 0) listed->AddItems(item->itemType, missing);
    }
}

void SeedStore::SetCounts() {
    auto* store = Controller::Get<SeedStoreController>();
    Inventory* listed = inventory.Get();
    if (store == nullptr || listed == nullptr) return;
    for (const auto& item : listed->items) {
        // A kind without a record would read as count 0, so it is left out instead of being
        // overwritten.
        if (!store->GetEntity(item->itemType).IsNull()) item->SetCount(store->GetCount(item->itemType));
    }
}

void SeedStore::OnTriggerEnter(Engine::Collider& other) {
    if (!other.gameObject().CompareTag(GardenTags::player)) return;
    if (InventoryView* panel = inventoryView.Get()) panel->Show();
    targetPlayer = other.GetComponentInParent<PlayerCharacter>();
}

void SeedStore::OnTriggerExit(Engine::Collider& other) {
    if (!other.gameObject().CompareTag(GardenTags::player)) return;
    if (InventoryView* panel = inventoryView.Get()) panel->Hide(false);
    // The panel takes a moment to shrink; a click in that time finds no player in Purchase and
    // buys nothing.
    targetPlayer = nullptr;
}

void SeedStore::Purchase(InventoryItem& item) {
    PlayerCharacter* player = targetPlayer.Get();
    if (player == nullptr) return;
    auto* store = Controller::Get<SeedStoreController>();
    if (store == nullptr) return;
    const InventoryItemType kind = item.itemType;
    // Only the three seeds are sold: an item of any other kind would lay out a bed for nothing.
    if (store->GetEntity(kind).IsNull()) return;
    // Read before AddCount raises the level, or the buyer would pay for the next one: with base
    // price 20 and factor 1.5, the first purchase costs 20, not 30.
    const int price = ItemsManager::GetPrice(kind, store->GetCount(kind));
    const double balance = player->Money();
    if (balance < price) return;
    // Without a bed to plant into the seed would be paid for and lost: nothing is sold then.
    PlantSlotsView* beds = PlantSlotsView::instance();
    if (beds == nullptr || beds->GetLastSlot() == nullptr) {
        Engine::Log::Error("SeedStore: there is no bed to plant into; nothing is sold");
        return;
    }
    if (Engine::Animator* seller = sellerAnim.Get()) seller->SetTrigger("Dance");
    // From here on the purchase goes through: the checks that can refuse it lie above, so a
    // refusal leaves level, beds and money untouched.
    store->AddCount(store->GetEntity(kind), 1);
    beds->PlantSeed(kind);
    HalvernTools::Haptic::Vibrate(HalvernTools::HapticType::Medium);
    player->SetMoney(balance - price);
}

}  // namespace Pomvale
