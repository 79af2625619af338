#pragma once

// Tab pages with one button each, built in the scene or at run time. The shown tab's button cannot
// be pressed. With button rows (horizontal layout groups), the buttons are spread over the rows
// in order, ceil(buttons / rows) per row; without rows they sit under the tab view itself.

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"

namespace HalvernTools {

class TabView final : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::HorizontalLayoutGroup>> tabButtonLines;
    std::vector<Engine::Handle<Engine::Button>> tabButtons;
    std::vector<Engine::Handle<Engine::GameObject>> tabs;
    int startTabInd = 0;
    int tabInd = 0;

    void SetShownTab(int index);
    // Adds a tab (not shown) whose button is a copy of the template, named name + "TabButton",
    // its first child's label reading name.
    void AddTab(const std::string& name, Engine::GameObject& tab, const Engine::Button& tabButtonTemplate);
    // Destroys every button (the rows' children, or the view's own children) and forgets the tabs;
    // pages kept elsewhere stay.
    void Clear();
    static void ZTo0(Engine::Transform& transform);

    void Awake() override;

private:
    void ListenTo(Engine::Button& button, int index);
    void ReparentButtons();

    std::vector<Engine::Connection> tabClicks;
};

}  // namespace HalvernTools
