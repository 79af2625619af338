/*
 * Polls the scales until they hold something; while the scene has no scales the chapter keeps
 * waiting.
 */
#include "game/tutorial/TutorialChapter_ScaleFruits.h"

#include "game/depots/Scales.h"

namespace Pomvale {

Engine::Task<void> TutorialChapter_ScaleFruits::Showing() {
    return ShowUntil({}, {}, [] {
        const Scales* scales = Scales::instance();
        return scales != nullptr && scales->FillAmount() > 0.0f;
    });
}

}  // namespace Pomvale
