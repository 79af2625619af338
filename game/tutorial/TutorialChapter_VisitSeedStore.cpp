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
            return Disconnecting(store->Modified.Connect(self, [](TutorialChapter_VisitSeedStore& waiting) {
                waiting._seedBought = true;
            }));
        },
        [self] {
            const TutorialChapter_VisitSeedStore* chapter = self.Get();
            return chapter == nullptr || chapter->_seedBought || ASeedWasBought();
        });
}

}  // namespace Pomvale
