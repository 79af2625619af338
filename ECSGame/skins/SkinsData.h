#pragma once

// The saved records of the two skin collections and the scene's view configs, whose list order
// is the skin index.

#include <cstdint>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools::ECSGame {

// One skin of a collection; the buffer holds one per view config, in list order.
struct Skin {
    bool locked = false;
};

// The selected skin of a collection.
struct SkinsData {
    std::int32_t activeSkinInd = 0;
};

// Tag of the money-skin collection entity; its field is never read.
struct MoneySkin {
    bool _ = false;
};

// The progress-skin collection: progress towards the target skin in percent (may pass 100) and
// the target, -1 when no skin is locked.
struct ProgressSkin {
    std::int32_t percentsProgress = 0;
    std::int32_t skinIndToUnlock = 0;
};

class SkinViewConfig {
public:
    virtual ~SkinViewConfig() = default;
    Engine::Handle<Engine::Sprite> ico;
    bool startUnlocked = false;
};
class MoneySkinViewConfig : public SkinViewConfig {};
class ProgressSkinViewConfig : public SkinViewConfig {
public:
    Engine::Handle<Engine::Sprite> icoFilled;
};

// The scene's lists of view configs.
class MoneySkinsViewConfig : public ComponentHasInstance<MoneySkinsViewConfig> {
public:
    std::vector<MoneySkinViewConfig> items;
};
class ProgressSkinsViewConfig : public ComponentHasInstance<ProgressSkinsViewConfig> {
public:
    std::vector<ProgressSkinViewConfig> items;
};

}  // namespace HalvernTools::ECSGame
