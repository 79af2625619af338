/*
 * Ties three buttons to the shared build mode and shows the one marker object that matches it,
 * refreshed on enabling and after each SetMode.
 */
#include "debug/BuildModesDebugView.h"

#include "foundation/UtilsScene.h"

namespace HalvernTools::DebugTools {

void BuildModesDebugView::SetMode(BuildModeType mode) {
    BuildModeSettings::instance()._mode = mode;
    UpdateMarks();
}

void BuildModesDebugView::OnEnablePlaying() {
    HVNModuleDebugPanel::OnEnablePlaying();
    Bind(developButton, developListener, BuildModeType::Develop);
    Bind(testButton, testListener, BuildModeType::Test);
    Bind(releaseButton, releaseListener, BuildModeType::Release);
    // Nothing here listens for mode changes made elsewhere, so enabling has to bring the marks up
    // to date.
    UpdateMarks();
}

void BuildModesDebugView::Bind(const Engine::Handle<Engine::Button>& button, Engine::Connection& listener,
                               BuildModeType mode) {
    Engine::Button* target = button.Get();
    // An unset button is skipped and its listener left as it was; the other modes still bind.
    if (target == nullptr) return;
    // Re-bound on every enabling; the previous binding goes, so a press sets the mode once.
    listener = target->onClick.Connect(this, [mode](BuildModesDebugView& view) { view.SetMode(mode); });
}

void BuildModesDebugView::UpdateMarks() {
    // Read from the settings, not passed in, so both callers show the stored mode: Test turns
    // testParent on and the other two off.
    const BuildModeType mode = BuildModeSettings::mode();
    Utils::SetActiveSafe(developParent, mode == BuildModeType::Develop);
    Utils::SetActiveSafe(testParent, mode == BuildModeType::Test);
    Utils::SetActiveSafe(releaseParent, mode == BuildModeType::Release);
}

}  // namespace HalvernTools::DebugTools
