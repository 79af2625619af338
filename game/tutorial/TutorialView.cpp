/*
 * Switches the tutorial arrows so that at most one game object among them is active, chosen by its
 * index.
 */
#include "game/tutorial/TutorialView.h"

#include "engine/core/GameObject.h"

namespace Pomvale {

void TutorialView::ShowArrow(int index) {
    const Engine::GameObject* shown = nullptr;
    if (index >= 0 && static_cast<std::size_t>(index) < arrows.size()) {
        if (const TutorialArrow* arrow = arrows[static_cast<std::size_t>(index)].Get()) shown = &arrow->gameObject();
    }
    // Compares objects, not positions, so a repeated arrow is not switched off again by its second
    // entry.
    for (const Engine::Handle<TutorialArrow>& handle : arrows) {
        if (TutorialArrow* arrow = handle.Get()) arrow->gameObject().SetActive(&arrow->gameObject() == shown);
    }
}

}  // namespace Pomvale
