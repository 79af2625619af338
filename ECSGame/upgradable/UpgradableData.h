#pragma once

// The saved upgrade state of meta-game entities: how many items a count upgradable has bought, the
// quality step and level of a quality upgradable, and the lock of an unlockable.

#include <cstdint>

#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame::Upgradable {

struct CountUpgradable {
    std::int32_t count = 0;
};

struct QualityUpgradable {
    std::int32_t quality = 0;   // the step within the level, 0 to quality-per-level - 1
    std::int32_t level = 0;
};

// An entity is locked while it has this component; its field carries no meaning.
struct Locked {
    bool ignored = false;
};

namespace LockedEntityUtils {
[[nodiscard]] bool IsLocked(Engine::Entity entity);
}  // namespace LockedEntityUtils

}  // namespace HalvernTools::ECSGame::Upgradable
