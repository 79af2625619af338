#include "kit/effects/KitEffectsTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "kit/effects/AddFruitIncome.h"
#include "kit/effects/EffectsList.h"
#include "kit/effects/EffectsManager.h"

namespace HcUtils {

void RegisterKitEffectsTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HcUtils");
    using Engine::Component;
    registry.Struct<EffectsList>("HcUtils.EffectsList")
        .Field("list", &EffectsList::list)
        .Field("template", &EffectsList::effectTemplate)
        .Field("parent", &EffectsList::parent);
    registry.Class<EffectsManager, Component>("HcUtils.EffectsManager")
        .Field("defaultEffect", &EffectsManager::defaultEffect)
        .Field("addCoinEffect", &EffectsManager::addCoinEffect)
        .Field("addFruitEffect", &EffectsManager::addFruitEffect)
        .Field("dustEffect", &EffectsManager::dustEffect);
    registry.Class<AddFruitIncome, Component>("HcUtils.AddFruitIncome")
        .Field("rotationParent", &AddFruitIncome::rotationParent)
        .Field("graphics", &AddFruitIncome::graphics)
        .Field("text", &AddFruitIncome::text)
        .Field("duration", &AddFruitIncome::duration)
        .Field("distance", &AddFruitIncome::distance)
        .Field("tempColor", &AddFruitIncome::tempColor);
}

}  // namespace HcUtils
