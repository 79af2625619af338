/*
 * Searches the shared settings instance for a define and, when a component awakes, switches its
 * target object accordingly; an empty handle is skipped.
 */
#include "foundation/DefinesSettings.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace HalvernTools {

bool DefinesSettings::Exists(const std::string& define) {
    const auto& defines = instance().defines;
    return std::find(defines.begin(), defines.end(), define) != defines.end();
}

void EnabledWhenDefine::Awake() {
    if (Engine::GameObject* target = parent.Get()) target->SetActive(DefinesSettings::Exists(define));
}

}  // namespace HalvernTools
