#include "ECSGame/skins/ProgressSkinController.h"

#include <algorithm>
#include <cmath>

namespace HalvernTools::ECSGame {

void ProgressSkinController::InitDefault() {
    SkinsController::InitDefault();
    SetData(ProgressSkin{0, GetNextSkinIndToUnlock(-1)});
}

void ProgressSkinController::OnInited() {
    SkinsController::OnInited();
    ProgressSkin value = data();
    const int target = value.skinIndToUnlock;
    if (!IsLocked(target)) {
        // Out of range, or a skin that is no longer locked: the next locked one after it (the
        // first one in list order for an index outside the buffer).
        value.skinIndToUnlock = GetNextSkinIndToUnlock(IsValidIndex(target) ? target : -1);
        SetData(value);
    }
}

std::vector<const SkinViewConfig*> ProgressSkinController::viewConfigs() {
    std::vector<const SkinViewConfig*> configs;
    if (const ProgressSkinsViewConfig* view = viewConfig()) {
        for (const ProgressSkinViewConfig& item : view->items) configs.push_back(&item);
    }
    return configs;
}

ProgressSkin ProgressSkinController::data() { return ECSUtils::GetComponentData<ProgressSkin>(entity()); }

void ProgressSkinController::SetData(const ProgressSkin& value) { ECSUtils::SetComponentData(entity(), value); }

float ProgressSkinController::progress() { return std::clamp(static_cast<float>(percents()) * 0.01f, 0.0f, 1.0f); }

float ProgressSkinController::GetProgress(int skinInd) {
    if (!IsValidIndex(skinInd)) return 0.0f;
    if (!IsLocked(skinInd)) return 1.0f;
    return skinInd == skinIndToUnlock() ? progress() : 0.0f;
}

void ProgressSkinController::GiveProgress(int percentsToAdd) {
    ProgressSkin value = data();
    value.percentsProgress += percentsToAdd;
    SetData(value);
}

void ProgressSkinController::GiveWinProgress() { GiveProgress(GetPercentsPerLevel()); }

void ProgressSkinController::GiveAdProgress() {
    const float amount = (adWinRewardMultiplier() - 1.0f) * static_cast<float>(GetPercentsPerLevel()) +
                         static_cast<float>(GetPercentsPerAd());
    GiveProgress(static_cast<int>(std::nearbyint(amount)));   // default rounding: halves to even
}

void ProgressSkinController::UnlockOrLooseSkin(bool unlocked) {
    if (percents() < 100) return;
    const int target = skinIndToUnlock();
    // With every skin unlocked the target is -1: there is nothing to unlock, only the progress
    // is cleared.
    if (unlocked && IsValidIndex(target)) UnlockSkin(target);
    SetData(ProgressSkin{0, GetNextSkinIndToUnlock(target)});
}

int ProgressSkinController::GetNextSkinIndToUnlock(int prevSkinIndToUnlock) {
    const int count = skinsCount();
    if (!anySkinLocked()) return -1;
    const int start = IsValidIndex(prevSkinIndToUnlock) ? prevSkinIndToUnlock : -1;
    for (int step = 1; step <= count; ++step) {
        const int ind = (start + step) % count;
        if (IsLocked(ind)) return ind;
    }
    return -1;
}

}  // namespace HalvernTools::ECSGame
