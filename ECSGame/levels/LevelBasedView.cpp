/*
 * Writes the level caption through the scene's one view, so callers need no pointer to it.
 */
#include "ECSGame/levels/LevelBasedView.h"

#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

void LevelBasedView::SetLevelText(const std::string& text) {
    if (LevelBasedView* view = instance()) Utils::SetTextSafe(view->levelText, text);
}

}  // namespace HalvernTools::ECSGame
