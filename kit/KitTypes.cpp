/*
 * Describes the kit's types to the engine's type registry under names that begin with "HcUtils.":
 * an enumeration, interfaces, component classes with their bases and fields, and plain structs.
 * The enumeration half runs before the class half, and a caller may run the two itself with other
 * registrations in between. The class half goes from depots through their views to resource units,
 * with kit bases ahead of the classes derived from them, and then passes the same registry on to
 * the effects, input and scene registrations.
 */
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

// Has no group scope of its own, since both halves open one; anything added directly here would be
// registered outside them.
void RegisterKitTypes(Engine::TypeRegistry& registry) {
    RegisterKitEnums(registry);
    RegisterKitClasses(registry);
}

// Both halves belong to this folder's code module, whatever the program registers between them.
void RegisterKitEnums(Engine::TypeRegistry& registry) {
    // Has to be a named local: an unnamed temporary would be destroyed at the end of this line,
    // before the registration below.
    const Engine::TypeRegistry::GroupScope group(registry, "HcUtils");
    // The names are paired with their enumerators by hand, so a value added to ResourceType needs
    // its own entry here.
    registry.Enum<ResourceType>("HcUtils.ResourceType", {{"Default", ResourceType::Default},
                                                         {"Water", ResourceType::Water},
                                                         {"Apple", ResourceType::Apple},
                                                         {"Lemon", ResourceType::Lemon},
                                                         {"Cherry", ResourceType::Cherry},
                                                         {"Coin", ResourceType::Coin}});
}

void RegisterKitClasses(Engine::TypeRegistry& registry) {
    // Opened again because the scope in RegisterKitEnums ended with that function.
    const Engine::TypeRegistry::GroupScope group(registry, "HcUtils");
    using Engine::Component;
    // Registered ahead of BaseDepot, which names it in Implements.
    registry.Interface<IValidatable>("HcUtils.IValidatable");

    // Depots.
    registry.Interface<IDepot>("HcUtils.IDepot");
    // The depot classes below reach this one through their base, so they list just the fields they
    // add and do not repeat the interfaces.
    registry.Class<BaseDepot, Component>("HcUtils.BaseDepot")
        .Implements<IDepot>()
        .Implements<IValidatable>()
        .Field(HT_MEMBER(BaseDepot, _amount))
        .Field(HT_MEMBER(BaseDepot, _capacity))
        // A template may start locked (a tree's fruit depot opens only when the tree is grown).
        .Field(HT_MEMBER(BaseDepot, _locked));
    registry.Class<SimpleDepot, BaseDepot>("HcUtils.SimpleDepot").Field(HT_MEMBER(SimpleDepot, type));
    registry.Class<StackDepot, BaseDepot>("HcUtils.StackDepot").Field(HT_MEMBER(StackDepot, lastResPosition));
    // The chain is TreeDepot, StackDepot, BaseDepot, so lastResPosition is already covered by
    // StackDepot and is not listed here.
    registry.Class<TreeDepot, StackDepot>("HcUtils.TreeDepot")
        .Field(HT_MEMBER(TreeDepot, resourceType))
        .Field(HT_MEMBER(TreeDepot, positionsTransform))
        .Field(HT_MEMBER(TreeDepot, collider))
        .Field(HT_MEMBER(TreeDepot, baseDeltaFi))
        .Field(HT_MEMBER(TreeDepot, baseDeltaTetha))
        .Field(HT_MEMBER(TreeDepot, fi))
        .Field(HT_MEMBER(TreeDepot, theta))
        .Field(HT_MEMBER(TreeDepot, radius));
    // Derives from BaseDepot directly, not from StackDepot, and therefore lists a lastResPosition
    // of its own.
    registry.Class<ListDepot, BaseDepot>("HcUtils.ListDepot").Field(HT_MEMBER(ListDepot, lastResPosition));
    // A plain struct with no component base, registered before InventoryDepot, which follows with
    // its list.
    registry.Struct<DepotInventorySlot>("HcUtils.DepotInventorySlot")
        .Field(HT_MEMBER(DepotInventorySlot, type))
        .Field(HT_MEMBER(DepotInventorySlot, _count));
    registry.Class<InventoryDepot, BaseDepot>("HcUtils.InventoryDepot").Field(HT_MEMBER(InventoryDepot, list));
    registry.Class<CoinsDepot, SimpleDepot>("HcUtils.CoinsDepot");
    registry.Class<PlantWaterDepot, SimpleDepot>("HcUtils.PlantWaterDepot")
        .Field(HT_MEMBER(PlantWaterDepot, waterTarget))
        .Field(HT_MEMBER(PlantWaterDepot, rawAmount));
    registry.Class<ResourceSorter, Component>("HcUtils.ResourceSorter").Field(HT_MEMBER(ResourceSorter, targetDepots));
    // Depot views; the generic view in between is not a scene type of its own.
    registry.Class<DepotView, Component>("HcUtils.DepotView")
        .Field(HT_MEMBER(DepotView, canvas))
        .Field(HT_MEMBER(DepotView, rotationParent))
        .Field(HT_MEMBER(DepotView, icon));
    // The name of the depot field is a literal here, so renaming the C++ member leaves the
    // registered name as it is.
    registry.Class<SimpleDepotView, DepotView>("HcUtils.SimpleDepotView")
        .Field<Engine::Handle<SimpleDepot>>("depot", &SimpleDepotView::depot)
        .Field(HT_MEMBER(SimpleDepotView, text))
        .Field(HT_MEMBER(SimpleDepotView, progressImage));

    // Resource units and their registry.
    registry.Interface<IResource>("HcUtils.IResource");
    registry.Class<BaseResource, Component>("HcUtils.BaseResource")
        .Implements<IResource>()
        .Field(HT_MEMBER(BaseResource, _gravity))
        .Field(HT_MEMBER(BaseResource, _minDistance));
    registry.Class<Water, BaseResource>("HcUtils.Water");
    registry.Class<Coin, BaseResource>("HcUtils.Coin");
    // Holds the physics fields for the three fruits below; Water and Coin derive from BaseResource
    // directly and do not have them.
    registry.Class<FruitResource, BaseResource>("HcUtils.FruitResource")
        .Field(HT_MEMBER(FruitResource, rigidbody))
        .Field(HT_MEMBER(FruitResource, collider));
    registry.Class<Apple, FruitResource>("HcUtils.Apple");
    registry.Class<Lemon, FruitResource>("HcUtils.Lemon");
    registry.Class<Cherry, FruitResource>("HcUtils.Cherry");
    // The second field needs its name as a string because "template" is a C++ keyword and the
    // member has to be called something else.
    registry.Struct<ResourceInfo>("HcUtils.ResourceInfo")
        .Field(HT_MEMBER(ResourceInfo, type))
        .Field("template", &ResourceInfo::unitTemplate)
        .Field(HT_MEMBER(ResourceInfo, icon));
    registry.Class<ResourceManager, Component>("HcUtils.ResourceManager").Field(HT_MEMBER(ResourceManager, infos));
    RegisterKitEffectsTypes(registry);
    RegisterKitInputTypes(registry);
    RegisterKitSceneTypes(registry);
}

}  // namespace HcUtils
