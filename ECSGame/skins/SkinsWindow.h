#pragma once

// The skins window: the tabs of the skin collections, the header and hint of the tab the scroll
// view stands at, and the way back to the main menu. Opened by the main menu's customization
// button.

#include <vector>

#include "ECSGame/levels/ScrollArrowsView.h"
#include "ECSGame/skins/MoneySkinTabView.h"
#include "ECSGame/skins/ProgressSkinTabView.h"
#include "ECSGame/skins/SkinsTabView.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "ui/Window.h"

namespace HalvernTools::ECSGame {

class SkinsWindow : public Window {
public:
    Engine::Handle<Engine::Label> header;
    Engine::Handle<Engine::Label> hint;
    Engine::Handle<Engine::ScrollView> scrollRect;   // optional
    Engine::Handle<ScrollArrowsView> scroll;         // optional
    Engine::Handle<MoneySkinTabView> moneyTab;
    Engine::Handle<ProgressSkinTabView> progressTab;   // optional
    std::vector<Engine::Handle<SkinsTabView>> tabs;
    int activeTabIndex = 0;

    // The registered window of this class (or derived), shown.
    static void Show();

    // The tabs become the money tab alone (the progress tab's object is switched off), the scroll
    // arrows are switched off, and every move of the scroll view updates the window.
    void Awake() override;
    void OnEnable() override;
    // The active tab: 0, or with a scroll view its horizontal position times the tab count,
    // rounded half to even and clamped to the tabs; its name and hint (empty without one), and
    // every tab told whether it is the active one.
    virtual void UpdateView();
    // Hides the window, then back to the main menu.
    void OnClosePressed() override;

private:
    Engine::Connection scrolled;
};

}  // namespace HalvernTools::ECSGame
