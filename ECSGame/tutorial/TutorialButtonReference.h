#pragma once

// A second object on screen that stands for a tutorial button: clicks and highlight requests are
// passed on to tutorialButton. Without a target (or with a chain of references that leads back to
// itself) a click does nothing and a highlight request completes at once; either is logged once.

#include <string>

#include "ECSGame/tutorial/TutorialButton.h"
#include "engine/base/Handle.h"
#include "engine/tasks/Task.h"

namespace HalvernTools::ECSGame::Tutorial {

class TutorialButtonReference final : public TutorialButtonAbstarct {
public:
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    Engine::Task<void> PressingButton(std::string text) override;

    Engine::Handle<TutorialButtonAbstarct> tutorialButton;

private:
    // The target to pass a call on to; nullptr (logged once) when there is none or the call came
    // back round to this reference.
    [[nodiscard]] TutorialButtonAbstarct* Target();

    bool forwarding = false;
    bool missingLogged = false;
};

}  // namespace HalvernTools::ECSGame::Tutorial
