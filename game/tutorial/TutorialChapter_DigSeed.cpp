#include "game/tutorial/TutorialChapter_DigSeed.h"

#include "game/player/PlayerCharacter.h"

namespace Pomvale {

Engine::Task<void> TutorialChapter_DigSeed::Showing() {
    return ShowUntilRaised(*this, &TutorialChapter_DigSeed::_digged, &PlayerCharacter::Digged);
}

}  // namespace Pomvale
