#pragma once

// The entries of the seed panel. InventoryItemUI shows an item's icon and description and selects
// the item when its button is clicked. SeedStoreItemUI adds the price at the item's purchase level
// and the fruit the seed grows, and is pressable only while the player's money covers the price;
// SeedPlantItemView adds only the fruit.

#include <memory>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/store/Inventory.h"

namespace Pomvale {

class InventoryItemUI : public Engine::Component {
public:
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::Label> text;
    Engine::Handle<Engine::Button> button;

    // The item shown; nullptr before Init or once the item is gone.
    [[nodiscard]] InventoryItem* Item() const { return item.lock().get(); }

    // Shows the item's info and follows its changes.
    virtual void Init(const std::shared_ptr<InventoryItem>& shown);
    virtual void Item_Modified(InventoryItem& /*changed*/) {}
    // Selects the item when there is one.
    virtual void OnItemSelected();

    // The button's click selects the item.
    void Awake() override;

private:
    std::weak_ptr<InventoryItem> item;
    Engine::Connection clicked;
    Engine::Connection itemModified;
};

class SeedStoreItemUI final : public InventoryItemUI {
public:
    Engine::Handle<Engine::Label> priceTxt;
    Engine::Handle<Engine::Image> fruitImg;
    float _price = 0.0f;

    void Init(const std::shared_ptr<InventoryItem>& shown) override;
    // The price at the kind's purchase level, in the money format without the dollar sign ("20",
    // "10.24K").
    void Item_Modified(InventoryItem& changed) override;

    // Also follows every change of the money, and every change of a balance config (the price
    // comes from one), so the price shown is the price a purchase charges.
    void Awake() override;
    void OnDestroy() override;

private:
    // Pressable exactly when money >= the price.
    void UpdateInteractable(int money);
    Engine::Connection moneySubscription;
    Engine::Connection configSubscription;
};

class SeedPlantItemView final : public InventoryItemUI {
public:
    Engine::Handle<Engine::Image> fruitImg;

    void Init(const std::shared_ptr<InventoryItem>& shown) override;
};

}  // namespace Pomvale
