/*
 * Keeps pages and buttons as two parallel lists, where the same index means the same tab. Every
 * click leads to SetShownTab, which walks both lists and switches each entry on or off. AddTab
 * extends both lists at run time and then lays all the buttons out again.
 */
#include "ui/TabView.h"

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Label.h"
#include "foundation/UtilsScene.h"

namespace HalvernTools {

void TabView::Awake() {
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        // An empty slot is skipped but still counts, so the later buttons keep their tab's index.
        if (Engine::Button* button = tabButtons[i].Get()) ListenTo(*button, static_cast<int>(i));
    }
    SetShownTab(startTabInd);
}

void TabView::ListenTo(Engine::Button& button, int index) {
    tabClicks.push_back(button.onClick.Connect(this, [index](TabView& view) { view.SetShownTab(index); }));
}

// An index outside the lists, such as -1, hides every page and leaves every button pressable.
void TabView::SetShownTab(int index) {
    // Stored before the pages switch, so code they run already reads the new index.
    tabInd = index;
    const Engine::Handle<TabView> self(this);
    // The lists may differ in length, so each is checked against its own size below.
    const std::size_t count = std::max(tabs.size(), tabButtons.size());
    for (std::size_t j = 0; j < count; ++j) {
        const bool current = static_cast<int>(j) == index;
        if (j < tabs.size()) {
            Utils::SetActiveSafe(tabs[j], current);
            // Showing or hiding a page runs its steps, which may have destroyed this view.
            if (!self) return;
        }
        if (j < tabButtons.size()) {
            if (Engine::Button* button = tabButtons[j].Get()) button->interactable = !current;
        }
    }
}

void TabView::AddTab(const std::string& name, Engine::GameObject& tab, const Engine::Button& tabButtonTemplate) {
    tab.SetName(name);
    // Taken before the lists grow, so it is the new tab's position. The click listener keeps this
    // number, which is right only while tabButtons is as long as tabs.
    const int index = static_cast<int>(tabs.size());
    Engine::Button& button = Engine::Instantiate(tabButtonTemplate);
    ListenTo(button, index);
    button.gameObject().SetName(name + "TabButton");
    Engine::Label* label = nullptr;
    if (button.transform().childCount() > 0)
        label = button.transform().GetChild(0).gameObject().GetComponent<Engine::Label>();
    if (label != nullptr) {
        label->text = name;
    } else {
        Engine::Log::Error("TabView: the tab button template '%s' has no label on its first child",
                           tabButtonTemplate.name().c_str());
    }
    // The page's active state and the button's interactable flag are not touched here; the next
    // SetShownTab sets both.
    tabButtons.emplace_back(&button);
    tabs.emplace_back(&tab);
    ReparentButtons();
}

void TabView::ReparentButtons() {
    std::vector<Engine::HorizontalLayoutGroup*> rows;
    for (const auto& line : tabButtonLines) {
        if (Engine::HorizontalLayoutGroup* row = line.Get()) rows.push_back(row);
    }
    const std::size_t count = tabButtons.size();
    // Rounds up: 7 buttons on 3 rows give 3 per row, placed 3, 3 and 1. With 5 buttons on 4 rows
    // the last row stays empty. Rounding up also keeps i / perRow below the number of rows.
    const std::size_t perRow = rows.empty() ? count : (count + rows.size() - 1) / rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        Engine::Button* button = tabButtons[i].Get();
        if (button == nullptr) continue;
        Engine::Transform& parent = rows.empty() ? transform() : rows[perRow > 0 ? i / perRow : 0]->transform();
        Engine::Transform& moved = button->transform();
        moved.SetParent(&parent, false);
        // Keeps the buttons of a row in order, whichever row they came from.
        moved.SetAsLastSibling();
        moved.SetLocalScale(Engine::Vector3::one);
        moved.SetLocalRotation(Engine::Quaternion::identity);
        ZTo0(moved);
    }
}

void TabView::Clear() {
    bool anyRow = false;
    for (const auto& line : tabButtonLines) {
        if (Engine::HorizontalLayoutGroup* row = line.Get()) {
            anyRow = true;
            Utils::DestroyChildren(row->transform());
        }
    }
    // Without a live row this removes everything directly under the view, including pages placed
    // there.
    if (!anyRow) Utils::DestroyChildren(transform());
    tabButtons.clear();
    tabs.clear();
}

void TabView::ZTo0(Engine::Transform& transform) {
    const Engine::Vector3 local = transform.localPosition();
    transform.SetLocalPosition({local.x, local.y, 0.0f});
}

}  // namespace HalvernTools
