/*
 * Connects panel controls to the touch display, sharing, the simulated internet delay and the
 * window system. Most wiring is done once in AwakePlaying; the delay field is instead refilled on
 * each showing, and its edits go straight into the settings.
 */
#include "debug/ModuleDebugViews.h"

#include "debug/detail/NumberText.h"
#include "engine/base/Log.h"
#include "foundation/HVNGameRoot.h"
#include "services/input/TouchesView.h"
#include "services/share/ShareManager.h"
#include "ui/Windows.h"

namespace HalvernTools::DebugTools {

void TouchesDebugView::AwakePlaying() {
    Engine::Toggle* toggle = debugCursorToggle.Get();
    // Without a touches view at this moment the toggle is left unwired, and one created later does
    // not change that.
    if (toggle == nullptr || TouchesView::instance() == nullptr) return;
    AddToggle(
        *toggle,
        [] {
            // Both callbacks look the instance up on each call instead of keeping a pointer, so
            // they cope with the view disappearing: the toggle then reads as off and a change is
            // ignored.
            const TouchesView* view = TouchesView::instance();
            return view != nullptr && view->showTouches;
        },
        [](bool on) {
            if (TouchesView* view = TouchesView::instance()) view->showTouches = on;
        });
}

void ShareDebugView::AwakePlaying() {
    if (Engine::Button* button = shareButton.Get()) {
        shareClicked = button->onClick.Connect(this, &ShareDebugView::OnSharePressed);
    }
}

void ShareDebugView::OnSharePressed() {
    // A missing input field counts as empty text, so sharing still goes ahead.
    const std::string text = sharedTextInput ? sharedTextInput->text() : std::string();
    const std::string title = sharedTitleInput ? sharedTitleInput->text() : std::string();
    ShareManager::Share(text, title, [](bool shared) {
        Engine::Log::Info("'share' called from debug panel, result = %s", shared ? "true" : "false");
    });
}

void InternetDebugView::OnEnablePlaying() {
    DebugPanelItemView::OnEnablePlaying();
    Engine::InputField* field = input.Get();
    if (field == nullptr) return;
    // Filling the field without notifying keeps the edit handler from storing the formatted text
    // back into the setting.
    field->SetTextWithoutNotify(detail::FormatNumber(HVNSettings::instance().simulatedInternetDelay));
    // Every showing would add a handler making the same store; one does the same.
    if (editHandler == 0) {
        editHandler = field->onValueChanged.AddListener([](const std::string& text) {
            float delay = 0.0f;
            // Parsing goes into a local first, so half-typed text that is not a number leaves the
            // last valid delay in place.
            if (detail::ParseNumber(text, delay)) HVNSettings::instance().simulatedInternetDelay = delay;
        });
    }
}

void WindowsDebugView::AwakePlaying() {
    if (Engine::Button* button = closeWindows.Get()) button->onClick.AddListener([] { Windows::CloseAllBut(nullptr); });
}

}  // namespace HalvernTools::DebugTools
