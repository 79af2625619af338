/*
 * Gives each kind of effect its own entry point over a separate pool, and passes the pool's null
 * result on to the caller.
 */
#include "kit/effects/EffectsManager.h"

#include <string>

#include "kit/effects/AddFruitIncome.h"

namespace HcUtils {

Engine::GameObject* EffectsManager::PlayEffect(EffectsList& list, Engine::Vector3 position) {
    return list.PlayEffect(position);
}

Engine::GameObject* EffectsManager::PlayAddCoinEffect(Engine::Vector3 position) {
    return PlayEffect(addCoinEffect, position);
}

Engine::GameObject* EffectsManager::PlayDustEffect(Engine::Vector3 position) {
    return PlayEffect(dustEffect, position);
}

Engine::GameObject* EffectsManager::PlayAddFruitEffect(int amount, Engine::Vector3 position) {
    Engine::GameObject* effect = PlayEffect(addFruitEffect, position);
    if (effect == nullptr) return nullptr;
    // Runs after the object is switched on, and restarts the label and tweens left from its
    // previous use; an amount of 5 shows "+5".
    if (AddFruitIncome* income = effect->GetComponent<AddFruitIncome>()) income->Activate("+" + std::to_string(amount));
    return effect;
}

}  // namespace HcUtils
