#pragma once

// On a button: a click shares the text (with a line feed and this app's store link when
// addGameLink is on) under the title, without waiting for an answer.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace HalvernTools {

class ShareButton : public Engine::Component {
public:
    std::string title;
    std::string text;
    bool addGameLink = true;

    // Listens to the button on its own object (none: nothing to listen to).
    void Awake() override;
    // The click's work: shares the text, and the link when asked, with the title.
    void OnClick();

private:
    Engine::Connection clicked;
};

}  // namespace HalvernTools
