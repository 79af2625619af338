/*
 * Rebuilds the window's state from the scroll position each time it is enabled or scrolled,
 * keeping nothing from the previous pass except the tab list. Awake fills that list and hooks the
 * scroll event, and UpdateView then derives the index, the two texts and each tab's active flag in
 * one go. Closing hands over to the main menu.
 */
#include "ECSGame/skins/SkinsWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ECSGame/levels/MainMenuWindow.h"
#include "engine/math/Vector2.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools::ECSGame {

void SkinsWindow::Show() { Window::Show<SkinsWindow>(nullptr); }

void SkinsWindow::Awake() {
    tabs.clear();
    tabs.emplace_back(moneyTab.Get());
    Utils::SetActiveSafe(moneyTab, true);
    Utils::SetActiveSafe(progressTab, false);
    if (ScrollArrowsView* arrows = scroll.Get()) arrows->SetEnabled(false);
    if (Engine::ScrollView* view = scrollRect.Get()) {
        scrolled = view->onValueChanged.Connect(this, &SkinsWindow::UpdateView);
    }
}

void SkinsWindow::OnEnable() { UpdateView(); }

void SkinsWindow::UpdateView() {
    const int count = static_cast<int>(tabs.size());
    activeTabIndex = 0;
    if (const Engine::ScrollView* view = scrollRect.Get(); view != nullptr && count > 0) {
        // The default rounding mode rounds halves to even.
        const float position = std::nearbyint(view->horizontalNormalizedPosition() * static_cast<float>(count));
        // A NaN would pass through the clamp, and converting it to int is undefined, so the index
        // then stays 0. With two tabs, position 0.75 gives 1.5, rounds to 2 and is clamped to 1.
        if (!std::isnan(position))
            activeTabIndex = static_cast<int>(std::clamp(position, 0.0f, static_cast<float>(count - 1)));
    }
    // An empty list leaves index 0 equal to the count, so nothing is read from it and both texts
    // are cleared.
    const SkinsTabView* active =
        activeTabIndex < count ? tabs[static_cast<std::size_t>(activeTabIndex)].Get() : nullptr;
    Utils::SetTextSafe(header, active == nullptr ? std::string() : active->TabName());
    Utils::SetTextSafe(hint, active == nullptr ? std::string() : active->TabHint());
    // A tab may show or hide objects from its update: walk a snapshot of the list.
    const std::vector<Engine::Handle<SkinsTabView>> snapshot = tabs;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        if (SkinsTabView* tab = snapshot[i].Get()) tab->SetActiveTab(static_cast<int>(i) == activeTabIndex);
    }
}

void SkinsWindow::OnClosePressed() {
    Window::OnClosePressed();
    MainMenuWindow::Show();
}

}  // namespace HalvernTools::ECSGame
