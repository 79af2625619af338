#include "game/tutorial/TutorialChapter_DigSeed.h"

#include "ECSGame/Controller.h"
#include "ECSGame/ECSUtils.h"
#include "game/beds/PlantSlotData.h"
#include "game/beds/PlantSlotsController.h"
#include "game/player/PlayerCharacter.h"

namespace Pomvale {

namespace {

// A bed has been dug: the app may have stopped after the dig was saved and before the chapter was
// counted, and with no money for another seed there would be no bed left to dig.
bool ABedWasDug() {
    auto* beds = HalvernTools::ECSGame::Controller::Get<PlantSlotsController>();
    if (beds == nullptr) return false;
    for (const Engine::Entity record : beds->GetSlots()) {
        if (HalvernTools::ECSGame::ECSUtils::GetComponentData<PlantSlotData>(record).phase == PlantSlotPhase::Active)
            return true;
    }
    return false;
}

}  // namespace

Engine::Task<void> TutorialChapter_DigSeed::Showing() {
    return ShowUntilRaised(*this, &TutorialChapter_DigSeed::_digged, &PlayerCharacter::Digged, {}, &ABedWasDug);
}

}  // namespace Pomvale
