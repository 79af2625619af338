#pragma once

// Small helpers for pages that wire their controls by hand.
//   ToggleBind: passes a toggle's state to an action at once and on every change.
//   TextOrRichText: one of two labels; the text goes to the plain one when it exists.

#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

class ToggleBind final {
public:
    ToggleBind(Engine::Toggle& toggle, std::function<void(bool)> action);

    Engine::Handle<Engine::Toggle> toggle;
    std::function<void(bool)> action;

    // False once the toggle is gone.
    [[nodiscard]] bool isOn() const;
};

struct TextOrRichText {
    Engine::Handle<Engine::Label> _text;
    Engine::Handle<Engine::Label> _richText;

    // The shown label's text; empty when neither label exists.
    [[nodiscard]] std::string text() const;
    // Written to _text when it exists, else to _richText (when that exists).
    void SetText(const std::string& value);
};

}  // namespace HalvernTools::DebugTools
