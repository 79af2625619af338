#pragma once

// The developer panel: an in-game overlay that opens and closes with a quick multi-tap in the
// top-left corner of the screen (the taps counted in real time), pauses the game while it is open
// (lifting only a pause it set itself, and staying out of a soft pause change), asks for a digit
// code outside develop builds, and holds a row of tabs built once from the page templates of
// DebugPanelSettings: pages grouped by tab name, tabs ordered by their pages' priorities.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/ComponentHasInstance.h"
#include "ui/TabView.h"

namespace HalvernTools::DebugTools {

class DebugPanelItemView;
class DebugPanelTabView;
class PasswordView;

class DebugPanel final : public ComponentHasInstance<DebugPanel> {
public:
    static constexpr float SmallTime = 0.1f;

    Engine::Handle<Engine::GameObject> debugMenuParent;   // the visible root; shown while it is active
    Engine::Handle<PasswordView> passwordView;
    Engine::Handle<Engine::Button> closeButton;            // may be missing
    Engine::Handle<TabView> tabView;
    Engine::Handle<Engine::Button> tabButtonTemplate;
    Engine::Handle<DebugPanelTabView> tabTemplate;
    Engine::Handle<Engine::Transform> tabsParent;

    std::vector<Engine::Handle<DebugPanelTabView>> shownTabs;
    std::vector<float> pressTimes;   // real times of the recent corner taps, oldest first
    bool passwordPassed = false;
    bool pausedWhenOpened = false;
    float lastClosingTime = 0.0f;

    [[nodiscard]] bool shown() const;
    // Opening an open panel changes nothing.
    void SetShown(bool value);
    void OnOpenPressed() { SetShown(true); }
    void OnClosePressed() { SetShown(false); }
    // Shown, or closed less than SmallTime real seconds ago.
    [[nodiscard]] bool shownRecently() const;

    [[nodiscard]] static int presses();
    [[nodiscard]] static float pressesDuration();
    [[nodiscard]] static bool startsShown();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    void Apply(bool value);
    void OnPasswordEntered(bool passed);
    void Pause();
    void Unpause();
    void BuildTabs();
    void RegisterCornerTap(float now);
    Engine::Connection closeClicked;
};

}  // namespace HalvernTools::DebugTools
