/*
 * Chooses a level's caption, preferring the scene's own name to the level number.
 */
#include "ECSGame/levels/LevelView.h"

#include "ECSGame/levels/WinnableLocationsController.h"

namespace HalvernTools::ECSGame {

std::string LevelView::locationName() const {
    if (!_locationName.empty()) return _locationName;
    const auto* levels = Controller::Get<WinnableLocationsController>();
    if (levels == nullptr) return LocationView::locationName();
    // The index counts from 0 and the caption from 1: index 4 gives "LEVEL 5".
    return "LEVEL " + std::to_string(levels->currLocationInd() + 1);
}

}  // namespace HalvernTools::ECSGame
