/*
 * Opens the app's store page by its identifier, either directly or from a button's click.
 */
#include "services/share/RateApp.h"

#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"

namespace HalvernTools {

void RateApp::Open() {
    Engine::Runtime::Current().urlOpener().OpenURL("market://details?id=" + Engine::Application::identifier());
}

void RateAppButton::Awake() {
    Engine::Button* target = button.Get();
    if (target == nullptr) return;
    clicked = target->onClick.Connect(this, &RateAppButton::OnRatePressed);
}

void RateAppButton::OnRatePressed() {
    RateApp::Open();
    // Raised once the opener has been called, whatever came of it; it does not mean that the
    // player rated the app.
    if (onPressed.listenerCount() > 0) onPressed.Invoke();
}

}  // namespace HalvernTools
