/*
 * Two of these components fill a dropdown in Awake and apply the chosen entry through OnSelected;
 * the other two only report a value. The dropdown's index is used directly on the resolutions
 * vector, so options and vector must keep the same order and length.
 */
#include "debug/ResolutionViews.h"

#include <algorithm>

#include "debug/detail/NumberText.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools::DebugTools {

// From 1920x1080 the list runs 1280x720, 853x480, 568x320 and so on. Multiplying before dividing
// loses less to integer division: 2 * 1280 / 3 is 853, while 1280 / 3 * 2 would be 852.
std::vector<Engine::Resolution> ResolutonView::Steps(Engine::Resolution current) {
    std::vector<Engine::Resolution> steps{current};
    for (int i = 1; i < entries; ++i) {
        const Engine::Resolution& previous = steps.back();
        // The new entry is built completely before push_back may move the storage. After that the
        // reference can dangle, so each pass takes a fresh one.
        steps.push_back({2 * previous.width / 3, 2 * previous.height / 3, previous.refreshRate});
    }
    return steps;
}

void ResolutonView::Awake() {
    Engine::Dropdown* dropdown = view.Get();
    if (dropdown == nullptr) return;
    dropdown->ClearOptions();
    const Engine::Resolution current = Engine::Screen::currentResolution();
    resolutions = Steps(current);
    std::vector<std::string> texts;
    int selected = -1;
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        texts.push_back(resolutions[i].ToString());
        if (selected < 0 && resolutions[i] == current) selected = static_cast<int>(i);
    }
    dropdown->AddOptions(texts);
    // Set without notifying, and before the handler is connected, so that filling the list does
    // not change the resolution. With no match the first entry is selected.
    dropdown->SetValueWithoutNotify(std::max(selected, 0));
    dropdown->RefreshShownValue();
    selectionChanged = dropdown->onValueChanged.Connect(this, &ResolutonView::OnSelected);
}

void ResolutonView::OnSelected(int index) {
    if (index < 0 || index >= static_cast<int>(resolutions.size())) return;
    const Engine::Resolution& chosen = resolutions[static_cast<std::size_t>(index)];
    // Logged before the change, while currentResolution still gives the old value.
    Engine::Log::Info("change resolution from %s to %s", Engine::Screen::currentResolution().ToString().c_str(),
                      chosen.ToString().c_str());
    Engine::Screen::SetResolution(chosen.width, chosen.height, true, chosen.refreshRate);
}

std::string ResolutionsDropdown::Text(const Engine::Resolution& resolution) {
    return std::to_string(resolution.width) + "x" + std::to_string(resolution.height) + " " +
           std::to_string(resolution.refreshRate) + "Hz";
}

void ResolutionsDropdown::Awake() {
    Engine::Dropdown* view = dropdown.Get();
    if (view == nullptr) return;
    resolutions = Engine::Screen::resolutions();
    std::vector<std::string> texts;
    for (const Engine::Resolution& resolution : resolutions) texts.push_back(Text(resolution));
    view->ClearOptions();
    view->AddOptions(texts);
    // Connected only after the options are in place, so filling them cannot reach OnSelected.
    selectionChanged = view->onValueChanged.Connect(this, &ResolutionsDropdown::OnSelected);
}

void ResolutionsDropdown::OnSelected(int index) {
    if (index < 0 || index >= static_cast<int>(resolutions.size())) return;
    const Engine::Resolution& chosen = resolutions[static_cast<std::size_t>(index)];
    Engine::Screen::SetResolution(chosen.width, chosen.height, true, chosen.refreshRate);
    Engine::Log::Info("Resolution changed to %s", Text(chosen).c_str());
}

void DebugShowResolution::OnEnable() {
    Engine::Label* label = text.Get();
    if (label == nullptr) return;
    float width = static_cast<float>(Engine::Screen::width());
    float height = static_cast<float>(Engine::Screen::height());
    if (const Engine::Canvas* shown = canvas.Get()) {
        // The canvas rectangle is in canvas units, and the scale factor turns it into pixels: 800
        // by 450 at a factor of 2.4 gives 1920 by 1080. The text is computed on enable only, so a
        // later resize shows after the next enable.
        const Engine::Rect rect = shown->rectTransform().rect();
        width = rect.width * shown->scaleFactor();
        height = rect.height * shown->scaleFactor();
    }
    label->text = detail::FormatNumber(width) + "x" + detail::FormatNumber(height);
}

void DebugShowDeviceModel::Update() {
    if (deviceModel != Engine::Application::deviceModel()) deviceModel = Engine::Application::deviceModel();
}

}  // namespace HalvernTools::DebugTools
