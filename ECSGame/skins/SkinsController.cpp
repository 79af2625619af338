/*
 * Builds, repairs and changes the skin collection stored on one entity. InitDefault creates the
 * tagged entity, the selection and the buffer; OnInited brings a loaded world to that same shape.
 * The accessors read the store anew at each call, so they need the entity to exist first.
 */
#include "ECSGame/skins/SkinsController.h"

namespace HalvernTools::ECSGame {

void SkinsController::InitDefault() {
    const Engine::Entity created = CreateCollectionEntity();
    ECSUtils::AddComponent(created, SkinsData{0});
    Engine::EntityBuffer<Skin> buffer = ECSUtils::AddBuffer<Skin>(created);
    for (const SkinViewConfig* config : viewConfigs()) buffer.Add(Skin{!config->startUnlocked});
}

void SkinsController::OnInited() {
    // InitDefault is virtual, so a progress collection made here also gets its first target.
    if (!HasCollectionEntity()) InitDefault();
    const Engine::Entity holder = entity();
    // A save that kept the collection's tag but lost its selection or its buffer gets them anew.
    if (!ECSUtils::HasComponent<SkinsData>(holder)) ECSUtils::AddComponent(holder, SkinsData{0});
    if (!ECSUtils::HasComponent<Skin>(holder)) (void)ECSUtils::AddBuffer<Skin>(holder);
    Engine::EntityBuffer<Skin> buffer = ECSUtils::GetBuffer<Skin>(holder);
    const std::vector<const SkinViewConfig*> configs = viewConfigs();
    // Appending starts at the saved length: with 5 saved skins and 8 configs, entries 5, 6 and 7
    // are added and 0 to 4 keep their lock state. A buffer longer than the list is not cut.
    for (std::size_t i = buffer.Length(); i < configs.size(); ++i) buffer.Add(Skin{!configs[i]->startUnlocked});
    // Checked after the extension, so a selection is judged against the full buffer.
    if (!IsValidIndex(activeSkinInd())) ECSUtils::SetComponentData(holder, SkinsData{0});
}

void SkinsController::ActivateSkin(int ind) {
    if (!IsValidIndex(ind)) return;
    ECSUtils::SetComponentData(entity(), SkinsData{ind});
}

void SkinsController::UnlockSkin(int ind) {
    if (!IsValidIndex(ind)) return;
    Engine::EntityBuffer<Skin> buffer = skins();
    buffer.Set(static_cast<std::size_t>(ind), Skin{false});
    ActivateSkin(ind);
}

Engine::EntityBuffer<Skin> SkinsController::skins() { return ECSUtils::GetBuffer<Skin>(entity()); }

int SkinsController::activeSkinInd() { return ECSUtils::GetComponentData<SkinsData>(entity()).activeSkinInd; }

int SkinsController::unlockedSkinsCount() {
    return ECSUtils::Count(skins(), [](const Skin& skin) { return !skin.locked; });
}

// False for an empty collection, as 0 < 0 does not hold.
bool SkinsController::anySkinLocked() { return unlockedSkinsCount() < skinsCount(); }

int SkinsController::skinsCount() { return static_cast<int>(skins().Length()); }

bool SkinsController::IsLocked(int ind) {
    return IsValidIndex(ind) && skins().Get(static_cast<std::size_t>(ind)).locked;
}

bool SkinsController::IsValidIndex(int ind) { return ind >= 0 && ind < skinsCount(); }

}  // namespace HalvernTools::ECSGame
