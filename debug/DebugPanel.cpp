/*
 * Runs the developer panel's life: opening and closing, the pause and password that go with it,
 * and the one-time building of its tabs. Awake applies the start state, then builds the tabs;
 * Update turns corner taps into SetShown calls. Changes of visibility end in Apply, which switches
 * the menu object, and pausedWhenOpened carries from Pause to Unpause whether the pause is the
 * panel's own. Settings are read from DebugPanelSettings when they are needed, not kept.
 */
#include "debug/DebugPanel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "ECSGame/GameTime.h"
#include "debug/DebugPanelItemView.h"
#include "debug/DebugPanelSettings.h"
#include "debug/DebugPanelTabView.h"
#include "debug/PasswordView.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "foundation/BuildMode.h"
#include "foundation/UtilsTemplates.h"

namespace HalvernTools::DebugTools {
namespace {

using ECSGame::GameTime;
using PageList = std::vector<Engine::Handle<DebugPanelItemView>>;

// Where the primary pointer (the mouse button, else the first touch) was released this frame.
std::optional<Engine::Vector2> PrimaryRelease() {
    if (Engine::Input::GetMouseButtonUp(0)) {
        const Engine::Vector3 position = Engine::Input::mousePosition();
        return Engine::Vector2{position.x, position.y};
    }
    if (Engine::Input::touchCount() > 0) {
        const Engine::TouchPoint touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Ended) return touch.position;
    }
    return std::nullopt;
}

struct TabGroup {
    std::string tab;
    PageList pages;
};

}  // namespace

int DebugPanel::presses() { return DebugPanelSettings::instance().openPanelPresses; }
float DebugPanel::pressesDuration() { return DebugPanelSettings::instance().openPanelPressDuration; }
bool DebugPanel::startsShown() { return DebugPanelSettings::instance().startsShown; }

bool DebugPanel::shown() const {
    const Engine::GameObject* parent = debugMenuParent.Get();
    return parent != nullptr && parent->activeSelf();
}

bool DebugPanel::shownRecently() const {
    return shown() || Engine::Time::realtimeSinceStartup() - lastClosingTime < SmallTime;
}

void DebugPanel::SetShown(bool value) {
    // Opening an open panel changes nothing: pausing again would take the panel's own pause for
    // someone else's, and the next closing would leave the game paused for good.
    if (value && shown()) return;
    Apply(value);
}

void DebugPanel::Apply(bool value) {
    if (Engine::GameObject* parent = debugMenuParent.Get()) parent->SetActive(value);
    if (value) {
        Pause();
        // The menu is already active and Pause has already run when the lock is tested, so a
        // refused password closes the panel through SetShown, which undoes both. After one correct
        // entry the panel stays unlocked, as nothing here clears passwordPassed.
        const bool locked =
            !BuildModeSettings::develop() && DebugPanelSettings::instance().passwordIfNotDevelop && !passwordPassed;
        if (locked) {
            if (PasswordView* keypad = passwordView.Get()) {
                const Engine::Handle<DebugPanel> self(this);
                keypad->Show([self](bool passed) {
                    if (DebugPanel* panel = self.Get()) panel->OnPasswordEntered(passed);
                });
            } else {
                // A locked panel without its keypad cannot be unlocked: it stays closed.
                Engine::Log::Error("Debug panel is locked but has no password view");
                Apply(false);
            }
        }
    } else {
        Unpause();
        lastClosingTime = Engine::Time::realtimeSinceStartup();
    }
}

void DebugPanel::OnPasswordEntered(bool passed) {
    if (passed) {
        passwordPassed = true;
    } else {
        SetShown(false);
    }
}

void DebugPanel::Pause() {
    // An already paused game, or one in a soft pause change, is left alone and the flag stays
    // false, so closing will leave that state as it was.
    pausedWhenOpened = !GameTime::IsChangingSoft() && !GameTime::paused();
    if (pausedWhenOpened) GameTime::SetPause(true);
}

void DebugPanel::Unpause() {
    if (pausedWhenOpened && !GameTime::IsChangingSoft() && GameTime::paused()) GameTime::SetPause(false);
    // Spent: a later closing must not lift a pause that someone else set meanwhile.
    pausedWhenOpened = false;
}

// The start state goes through Apply and not SetShown: with the menu already active in the scene,
// SetShown(true) would return early and skip both the pause and the password.
void DebugPanel::Awake() {
    ComponentHasInstance<DebugPanel>::Awake();
    // The menu may be active in the scene already; the start state applies all the same.
    Apply(startsShown());
    if (Engine::Button* close = closeButton.Get()) {
        closeClicked = close->onClick.Connect(this, &DebugPanel::OnClosePressed);
    }
    BuildTabs();
}

void DebugPanel::Update() {
    const std::optional<Engine::Vector2> release = PrimaryRelease();
    if (!release) return;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // y grows upward, so this is the top-left corner: on a 1000 x 2000 screen, a release with x
    // below 150 and y above 1700.
    if (release->x < 0.15f * width && release->y > 0.85f * height) {
        RegisterCornerTap(Engine::Time::realtimeSinceStartup());
    }
}

void DebugPanel::RegisterCornerTap(float now) {
    pressTimes.push_back(now);
    const std::size_t needed = static_cast<std::size_t>(std::max(presses(), 0));
    while (pressTimes.size() > needed) pressTimes.erase(pressTimes.begin());
    // Only the last needed taps are kept, so the front one starts the series. With 3 presses in 1
    // s, taps at 10.0, 10.4 and 10.9 toggle the panel, as 10.0 > 9.9. With presses of 0 or less
    // the list is empty here and taps do nothing.
    if (pressTimes.size() >= needed && !pressTimes.empty() && pressTimes.front() > now - pressesDuration()) {
        // Cleared so that the next tap starts a new series instead of toggling again with the old
        // taps.
        pressTimes.clear();
        SetShown(!shown());
    }
}

void DebugPanel::OnApplicationQuit() {
    if (shown()) Unpause();
}

void DebugPanel::BuildTabs() {
    const DebugPanelSettings& panelSettings = DebugPanelSettings::instance();
    std::vector<TabGroup> groups;
    for (const auto& page : panelSettings.itemViews) {
        DebugPanelItemView* view = page.Get();
        if (view == nullptr) continue;
        const auto [tab, module] = view->whereToShow();
        const auto& disabled = panelSettings.disabledModules;
        // Checked before a group is made, so a tab whose pages are all disabled does not appear.
        if (std::find(disabled.begin(), disabled.end(), module) != disabled.end()) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&tab](const TabGroup& g) { return g.tab == tab; });
        if (group == groups.end()) group = groups.insert(groups.end(), TabGroup{tab, {}});
        group->pages.emplace_back(view);
        view->OnDebugPanelAwake();
    }
    const auto key = [](const TabGroup& group) {
        // The key is the negated lowest priority of the tab's pages, so tabs go from the highest
        // such priority down. Pages of priority 5 and 1 give -1, a lone page of priority 3 gives
        // -3 and comes first. Equal keys keep the order in which itemViews first names the tabs.
        float largest = -1.0e30f;
        for (const auto& page : group.pages) {
            if (page) largest = std::max(largest, -page->sortPriority());
        }
        return largest;
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&key](const TabGroup& a, const TabGroup& b) { return key(a) < key(b); });

    DebugPanelTabView* tabTemplateView = tabTemplate.Get();
    if (tabTemplateView == nullptr) {
        if (!groups.empty())
            Engine::Log::Error("Debug panel has no tab template; its %d tabs are not built",
                               static_cast<int>(groups.size()));
        return;
    }
    Engine::Transform* parent = tabsParent.Get();
    if (parent != nullptr) parent->gameObject().SetActive(false);
    Utils::UpdateTemplatesList<DebugPanelTabView>(shownTabs, groups, *tabTemplateView, parent,
                                                  [](const TabGroup& group, DebugPanelTabView& tab) {
                                                      tab.SetItems(group.pages);
                                                  });
    for (const auto& tab : shownTabs) {
        if (tab) tab->gameObject().SetActive(false);
    }
    if (parent != nullptr) parent->gameObject().SetActive(true);

    TabView* tabs = tabView.Get();
    const Engine::Button* buttonTemplate = tabButtonTemplate.Get();
    if (tabs == nullptr || buttonTemplate == nullptr) {
        if (!groups.empty())
            Engine::Log::Error("Debug panel has no tab view or tab button template; its tabs have no buttons");
        return;
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Relies on UpdateTemplatesList having left one live tab per group in the same order,
        // since captions and tabs are paired by index.
        tabs->AddTab(groups[i].tab, shownTabs[i]->gameObject(), *buttonTemplate);
    }
    tabs->SetShownTab(tabs->startTabInd);
}

}  // namespace HalvernTools::DebugTools
