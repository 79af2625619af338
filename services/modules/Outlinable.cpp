/*
 * Switches a component's outline objects on and off together and reads the state back from the
 * first of them.
 */
#include "services/modules/Outlinable.h"

namespace HalvernTools::Outline {

bool Outlinable::outlined() const {
    if (outlinables.empty()) return false;
    const Engine::GameObject* first = outlinables.front().Get();
    return first != nullptr && first->activeSelf();
}

void Outlinable::SetOutlined(bool value) {
    for (const auto& object : outlinables) {
        // A handle that gives no object is skipped, so the remaining ones still switch.
        if (Engine::GameObject* alive = object.Get()) alive->SetActive(value);
    }
    for (const auto& object : cloneOverOutlinables) {
        if (Engine::GameObject* alive = object.Get()) alive->SetActive(value);
    }
}

}  // namespace HalvernTools::Outline
