/*
 * Each call reads the range from the config and makes a fresh draw, so a caller that needs one
 * number must keep it.
 */
#include "game/levels/PomvaleProgressSkinController.h"

#include "foundation/UtilsRandom.h"
#include "game/GameConfig.h"
#include "game/levels/PomvaleProgressSkinConfig.h"

namespace Pomvale {

int PomvaleProgressSkinController::GetPercentsPerLevel() {
    const PomvaleProgressSkinConfig& config = GameConfig<PomvaleProgressSkinConfig>();
    return HalvernTools::Utils::Random(config.percentsPerLevelMin, config.percentsPerLevelMax);
}

}  // namespace Pomvale
