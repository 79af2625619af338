/*
 * Runs the basket chapter as a coroutine that waits for the filled-basket event with a flag
 * raised, and unlocks the basket from the frame update when the chapter is not going to run.
 */
#include "game/tutorial/TutorialChapter_CollectFruits.h"

#include "game/PomvaleRoot.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterController.h"

namespace Pomvale {

namespace {

// IsActive is true for the life of the routine, also one that fails or is canceled.
class ActiveWhileShown final {
public:
    ActiveWhileShown() { TutorialChapter_CollectFruits::IsActive = true; }
    ActiveWhileShown(const ActiveWhileShown&) = delete;
    ActiveWhileShown& operator=(const ActiveWhileShown&) = delete;
    ~ActiveWhileShown() { TutorialChapter_CollectFruits::IsActive = false; }
};

}  // namespace

void TutorialChapter_CollectFruits::UnlockBasket() {
    if (PomvaleRoot* root = PomvaleRoot::instance(); root != nullptr && root->character != nullptr)
        root->character->UnlockBasket();
    if (PlayerCharacter* character = PlayerCharacter::instance()) character->ShowBasket(true);
}

Engine::Task<void> TutorialChapter_CollectFruits::Showing() {
    // Needs Showing to be a coroutine: if the inner task were returned directly, this local would
    // be destroyed, and the flag lowered, before the waiting was over.
    const ActiveWhileShown active;
    co_await ShowUntilRaised(*this, &TutorialChapter_CollectFruits::_filled, &PlayerCharacter::FilledBasket,
                             &UnlockBasket);
}

void TutorialChapter_CollectFruits::Update() {
    // The lock test stands first, so once the basket is usable the other checks are skipped.
    if (!PlayerCharacter::CanUseBasket() && PomvaleRoot::instance() != nullptr && WillNotRun()) UnlockBasket();
}

}  // namespace Pomvale
