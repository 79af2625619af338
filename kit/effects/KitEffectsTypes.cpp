/*
 * Describes three effect types to the engine's type registry, so that scene data can reach the
 * members listed as their fields.
 */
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
    // The field name is written out because template is a reserved word in C++, so the member
    // itself has to be called effectTemplate.
    registry.Struct<EffectsList>("HcUtils.EffectsList")
        .Field(HT_MEMBER(EffectsList, list))
        .Field("template", &EffectsList::effectTemplate)
        .Field(HT_MEMBER(EffectsList, parent));
    // All four fields are EffectsList values, whose own fields come from the struct registration
    // above; a change there affects each of them.
    registry.Class<EffectsManager, Component>("HcUtils.EffectsManager")
        .Field(HT_MEMBER(EffectsManager, defaultEffect))
        .Field(HT_MEMBER(EffectsManager, addCoinEffect))
        .Field(HT_MEMBER(EffectsManager, addFruitEffect))
        .Field(HT_MEMBER(EffectsManager, dustEffect));
    registry.Class<AddFruitIncome, Component>("HcUtils.AddFruitIncome")
        .Field(HT_MEMBER(AddFruitIncome, rotationParent))
        .Field(HT_MEMBER(AddFruitIncome, graphics))
        .Field(HT_MEMBER(AddFruitIncome, text))
        .Field(HT_MEMBER(AddFruitIncome, duration))
        .Field(HT_MEMBER(AddFruitIncome, distance))
        .Field(HT_MEMBER(AddFruitIncome, tempColor));
}

}  // namespace HcUtils
