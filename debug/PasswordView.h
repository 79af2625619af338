#pragma once

// The developer panel's digit keypad. Once as many digits are typed as the code has, the keypad
// hides itself and reports whether they match. The code lives only in the panel's settings asset;
// neither it nor what was typed is ever logged.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace HalvernTools::DebugTools {

class PasswordView final : public Engine::Component {
public:
    // The keypad's digit buttons: the i-th types the digit i.
    std::vector<Engine::Handle<Engine::Button>> digitButtons;

    std::function<void(bool)> onResponse;
    std::string enteredPassword;

    // The code as decimal text.
    [[nodiscard]] static std::string password();

    // Keeps the callback, clears the typed digits and activates the keypad.
    void Show(std::function<void(bool)> response);
    void OnDigitPressed(int digit);

    void Awake() override;

private:
    std::vector<Engine::Connection> digitClicks;
};

}  // namespace HalvernTools::DebugTools
