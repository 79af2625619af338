/*
 * Unlocks the watering can and waits for the event that it was filled; the frame update does the
 * same unlocking when the chapter is not going to run.
 */
#include "game/tutorial/TutorialChapter_GoWell1.h"

#include "game/PomvaleRoot.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterController.h"

namespace Pomvale {

void TutorialChapter_GoWell1::UnlockCan() {
    if (PomvaleRoot* root = PomvaleRoot::instance(); root != nullptr && root->character != nullptr)
        root->character->UnlockCan();
    if (PlayerCharacter* character = PlayerCharacter::instance()) character->ShowCan(true);
}

Engine::Task<void> TutorialChapter_GoWell1::Showing() {
    return ShowUntilRaised(*this, &TutorialChapter_GoWell1::_filled, &PlayerCharacter::FilledCan, &UnlockCan);
}

void TutorialChapter_GoWell1::Update() {
    // Once UnlockCan has made the can usable, the first test ends this check early.
    if (!PlayerCharacter::CanUseCan() && PomvaleRoot::instance() != nullptr && WillNotRun()) UnlockCan();
}

}  // namespace Pomvale
