/*
 * Binds one inventory item to the widgets of a panel entry and keeps the price and the button's
 * state current. Init stores the item, subscribes to its changes and fills in what does not
 * change; the store entry then runs Item_Modified once itself, so a price is there before the
 * first change. Item changes and balance changes both go through Item_Modified, which sets _price
 * and then passes the current money to UpdateInteractable. A money change goes straight to
 * UpdateInteractable and is compared with the _price left by the last run.
 */
#include "game/store/InventoryItemUI.h"

#include "ECSGame/Controller.h"
#include "foundation/BalanceSettings.h"
#include "foundation/UtilsFormat.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/store/ItemsManager.h"
#include "game/store/SeedStoreController.h"
#include "kit/resources/ResourceManager.h"

namespace Pomvale {

namespace {

using HalvernTools::ECSGame::Controller;

// The icon of the fruit the seed grows.
void ShowFruit(Engine::Image* shownIn, InventoryItemType seed) {
    if (shownIn == nullptr) return;
    HcUtils::ResourceManager* registry = HcUtils::ResourceManager::instance();
    const HcUtils::ResourceInfo* fruit = registry == nullptr ? nullptr : registry->GetResourceInfo(seed);
    if (fruit != nullptr) shownIn->sprite = fruit->icon;
}

}  // namespace

void InventoryItemUI::Awake() {
    Engine::Button* pressed = button.Get();
    if (pressed == nullptr) return;
    clicked = pressed->onClick.Connect(this, &InventoryItemUI::OnItemSelected);
}

void InventoryItemUI::Init(const std::shared_ptr<InventoryItem>& shown) {
    // Stored before the null check, so Init(nullptr) clears the item and a later click selects
    // nothing.
    item = shown;
    if (shown == nullptr) return;
    // Item_Modified is virtual, so a call through this member pointer reaches the override of the
    // derived entry.
    itemModified = shown->Modified.Connect(this, &InventoryItemUI::Item_Modified);
    ItemsManager* manager = ItemsManager::instance();
    const InventoryItemInfo* info = manager == nullptr ? nullptr : manager->GetItemInfo(shown->itemType);
    if (info == nullptr) return;
    if (Engine::Image* icon = image.Get()) icon->sprite = info->icon;
    if (Engine::Label* description = text.Get()) description->text = info->description;
}

void InventoryItemUI::OnItemSelected() {
    if (InventoryItem* selected = Item()) selected->Select();
}

void SeedStoreItemUI::Awake() {
    InventoryItemUI::Awake();
    configSubscription = HalvernTools::BalanceSettingsBase::ValuesChanged().Connect(this, [](SeedStoreItemUI& entry) {
        // A balance change can arrive before Init or after the item has gone; Item() is then
        // nullptr and the price stays as it is.
        if (InventoryItem* shown = entry.Item()) entry.Item_Modified(*shown);
    });
    // Comes after the balance subscription, so an entry without a money controller still follows
    // the config.
    auto* money = Controller::Get<PomvaleMoneyController>();
    if (money == nullptr) return;
    moneySubscription = money->AmountChanged.Connect(this, &SeedStoreItemUI::UpdateInteractable);
}

void SeedStoreItemUI::OnDestroy() {
    configSubscription.Reset();
    moneySubscription.Reset();
}

void SeedStoreItemUI::Init(const std::shared_ptr<InventoryItem>& shown) {
    InventoryItemUI::Init(shown);
    if (shown == nullptr) return;
    Item_Modified(*shown);
    ShowFruit(fruitImg.Get(), shown->itemType);
}

void SeedStoreItemUI::Item_Modified(InventoryItem& changed) {
    auto* store = Controller::Get<SeedStoreController>();
    const int level = store == nullptr ? changed.Count() : store->GetCount(changed.itemType);
    const int price = ItemsManager::GetPrice(changed.itemType, level);
    // Must be set before UpdateInteractable below, which reads it. The capped price 2147483647
    // rounds to 2147483648 as a float, so no int amount of money enables that button.
    _price = static_cast<float>(price);
    // In the money format ("9990", "10.24K", "2.147B"): all digits, or the exponent form, would not
    // fit the price's button on one line at a size one can read.
    if (Engine::Label* shownPrice = priceTxt.Get()) shownPrice->text = HalvernTools::Utils::ToShownMoney(price, false);
    const auto* money = Controller::Get<PomvaleMoneyController>();
    if (money != nullptr) UpdateInteractable(money->amount());
}

void SeedStoreItemUI::UpdateInteractable(int money) {
    if (Engine::Button* pressed = button.Get())
        pressed->interactable = static_cast<double>(money) >= static_cast<double>(_price);
}

void SeedPlantItemView::Init(const std::shared_ptr<InventoryItem>& shown) {
    InventoryItemUI::Init(shown);
    if (shown != nullptr) ShowFruit(fruitImg.Get(), shown->itemType);
}

}  // namespace Pomvale
