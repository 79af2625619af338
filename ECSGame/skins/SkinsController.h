#pragma once

// A skin collection kept on one entity of the store: the Skin buffer (one element per view
// config, in list order) and the selection (SkinsData). Indices that come from outside (the save
// file, callers) are range-checked; an out-of-range one is ignored. A save written by a build
// with fewer skins gets the missing skins appended when the world is inited, and a save from a
// build without the collection gets the collection made as for a new game.

#include <vector>

#include "ECSGame/Controller.h"
#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/skins/SkinsData.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame {

class SkinsController : public Controller {
public:
    [[nodiscard]] int updateEvery() const override { return 2; }
    void InitDefault() override;
    // Makes the collection as for a new game when the world has none (a save from a build
    // without it), adds a missing selection or buffer, extends a shorter saved buffer and repairs
    // a selection that lies outside it.
    void OnInited() override;

    [[nodiscard]] virtual Engine::Entity entity() = 0;
    [[nodiscard]] virtual std::vector<const SkinViewConfig*> viewConfigs() = 0;
    // Selects skin ind without a lock test; an index outside the buffer changes nothing.
    virtual void ActivateSkin(int ind);
    // Unlocks skin ind and selects it; an index outside the buffer changes nothing.
    virtual void UnlockSkin(int ind);

    [[nodiscard]] Engine::EntityBuffer<Skin> skins();
    [[nodiscard]] int activeSkinInd();
    [[nodiscard]] int unlockedSkinsCount();
    [[nodiscard]] bool anySkinLocked();
    [[nodiscard]] int skinsCount();
    // False for an index outside the buffer.
    [[nodiscard]] bool IsLocked(int ind);
    [[nodiscard]] bool IsValidIndex(int ind);

protected:
    // Creates the collection entity with its own tag component.
    virtual Engine::Entity CreateCollectionEntity() = 0;
    // Whether the world holds the collection entity.
    [[nodiscard]] virtual bool HasCollectionEntity() = 0;
};

template <class TData>
class SkinsControllerOf : public SkinsController {
public:
    [[nodiscard]] Engine::Entity entity() override { return ECSUtils::GetSingleEntity<TData>(false); }

    // The running root's controller of this collection; nullptr without a root or such a controller.
    [[nodiscard]] static SkinsControllerOf* Find() {
        const GameRoot<void>* running = Controller::root();
        if (running == nullptr) return nullptr;
        for (Controller* controller : running->controllers()) {
            if (auto* found = dynamic_cast<SkinsControllerOf*>(controller)) return found;
        }
        return nullptr;
    }

protected:
    Engine::Entity CreateCollectionEntity() override { return ECSUtils::CreateEntity(TData{}); }
    [[nodiscard]] bool HasCollectionEntity() override { return !ECSUtils::GetSingleEntity<TData>(true).IsNull(); }
};

}  // namespace HalvernTools::ECSGame
