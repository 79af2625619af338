#include "game/tutorial/TutorialChapter_VisitSeedStore.h"

#include "ECSGame/Controller.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/store/SeedStoreController.h"

namespace Pomvale {

namespace {

// The saved purchase levels show a seed bought: the app may have stopped after the purchase was
// saved and before the chapter was counted, and the money for another seed may be gone.
bool ASeedWasBought() {
    auto* store = HalvernTools::ECSGame::Controller::Get<SeedStoreController>();
    if (store == nullptr) return false;
    for (const Engine::Entity record : store->GetStoreItems()) {
        if (store->GetCount(record) > 1) return true;
    }
    return false;
}

}  // namespace

Engine::Task<void> TutorialChapter_VisitSeedStore::Showing() {
    const Engine::Handle<TutorialChapter_VisitSeedStore> self(this);
    return ShowUntil(
        {},
        [self]() -> StopWaiting {
            TutorialChapter_VisitSeedStore& chapter = *self;
            chapter._seedBought = false;
            auto* store = HalvernTools::ECSGame::Controller::Get<SeedStoreController>();
            if (store == nullptr) {
                Engine::Log::Error("TutorialChapter_VisitSeedStore: no seed store controller to wait on");
                return {};
            }
            const int listener = store->Modified.Add([self] {
                if (TutorialChapter_VisitSeedStore* waiting = self.Get()) waiting->_seedBought = true;
            });
            // The controllers live as long as the app; it is looked up again for the stop anyway.
            return [listener] {
                if (auto* modified = HalvernTools::ECSGame::Controller::Get<SeedStoreController>()) modified->Modified.Remove(listener);
            };
        },
        [self] {
            const TutorialChapter_VisitSeedStore* chapter = self.Get();
            return chapter == nullptr || chapter->_seedBought || ASeedWasBought();
        });
}

}  // namespace Pomvale
