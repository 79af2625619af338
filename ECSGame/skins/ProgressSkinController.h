#pragma once

// Progress skins: percents earned per won level (more after a rewarded ad) fill the target skin;
// at 100 % the unlock window takes or declines it and the next locked skin becomes the target.

#include <vector>

#include "ECSGame/skins/SkinsController.h"

namespace HalvernTools::ECSGame {

class ProgressSkinController : public SkinsControllerOf<ProgressSkin> {
public:
    void InitDefault() override;
    // Also re-targets a saved target that lies outside the buffer or is already unlocked.
    void OnInited() override;

    [[nodiscard]] ProgressSkinsViewConfig* viewConfig() { return ProgressSkinsViewConfig::instance(); }
    [[nodiscard]] std::vector<const SkinViewConfig*> viewConfigs() override;
    [[nodiscard]] virtual float adWinRewardMultiplier() { return 5.0f; }
    [[nodiscard]] virtual int GetPercentsPerAd() { return 0; }
    [[nodiscard]] virtual int GetPercentsPerLevel() = 0;

    [[nodiscard]] ProgressSkin data();
    [[nodiscard]] int percents() { return data().percentsProgress; }
    // percentsProgress / 100, clamped to 0..1.
    [[nodiscard]] float progress();
    // progress for the target, 1 for an unlocked skin, 0 for other locked ones and bad indices.
    [[nodiscard]] float GetProgress(int skinInd);
    [[nodiscard]] int skinIndToUnlock() { return data().skinIndToUnlock; }
    [[nodiscard]] bool unlockAvailable() { return percents() >= 100; }
    void GiveProgress(int percentsToAdd);
    void GiveWinProgress();
    void GiveAdProgress();
    // Below 100 % nothing; otherwise unlocks the target when asked, clears the progress and moves
    // the target on to the next locked skin.
    void UnlockOrLooseSkin(bool unlocked);
    // The first locked skin after prev, wrapping; -1 when none is locked.
    [[nodiscard]] int GetNextSkinIndToUnlock(int prevSkinIndToUnlock);

private:
    void SetData(const ProgressSkin& value);
};

}  // namespace HalvernTools::ECSGame
