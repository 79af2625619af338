#include "ECSGame/skins/SkinsTypes.h"

#include "ECSGame/skins/SkinsData.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace HalvernTools::ECSGame {

void RegisterSkinsSceneTypes(Engine::TypeRegistry& registry) {
    registry.Class<MoneySkinsViewConfig, Engine::Component>("MoneySkinsViewConfig",
                                                            "HalvernTools.ECSGame.MoneySkinsViewConfig");
    registry.Class<ProgressSkinsViewConfig, Engine::Component>("ProgressSkinsViewConfig",
                                                               "HalvernTools.ECSGame.ProgressSkinsViewConfig");
}

}  // namespace HalvernTools::ECSGame
