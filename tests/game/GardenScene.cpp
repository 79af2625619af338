/*
 * Builds the garden out of plain objects: small helpers make the bed, tree and store entry
 * templates, and MakeGarden hangs them under one holder and wires them into the views that use
 * them. The returned Garden holds handles to those views, through which its lookups find the
 * copies made while the game runs. Tree and Entry throw when there is no match, so a test stops
 * with a message instead of using a null pointer. MakeGarden only wires things up; frames must be
 * stepped before beds and entries can be looked up.
 */
#include "tests/game/GardenScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/GardenTags.h"
#include "game/beds/DrynessIndicator.h"
#include "kit/depots/PlantWaterDepot.h"
#include "kit/depots/TreeDepot.h"

namespace GameTests {
namespace {

using Engine::GameObject;
using HcUtils::ResourceType;
using Pomvale::InventoryItemType;
using Pomvale::PlantType;

GameObject& Child(const std::string& name, GameObject& parent) { return GameObject::Create(name, &parent.transform()); }

Pomvale::PlantSlot& MakeBedTemplate(GameObject& holder) {
    GameObject& object = Child("Bed", holder);
    Pomvale::PlantSlot& bed = object.AddComponent<Pomvale::PlantSlot>();
    // The order of the names fixes the positions in phaseTiles: EmptyTile is 0 and GrownTile is 3.
    for (const char* tile : {"EmptyTile", "InactiveTile", "ActiveTile", "GrownTile"}) {
        bed.phaseTiles.emplace_back(&Child(tile, object));
    }
    GameObject& waterObject = Child("Water", object);
    // The tag goes on the water child, which carries the trigger, and not on the bed object above
    // it.
    waterObject.SetTag(Pomvale::GardenTags::plantSlot);
    auto& water = waterObject.AddComponent<HcUtils::PlantWaterDepot>();
    water.type = ResourceType::Water;
    // The bed template starts dry with a capacity of ten units.
    water._amount = 0;
    water._capacity = 10;
    water.waterTarget = &waterObject.transform();
    auto& collider = waterObject.AddComponent<Engine::SphereCollider>();
    collider.isTrigger = true;
    bed.waterDepot = &water;
    bed.waterDepotCollider = &collider;
    GameObject& indicatorObject = Child("Dryness", object);
    auto& indicator = indicatorObject.AddComponent<Pomvale::DrynessIndicator>();
    indicator.animator = &indicatorObject.AddComponent<Engine::Animator>();
    bed.drynessIndicator = &indicator;
    GameObject& dig = Child("DigTarget", object);
    dig.SetTag(Pomvale::GardenTags::digTarget);
    // Off the default layer, which tests use as the depot mask: the player's scan never sees it.
    dig.SetLayer(2);
    auto& touch = dig.AddComponent<Engine::SphereCollider>();
    touch.isTrigger = true;
    touch.radius = 0.4f;
    bed.digTarget = &dig;
    return bed;
}

GameObject& MakeTreeTemplate(GameObject& holder, ResourceType fruit) {
    GameObject& object = Child(HcUtils::ResourceTypeName(fruit) + "Tree", holder);
    Pomvale::TreePlant& tree = object.AddComponent<Pomvale::TreePlant>();
    // Levels are appended in counting order, so growLevels[2] is the child named Level2.
    for (int level = 0; level < 4; ++level)
        tree.growLevels.emplace_back(&Child("Level" + std::to_string(level), object));
    tree.levelupParticles = &Child("Particles", object);
    tree.levelupParticles->SetActive(false);
    GameObject& depotObject = Child("Fruit", object);
    depotObject.SetTag(Pomvale::GardenTags::treeDepot);
    auto& depot = depotObject.AddComponent<HcUtils::TreeDepot>();
    depot.resourceType = fruit;
    // The fruit depot starts empty and locked, and its collider is disabled below, so a new tree
    // has nothing to collect.
    depot._amount = 0;
    depot._capacity = 15;
    depot._locked = true;
    GameObject& points = Child("Points", object);
    // The points form a column at heights 1, 2, 3 and 4. There are four of them against a capacity
    // of 15, so units and points do not pair one to one.
    for (int i = 0; i < 4; ++i)
        Child("Point" + std::to_string(i), points)
            .transform()
            .SetLocalPosition({0.0f, 1.0f + static_cast<float>(i), 0.0f});
    depot.positionsTransform = &points.transform();
    auto& collider = depotObject.AddComponent<Engine::SphereCollider>();
    collider.SetEnabled(false);
    depot.collider = &collider;
    tree.depotBehaviour = &depot;
    return object;
}

Pomvale::SeedStoreItemUI& MakeEntryTemplate(GameObject& holder) {
    GameObject& object = Child("Entry", holder);
    auto& entry = object.AddComponent<Pomvale::SeedStoreItemUI>();
    // The button sits on the entry object itself, while the texts and images each get a child of
    // their own.
    entry.button = &object.AddComponent<Engine::Button>();
    entry.text = &Child("Description", object).AddComponent<Engine::Label>();
    entry.priceTxt = &Child("Price", object).AddComponent<Engine::Label>();
    entry.image = &Child("Icon", object).AddComponent<Engine::Image>();
    entry.fruitImg = &Child("Fruit", object).AddComponent<Engine::Image>();
    return entry;
}

}  // namespace

Pomvale::TreePlant& Garden::Tree(std::size_t index) const {
    // The search starts at the bed's object and goes down through its children, so it finds a tree
    // only once one has been planted there.
    Pomvale::TreePlant* tree = Bed(index).gameObject().GetComponentInChildren<Pomvale::TreePlant>();
    if (tree == nullptr) throw std::runtime_error("no tree in bed " + std::to_string(index));
    return *tree;
}

Pomvale::SeedStoreItemUI& Garden::Entry(InventoryItemType kind) const {
    for (const auto& entry : panel->items) {
        // Empty handles and entries without an item are passed over; the first entry of the wanted
        // kind wins.
        if (entry && entry->Item() != nullptr && entry->Item()->itemType == kind) {
            // The cast is to a reference, so an entry of another class throws std::bad_cast rather
            // than giving null.
            return dynamic_cast<Pomvale::SeedStoreItemUI&>(*entry);
        }
    }
    throw std::runtime_error("no entry of kind " + std::to_string(static_cast<int>(kind)));
}

Garden MakeGarden() {
    Garden garden;
    GameObject& holder = GameObject::Create("GardenTemplates");
    // Switched off before any template is built under it, so that no template component is added
    // to an active object.
    holder.SetActive(false);

    GameObject& plantsObject = GameObject::Create("Plants");
    auto& plants = plantsObject.AddComponent<Pomvale::PlantsManager>();
    // The default kind is listed with an empty template, so it has an entry but no tree to copy.
    plants.plantInfos.push_back({PlantType::Default, {}});
    plants.plantInfos.push_back({PlantType::AppleTree, &MakeTreeTemplate(holder, ResourceType::Apple)});
    plants.plantInfos.push_back({PlantType::LemonTree, &MakeTreeTemplate(holder, ResourceType::Lemon)});
    plants.plantInfos.push_back({PlantType::CherryTree, &MakeTreeTemplate(holder, ResourceType::Cherry)});
    garden.plants = &plants;

    GameObject& bedsObject = GameObject::Create("Beds");
    auto& beds = bedsObject.AddComponent<Pomvale::PlantSlotsView>();
    // The template can be set after the component is added because the view does not start until
    // the next frame.
    beds.slotTemplate = &MakeBedTemplate(holder);
    garden.beds = &beds;

    GameObject& itemsObject = GameObject::Create("Items");
    auto& items = itemsObject.AddComponent<Pomvale::ItemsManager>();
    // Makes one item for each kind from 0 to 3, with no second value and the names Seed 0 to Seed
    // 3.
    for (int kind = 0; kind <= 3; ++kind) {
        items.items.push_back({static_cast<InventoryItemType>(kind), {}, "Seed " + std::to_string(kind)});
    }

    GameObject& storeObject = GameObject::Create("Store");
    auto& inventory = storeObject.AddComponent<Pomvale::Inventory>();
    GameObject& panelObject = Child("Panel", storeObject);
    // The panel stays inactive while its view is wired and is switched on again once inventory,
    // parents and entry template are set. Activating it earlier would let the view run with empty
    // fields.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<Pomvale::InventoryView>();
    GameObject& scaled = Child("Scaled", panelObject);
    panel.inventory = &inventory;
    panel.scaleParent = &scaled.transform();
    panel.itemsParent = &Child("Entries", scaled).transform();
    panel.template_ = &MakeEntryTemplate(holder);
    panelObject.SetActive(true);
    auto& store = storeObject.AddComponent<Pomvale::SeedStore>();
    store.inventory = &inventory;
    store.inventoryView = &panel;
    garden.seller = &Child("Seller", storeObject).AddComponent<Engine::Animator>();
    // The store and the returned Garden refer to the same animator, so a test can look at the one
    // the store was given.
    store.sellerAnim = garden.seller;
    garden.store = &store;
    garden.inventory = &inventory;
    garden.panel = &panel;

    GameObject& playerObject = GameObject::Create("Player");
    playerObject.SetTag(Pomvale::GardenTags::player);
    garden.player = &playerObject.AddComponent<Engine::SphereCollider>();
    garden.player->isTrigger = true;
    // The Garden is returned by value but holds only handles; the objects belong to the scene and
    // end with its runtime.
    return garden;
}

// The bed must have its waterDepot set. The free space is read once, before the first unit: with 3
// of 10 units in, exactly 7 are added. Reading it again in the loop could keep the filling going
// after the bed empties the water.
void FillWater(Pomvale::PlantSlot& bed) {
    HcUtils::PlantWaterDepot& water = *bed.waterDepot;
    // One fill only: the bed may empty the water again when it fills.
    for (int missing = water.FreeSpace(); missing > 0; --missing) water.Add(ResourceType::Water);
}

}  // namespace GameTests
