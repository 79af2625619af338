/*
 * Collects digit clicks and answers the callback given to Show once as many digits are in as the
 * code has: with code 4071 the fourth digit decides, and a wrong first digit gets no earlier
 * answer.
 */
#include "debug/PasswordView.h"

#include <utility>

#include "debug/DebugPanelSettings.h"
#include "engine/core/GameObject.h"

namespace HalvernTools::DebugTools {

std::string PasswordView::password() { return std::to_string(DebugPanelSettings::instance().password); }

void PasswordView::Show(std::function<void(bool)> response) {
    onResponse = std::move(response);
    gameObject().SetActive(true);
    enteredPassword.clear();
}

void PasswordView::OnDigitPressed(int digit) {
    enteredPassword += std::to_string(digit);
    const std::string expected = password();
    if (enteredPassword.size() < expected.size()) return;
    // Hidden before the answer goes out, so the callback runs with the keypad already inactive.
    gameObject().SetActive(false);
    if (onResponse) onResponse(enteredPassword == expected);
}

void PasswordView::Awake() {
    for (std::size_t i = 0; i < digitButtons.size(); ++i) {
        Engine::Button* button = digitButtons[i].Get();
        if (button == nullptr) continue;
        const int digit = static_cast<int>(i);
        digitClicks.push_back(
            button->onClick.Connect(this, [digit](PasswordView& view) { view.OnDigitPressed(digit); }));
    }
}

}  // namespace HalvernTools::DebugTools
