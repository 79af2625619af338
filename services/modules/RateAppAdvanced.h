#pragma once

// The advanced rate-app module's shell: its settings asset, the holders of its two window
// templates and the two windows. Nothing reads the attempt count or the delays in this build.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Fwd.h"
#include "foundation/SettingsScriptable.h"
#include "ui/Window.h"
#include "ui/WindowTemplateSettings.h"

namespace HalvernTools {

// Windows without behaviour in this build.
class DoYouLikeOurGameWindow : public Window {
public:
    std::vector<Engine::Handle<Engine::Button>> starButtons;
    std::vector<Engine::Handle<Engine::GameObject>> starChecked;
    Engine::Handle<Engine::GameObject> starsSelected;
    Engine::Handle<Engine::Button> okButton;
};

class MessageToDevelopersWindow : public Window {
public:
    Engine::Handle<Engine::InputField> message;
    Engine::Handle<Engine::GameObject> isSending;
};

// A window template holder of this module; its template goes to the module's window folder.
template <class T>
class RateAppWindowTemplateSettings : public WindowTemplateSettings<T> {
public:
    std::string templateName;

    [[nodiscard]] std::string defaultPath() const override { return WindowFolder() + templateName + ".json"; }

protected:
    [[nodiscard]] static std::string WindowFolder();
};

class DoYouLikeOurGameSettings final : public RateAppWindowTemplateSettings<DoYouLikeOurGameWindow> {
public:
    DoYouLikeOurGameSettings() { templateName = "DoYouLikeOurGameWindow"; }
    [[nodiscard]] std::string title() const override { return "do you like our game"; }
};

class MessageToDevelopersSettings final : public RateAppWindowTemplateSettings<MessageToDevelopersWindow> {
public:
    MessageToDevelopersSettings() { templateName = "MessageToDevelopersWindow"; }
    [[nodiscard]] std::string title() const override { return "message to devs"; }
};

class RateAppAdvancedSettings final : public SettingsScriptable<RateAppAdvancedSettings> {
public:
    DoYouLikeOurGameSettings doYouLikeWindow;
    MessageToDevelopersSettings messageToDevelopersWindow;
    int attempts = 3;
    float startDelay = 300.0f;    // seconds
    float nextDelay = 86400.0f;   // seconds
};

namespace detail {
[[nodiscard]] std::string RateAppWindowFolder();
}  // namespace detail

template <class T>
std::string RateAppWindowTemplateSettings<T>::WindowFolder() {
    return detail::RateAppWindowFolder();
}

}  // namespace HalvernTools
