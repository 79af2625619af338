/*
 * Finds the button on its own object once, at creation, and adds a listener that reads windowName
 * at click time, so later changes to the name count.
 */
#include "ui/OpenWindowButton.h"

#include "engine/base/Handle.h"
#include "engine/ui/Button.h"
#include "ui/Windows.h"

namespace HalvernTools {

void OpenWindowButton::Awake() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (button == nullptr) return;
    const Engine::Handle<OpenWindowButton> self(this);
    button->onClick.AddListener([self] {
        if (Window* window = Windows::Require().Get(self->windowName)) window->SetShown(true);
    });
}

}  // namespace HalvernTools
