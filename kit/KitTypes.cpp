#include "kit/KitTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "kit/IValidatable.h"
#include "kit/depots/BaseDepot.h"
#include "kit/depots/CoinsDepot.h"
#include "kit/depots/DepotInventorySlot.h"
#include "kit/depots/DepotView.h"
#include "kit/depots/IDepot.h"
#include "kit/depots/InventoryDepot.h"
#include "kit/depots/ListDepot.h"
#include "kit/depots/PlantWaterDepot.h"
#include "kit/depots/ResourceSorter.h"
#include "kit/depots/SimpleDepot.h"
#include "kit/depots/SimpleDepotView.h"
#include "kit/depots/StackDepot.h"
#include "kit/depots/TreeDepot.h"
#include "kit/effects/KitEffectsTypes.h"
#include "kit/input/KitInputTypes.h"
#include "kit/resources/Apple.h"
#include "kit/resources/BaseResource.h"
#include "kit/resources/Cherry.h"
#include "kit/resources/Coin.h"
#include "kit/resources/FruitResource.h"
#include "kit/resources/IResource.h"
#include "kit/resources/Lemon.h"
#include "kit/resources/ResourceInfo.h"
#include "kit/resources/ResourceManager.h"
#include "kit/resources/ResourceType.h"
#include "kit/resources/Water.h"
#include "kit/scene/KitSceneTypes.h"

namespace HcUtils {

void RegisterKitTypes(Engine::TypeRegistry& registry) {
    RegisterKitEnums(registry);
    RegisterKitClasses(registry);
}

// Both halves belong to this folder's code module, whatever the program registers between them.
void RegisterKitEnums(Engine::TypeRegistry& registry) {
    const Engine::TypeRegistry::GroupScope group(registry, "HcUtils");
    registry.Enum<ResourceType>("HcUtils.ResourceType",
                                {{"Default", ResourceType::Default},
                                 {"Water", ResourceType::Water},
                                 {"Apple", ResourceType::Apple},
                                 {"Lemon", ResourceType::Lemon},
                                 {"Cherry", ResourceType::Cherry},
                                 {"Coin", ResourceType::Coin}});
}

void RegisterKitClasses(Engine::TypeRegistry& registry) {
    const Engine::TypeRegistry::GroupScope group(registry, "HcUtils");
    using Engine::Component;
    registry.Interface<IValidatable>("HcUtils.IValidatable");

    // Depots.
    registry.Interface<IDepot>("HcUtils.IDepot");
    registry.Class<BaseDepot, Component>("HcUtils.BaseDepot")
        .Implements<IDepot>()
        .Implements<IValidatable>()
        .Field("_amount", &BaseDepot::_amount)
        .Field("_capacity", &BaseDepot::_capacity)
        // A template may start locked (a tree's fruit depot opens only when the tree is grown).
        .Field("_locked", &BaseDepot::_locked);
    registry.Class<SimpleDepot, BaseDepot>("HcUtils.SimpleDepot").Field("type", &SimpleDepot::type);
    registry.Class<StackDepot, BaseDepot>("HcUtils.StackDepot")
        .Field("lastResPosition", &StackDepot::lastResPosition);
    registry.Class<TreeDepot, StackDepot>("HcUtils.TreeDepot")
        .Field("resourceType", &TreeDepot::resourceType)
        .Field("positionsTransform", &TreeDepot::positionsTransform)
        .Field("collider", &TreeDepot::collider)
        .Field("baseDeltaFi", &TreeDepot::baseDeltaFi)
        .Field("baseDeltaTetha", &TreeDepot::baseDeltaTetha)
        .Field("fi", &TreeDepot::fi)
        .Field("theta", &TreeDepot::theta)
        .Field("radius", &TreeDepot::radius);
    registry.Class<ListDepot, BaseDepot>("HcUtils.ListDepot")
        .Field("lastResPosition", &ListDepot::lastResPosition);
    registry.Struct<DepotInventorySlot>("HcUtils.DepotInventorySlot")
        .Field("type", &DepotInventorySlot::type)
        .Field("_count", &DepotInventorySlot::_count);
    registry.Class<InventoryDepot, BaseDepot>("HcUtils.InventoryDepot")
        .Field("list", &InventoryDepot::list);
    registry.Class<CoinsDepot, SimpleDepot>("HcUtils.CoinsDepot");
    registry.Class<PlantWaterDepot, SimpleDepot>("HcUtils.PlantWaterDepot")
        .Field("waterTarget", &PlantWaterDepot::waterTarget)
        .Field("rawAmount", &PlantWaterDepot::rawAmount);
    registry.Class<ResourceSorter, Component>("HcUtils.ResourceSorter")
        .Field("targetDepots", &ResourceSorter::targetDepots);
    // Depot views; the generic view in between is not a scene type of its own.
    registry.Class<DepotView, Component>("HcUtils.DepotView")
        .Field("canvas", &DepotView::canvas)
        .Field("rotationParent", &DepotView::rotationParent)
        .Field("icon", &DepotView::icon);
    registry.Class<SimpleDepotView, DepotView>("HcUtils.SimpleDepotView")
        .Field<Engine::Handle<SimpleDepot>>("depot", &SimpleDepotView::depot)
        .Field("text", &SimpleDepotView::text)
        .Field("progressImage", &SimpleDepotView::progressImage);

    // Resource units and their registry.
    registry.Interface<IResource>("HcUtils.IResource");
    registry.Class<BaseResource, Component>("HcUtils.BaseResource")
        .Implements<IResource>()
        .Field("_gravity", &BaseResource::_gravity)
        .Field("_minDistance", &BaseResource::_minDistance);
    registry.Class<Water, BaseResource>("HcUtils.Water");
    registry.Class<Coin, BaseResource>("HcUtils.Coin");
    registry.Class<FruitResource, BaseResource>("HcUtils.FruitResource")
        .Field("rigidbody", &FruitResource::rigidbody)
        .Field("collider", &FruitResource::collider);
    registry.Class<Apple, FruitResource>("HcUtils.Apple");
    registry.Class<Lemon, FruitResource>("HcUtils.Lemon");
    registry.Class<Cherry, FruitResource>("HcUtils.Cherry");
    registry.Struct<ResourceInfo>("HcUtils.ResourceInfo")
        .Field("type", &ResourceInfo::type)
        .Field("template", &ResourceInfo::unitTemplate)
        .Field("icon", &ResourceInfo::icon);
    registry.Class<ResourceManager, Component>("HcUtils.ResourceManager")
        .Field("infos", &ResourceManager::infos);
    RegisterKitEffectsTypes(registry);
    RegisterKitInputTypes(registry);
    RegisterKitSceneTypes(registry);
}

}  // namespace HcUtils
