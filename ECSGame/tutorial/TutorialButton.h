#pragma once

// Put on the UI button that a tutorial chapter wants pressed: PressingButton highlights it and
// completes when it is clicked or the highlight is cancelled.

#include <functional>
#include <string>

#include "ECSGame/tutorial/Highlighter.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventInterfaces.h"

namespace HalvernTools::ECSGame::Tutorial {

class TutorialButtonAbstarct : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& eventData) override = 0;
    virtual Engine::Task<void> PressingButton(std::string text) = 0;
};

class TutorialButton : public TutorialButtonAbstarct {
public:
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    Engine::Task<void> PressingButton(std::string text) override;

    Engine::Handle<Highlighter> highlighterTemplate;
    bool dynamic = false;
    std::function<void()> onPressed;
    Engine::Handle<Highlighter> highlighter;
};

}  // namespace HalvernTools::ECSGame::Tutorial
