#include "kit/KitTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "kit/IValidatable.h"
#include "kit/depots/BaseDepot.h"
#include "kit/depots/IDepot.h"
#include "kit/input/KitInputTypes.h"
#include "kit/resources/BaseResource.h"
#include "kit/resources/Coin.h"
#include "kit/resources/IResource.h"
#include "kit/resources/ResourceInfo.h"
#include "kit/resources/ResourceManager.h"
#include "kit/resources/ResourceType.h"
#include "kit/resources/Water.h"
#include "kit/scene/KitSceneTypes.h"

namespace HcUtils {

void RegisterKitTypes(Engine::TypeRegistry& registry) {
    using Engine::Component;
    registry.Enum<ResourceType>("ResourceType", "HcUtils.ResourceType",
                                {{"Default", ResourceType::Default},
                                 {"Water", ResourceType::Water},
                                 {"Apple", ResourceType::Apple},
                                 {"Lemon", ResourceType::Lemon},
                                 {"Cherry", ResourceType::Cherry},
                                 {"Coin", ResourceType::Coin}});
    registry.Interface<IValidatable>("IValidatable", "HcUtils.IValidatable");

    // Depots.
    registry.Interface<IDepot>("IDepot", "HcUtils.IDepot");
    registry.Class<BaseDepot, Component>("BaseDepot", "HcUtils.BaseDepot")
        .Implements<IDepot>()
        .Implements<IValidatable>()
        .Field("_amount", &BaseDepot::_amount)
        .Field("_capacity", &BaseDepot::_capacity);

    // Resource units and their registry.
    registry.Interface<IResource>("IResource", "HcUtils.IResource");
    registry.Class<BaseResource, Component>("BaseResource", "HcUtils.BaseResource")
        .Implements<IResource>()
        .Field("_gravity", &BaseResource::_gravity)
        .Field("_minDistance", &BaseResource::_minDistance);
    registry.Class<Water, BaseResource>("Water", "HcUtils.Water");
    registry.Class<Coin, BaseResource>("Coin", "HcUtils.Coin");
    registry.Struct<ResourceInfo>("ResourceInfo", "HcUtils.ResourceInfo")
        .Field("type", &ResourceInfo::type)
        .Field("template", &ResourceInfo::unitTemplate)
        .Field("icon", &ResourceInfo::icon);
    registry.Class<ResourceManager, Component>("ResourceManager", "HcUtils.ResourceManager")
        .Field("infos", &ResourceManager::infos);
    RegisterKitInputTypes(registry);
    RegisterKitSceneTypes(registry);
}

}  // namespace HcUtils
