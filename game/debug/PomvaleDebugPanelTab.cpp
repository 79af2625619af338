/*
 * Handles the page's camera steps, theme-set choice and skin button. A camera step goes from the
 * stored index through Wrapped back into the config, then to the label and the camera switch. The
 * theme buttons are coloured on a choice and again when the page is enabled, from the set active
 * at that moment. The button handlers are connected in AwakePlaying.
 */
#include "game/debug/PomvaleDebugPanelTab.h"

#include <algorithm>
#include <string>

#include "ECSGame/GameRoot.h"
#include "engine/math/Color.h"
#include "game/PomvaleGeneralConfig.h"
#include "game/levels/PomvaleMoneySkinController.h"
#include "kit/scene/CameraSwitch.h"
#include "kit/scene/ThemeSet.h"

namespace Pomvale {
namespace {

// The non-negative remainder: a stored index of any sign lands in 0 ... count - 1.
int Wrapped(long long index, int count) {
    // In C++ the remainder takes the sign of the dividend: with five cameras, -7 gives -2, which
    // becomes 3.
    const long long remainder = index % count;
    return static_cast<int>(remainder < 0 ? remainder + count : remainder);
}

}  // namespace

void PomvaleDebugPanelTab::ChangeCameraIndex(int index) {
    const int step = std::clamp(index, -1, 1);
    HcUtils::CameraSwitch* cameras = HcUtils::CameraSwitch::instance();
    // The scene's own list when it has one, so an index never points past its cameras.
    const int count =
        cameras != nullptr && !cameras->cameras.empty() ? static_cast<int>(cameras->cameras.size()) : camerasCount;
    // A config missing from the scene counts as index 0 and keeps nothing.
    PomvaleGeneralConfig* config = PomvaleGeneralConfig::instance();
    const int stored = config != nullptr ? config->CameraIndex : 0;
    // Widened before adding, so a stored index near the int limits cannot overflow. With five
    // cameras, index 0 and step -1 give 4, and index 4 and step 1 give 0.
    const int next = Wrapped(static_cast<long long>(stored) + step + count, count);
    if (config != nullptr) config->CameraIndex = next;
    if (Engine::Label* label = cameraIndex.Get()) label->text = std::to_string(next);
    if (cameras != nullptr) cameras->ActivateCamera(next);
}

void PomvaleDebugPanelTab::SetSkinSet(int index) {
    if (HcUtils::ThemeSet::ThemeSetChanged.listenerCount() > 0) HcUtils::ThemeSet::ThemeSetChanged.Invoke(index);
    for (std::size_t i = 0; i < skinSetButtons.size(); ++i) {
        if (Engine::Button* button = skinSetButtons[i].Get()) SetButtonSelected(*button, static_cast<int>(i) == index);
    }
}

void PomvaleDebugPanelTab::SetButtonSelected(Engine::Button& button, bool selected) {
    const Engine::Color color = selected ? Engine::Color::green : Engine::Color::white;
    // Both colours are set so the mark looks the same whether or not the button has the UI's
    // selection.
    button.colors.normalColor = color;
    button.colors.selectedColor = color;
}

void PomvaleDebugPanelTab::AwakePlaying() {
    DebugPanelItemView::AwakePlaying();
    for (std::size_t i = 0; i < skinSetButtons.size(); ++i) {
        Engine::Button* button = skinSetButtons[i].Get();
        if (button == nullptr) continue;
        const int set = static_cast<int>(i);
        skinSetClicks.push_back(
            button->onClick.Connect(this, [set](PomvaleDebugPanelTab& page) { page.SetSkinSet(set); }));
    }
    if (Engine::Button* button = changeSkinBtn.Get()) {
        button->onClick.AddListener([] {
            // Looked up at each click, so the root need not exist yet when the page awakes.
            HalvernTools::ECSGame::GameRoot<void>* root = HalvernTools::ECSGame::GameRoot<void>::instance();
            if (root == nullptr) return;
            if (auto* skins = root->Get<PomvaleMoneySkinController>()) skins->IterateSkin();
        });
    }
}

// A step of 0 keeps a valid index as it is, but brings one out of range back in, shows it and
// activates its camera.
void PomvaleDebugPanelTab::Start() { ChangeCameraIndex(0); }

void PomvaleDebugPanelTab::OnEnablePlaying() {
    DebugPanelItemView::OnEnablePlaying();
    for (std::size_t i = 0; i < skinSetButtons.size(); ++i) {
        if (Engine::Button* button = skinSetButtons[i].Get()) {
            SetButtonSelected(*button, static_cast<int>(i) == HcUtils::ThemeSet::activeSet);
        }
    }
}

}  // namespace Pomvale
