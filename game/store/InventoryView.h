#pragma once

// The seed panel: one entry per inventory item, made from the entry template when the item is
// added. Showing pops the panel in (to 1.2, then 1); hiding pops it out (to 1.2, then 0) and then
// switches it off, or does so at once. Showing a shown panel or hiding a hidden one does nothing; a
// new pop restarts from the current scale. While shown, the panel stays centred horizontally on
// the screen of the active camera.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ScaleTween.h"
#include "game/store/Inventory.h"
#include "game/store/InventoryItemUI.h"

namespace Pomvale {

class InventoryView final : public Engine::Component {
public:
    Engine::Handle<Inventory> inventory;
    Engine::Handle<Engine::Transform> scaleParent;
    Engine::Handle<InventoryItemUI> template_;   // the scene field "template"
    Engine::Handle<Engine::Transform> itemsParent;
    std::vector<Engine::Handle<InventoryItemUI>> items;
    bool Shown = true;

    void Show();
    void Hide(bool instant);

    // Makes an entry for every item the inventory adds.
    void Awake() override;
    void Update() override;

private:
    void AddEntry(InventoryItem& item);
    ScaleTween scaleTween;
    Engine::Connection itemAdded;
};

}  // namespace Pomvale
