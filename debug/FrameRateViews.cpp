/*
 * Reads and changes the engine's target frame rate and vertical-sync count from the panel's
 * controls. The label and the dropdown take their first values from the engine, and a click or a
 * selection writes back to it at once.
 */
#include "debug/FrameRateViews.h"

#include "debug/PerformanceBudgetManager.h"
#include "debug/detail/NumberText.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"

namespace HalvernTools::DebugTools {

void TargetFrameRateDebugView::OnDebugPanelAwake() { PerformanceBudgetManager::EnsureExists(); }

void TargetFrameRateView::Awake() {
    if (Engine::Button* button = set.Get()) {
        setClicked = button->onClick.Connect(this, &TargetFrameRateView::OnSetPressed);
    }
}

void TargetFrameRateView::OnSetPressed() {
    const Engine::InputField* field = input.Get();
    if (field == nullptr) return;
    int rate = 0;
    // A failed parse leaves before anything is logged or set, so the old rate and the label stay
    // as they were.
    if (!detail::ParseWhole(field->text(), rate)) return;
    Engine::Log::Info("change targetFrameRate from %d to %d", Engine::Application::targetFrameRate(), rate);
    Engine::Application::SetTargetFrameRate(rate);
    // The label is read back from the engine, not from the input text.
    UpdateView();
}

void TargetFrameRateView::UpdateView() {
    if (Engine::Label* label = curr.Get())
        label->text = "TgtFrameRate = " + std::to_string(Engine::Application::targetFrameRate());
}

void TargetFrameRateEditorDebug::Start() {
    if (Engine::Application::isEditor() && how == HowToChangeFPS::ApplicationTargetFrameRate) {
        Engine::Application::SetTargetFrameRate(targetFrameRate);
    }
}

void VSyncView::Awake() {
    Engine::Dropdown* dropdown = view.Get();
    if (dropdown == nullptr) return;
    dropdown->ClearOptions();
    // The position of a text is the count it sets: option 2, "VSync 2", passes 2 to SetVSyncCount.
    // Reordering the list would break this.
    dropdown->AddOptions({"Don't VSync", "VSync 1", "VSync 2", "VSync 3", "VSync 4"});
    // The current count is selected without notifying, so opening the view does not set it again.
    dropdown->SetValueWithoutNotify(Engine::QualitySettings::vSyncCount());
    dropdown->RefreshShownValue();
    selected = dropdown->onValueChanged.Connect(this, &VSyncView::OnSelected);
}

void VSyncView::OnSelected(int option) {
    Engine::Log::Info("change vSyncCount from %d to %d", Engine::QualitySettings::vSyncCount(), option);
    Engine::QualitySettings::SetVSyncCount(option);
}

}  // namespace HalvernTools::DebugTools
