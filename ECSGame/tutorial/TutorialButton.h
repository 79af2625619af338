#pragma once

// Put on the UI button that a tutorial chapter wants pressed: PressingButton highlights it and
// completes when it is clicked or the highlight is cancelled. With showTouch a tapping finger
// marker, borrowed from the scene's TouchesView, sits at the hole's right-bottom corner (shifted by
// touchShift on screen) for as long as the highlight lasts.

#include <functional>
#include <string>

#include "ECSGame/tutorial/Highlighter.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Fwd.h"
#include "services/input/TouchView.h"

namespace HalvernTools::ECSGame::Tutorial {

// What the UI event system clicks and what a chapter awaits; a reference may stand for a button.
class TutorialButtonAbstarct : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void OnPointerClick(Engine::PointerEventData& eventData) override = 0;
    virtual Engine::Task<void> PressingButton(std::string text) = 0;
};

class TutorialButton : public TutorialButtonAbstarct {
public:
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    Engine::Task<void> PressingButton(std::string text) override;
    // Moves the finger marker to the hole's corner while a highlighter exists.
    void Update() override;

    // The button's own rectangle, looked up on first use; nullptr outside a UI tree.
    [[nodiscard]] Engine::RectTransform* rect();

    bool showTouch = false;
    Engine::Vector3 touchShift;   // x and y shift the finger marker, in screen pixels
    Engine::Handle<Highlighter> highlighterTemplate;
    bool dynamic = false;
    std::function<void()> onPressed;
    Engine::Handle<Highlighter> highlighter;
    Engine::Handle<TouchView> touch;

private:
    Engine::Handle<Engine::RectTransform> ownRect;
};

}  // namespace HalvernTools::ECSGame::Tutorial
