#pragma once

// The scene's effects, reached through EffectsManager::instance(): four pooled effect lists (a
// default effect, the coin effect, the floating fruit price and the dust of digging). Main thread
// only.

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "foundation/ComponentHasInstance.h"
#include "kit/effects/EffectsList.h"

namespace HcUtils {

class EffectsManager final : public HalvernTools::ComponentHasInstance<EffectsManager> {
public:
    EffectsList defaultEffect;
    EffectsList addCoinEffect;
    EffectsList addFruitEffect;
    EffectsList dustEffect;

    // - PlayEffect: list's PlayEffect at position (world); nullptr when nothing could be played.
    // - PlayAddFruitEffect: the fruit price effect at position, showing "+<amount>"; an effect
    //   object without an AddFruitIncome is played as it is.
    Engine::GameObject* PlayEffect(EffectsList& list, Engine::Vector3 position);
    Engine::GameObject* PlayAddCoinEffect(Engine::Vector3 position);
    Engine::GameObject* PlayDustEffect(Engine::Vector3 position);
    Engine::GameObject* PlayAddFruitEffect(int amount, Engine::Vector3 position);
};

}  // namespace HcUtils
