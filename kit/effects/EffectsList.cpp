/*
 * Recycles effect objects by their switched-off state: PlayEffect takes the first idle one and
 * copies the template only when none is idle. With three objects all playing, the next call adds a
 * fourth; once one switches off, it is used again.
 */
#include "kit/effects/EffectsList.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"

namespace HcUtils {

Engine::GameObject* EffectsList::PlayEffect(Engine::Vector3 position) {
    Engine::GameObject* effect = nullptr;
    for (const Engine::Handle<Engine::GameObject>& made : list) {
        Engine::GameObject* candidate = made.Get();
        if (candidate != nullptr && !candidate->activeSelf()) {
            effect = candidate;
            break;
        }
    }
    if (effect == nullptr) {
        const Engine::GameObject* original = effectTemplate.Get();
        if (original == nullptr) {
            Engine::Log::Error("EffectsList: no template to make an effect from");
            return nullptr;
        }
        try {
            effect = &Engine::Instantiate(*original, parent.Get());
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
            return nullptr;
        }
        // Objects destroyed from outside are dropped, so the list does not grow with dead entries.
        std::erase_if(list, [](const Engine::Handle<Engine::GameObject>& made) { return !made; });
        // Appended only after a successful copy, so a failed one adds no entry.
        list.emplace_back(effect);
    }
    // A reused object is moved while still switched off, so it does not appear at its previous
    // spot first.
    effect->transform().SetPosition(position);
    effect->SetActive(true);
    return effect;
}

void EffectsList::Clear() {
    for (const Engine::Handle<Engine::GameObject>& made : list) {
        if (Engine::GameObject* effect = made.Get()) Engine::Destroy(effect);
    }
    list.clear();
}

}  // namespace HcUtils
