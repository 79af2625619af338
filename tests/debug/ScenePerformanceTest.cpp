/*
 * Tests the debug switches that list a scene's canvases or cameras in a dropdown and turn the
 * chosen one on or off with a toggle. MakeSwitch builds the controls and the view on a panel
 * canvas. The tests then drive the dropdown and toggle as a user would, and read back the option
 * texts, the status label and the scene objects. The scene objects are created before the switch,
 * so its first listing includes them.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/DebugPanel.h"
#include "debug/DebugScenePerformance.h"
#include "engine/core/Time.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using namespace HalvernTools::DebugTools;
using DebugTests::Awoken;
using testing::ElementsAre;

// Copies the option texts in dropdown order, so one comparison covers which objects are listed,
// their order and their on/off suffix. The fixture's own options come from the qualified
// DebugTests::Options().
std::vector<std::string> Options(const Engine::Dropdown& dropdown) {
    std::vector<std::string> texts;
    for (const auto& option : dropdown.options) texts.push_back(option.text);
    return texts;
}

// The switch's dropdown, toggle and status label on a panel canvas.
template <class T>
T& MakeSwitch(Engine::Canvas& panel) {
    Engine::Dropdown& dropdown =
        TestSupport::MakeImageRect("Selector", panel.transform()).gameObject().AddComponent<Engine::Dropdown>();
    Engine::Toggle& toggle =
        TestSupport::MakeImageRect("On", panel.transform()).gameObject().AddComponent<Engine::Toggle>();
    Engine::Label& status =
        TestSupport::MakeRect("Status", panel.transform()).gameObject().AddComponent<Engine::Label>();
    // The callback hands the view its three controls. The view is parented to the panel, as the
    // controls are, so hiding the panel's object hides them together.
    return Awoken<T>(
        "Switch",
        [&](T& view) {
            view.selector = &dropdown;
            view.selectedOn = &toggle;
            view.status = &status;
        },
        &panel.transform());
}

// Five canvases exist but three are listed: ShopTemplate is left out, and so is Nested, which sits
// under Hud. Panel, which carries the switch itself, is listed too.
TEST(DebugCanvasPerformance, SwitchesTheChosenRootCanvasOffAndOn) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::Canvas& hud = TestSupport::MakeCanvas("Hud");
    TestSupport::MakeCanvas("Popup");
    TestSupport::MakeCanvas("ShopTemplate");
    Engine::GameObject& nestedHolder = TestSupport::MakeRect("Nested", hud.transform()).gameObject();
    nestedHolder.AddComponent<Engine::Canvas>();
    Engine::Canvas& panel = TestSupport::MakeCanvas("Panel");
    auto& canvases = MakeSwitch<DebugCanvasPerformance>(panel);

    EXPECT_THAT(Options(*canvases.selector), ElementsAre("Hud on", "Popup on", "Panel on"));
    EXPECT_EQ(canvases.status->text, "3 canvases, 3 enabled");
    canvases.selector->SetValue(1);
    EXPECT_TRUE(canvases.selectedOn->isOn());
    // Acts on entry 1, Popup. Its text changes to "Popup off" and the enabled count falls from 3
    // to 2, while the total stays 3 because a canvas that is off remains listed.
    canvases.selectedOn->SetIsOn(false);
    EXPECT_THAT(Options(*canvases.selector), ElementsAre("Hud on", "Popup off", "Panel on"));
    EXPECT_EQ(canvases.status->text, "3 canvases, 2 enabled");
    EXPECT_EQ(canvases.selector->value(), 1) << "the selection stays";
    // Hiding and showing the view makes it refresh its list. A refresh that reset the dropdown to
    // 0 would point the toggle at Hud instead of Popup.
    canvases.gameObject().SetActive(false);
    canvases.gameObject().SetActive(true);
    EXPECT_EQ(canvases.selector->value(), 1) << "and stays across refreshes";
    canvases.selectedOn->SetIsOn(true);
    EXPECT_THAT(Options(*canvases.selector), ElementsAre("Hud on", "Popup on", "Panel on"));
    EXPECT_EQ(canvases.status->text, "3 canvases, 3 enabled");
}

TEST(DebugCanvasPerformance, TheSwitchShowsTheSelectedCanvasAfterEveryAction) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::Canvas& hud = TestSupport::MakeCanvas("Hud");
    TestSupport::MakeCanvas("Popup").gameObject().SetActive(false);
    Engine::Canvas& panel = TestSupport::MakeCanvas("Panel");
    Engine::GameObject& page = TestSupport::MakeRect("Page", panel.transform()).gameObject();
    auto& canvases = MakeSwitch<DebugCanvasPerformance>(panel);
    // Moves only the view under the page, so switching the page off and on re-enables the view and
    // makes it read the scene again. The dropdown, toggle and label stay directly under the panel.
    canvases.transform().SetParent(&page.transform());
    const auto shown = [&canvases] { return canvases.selectedOn->isOn(); };

    std::vector<bool> journal{shown()};   // the page as first shown: Hud selected, and it is on
    canvases.selector->SetValue(1);
    journal.push_back(shown());           // Popup, off
    canvases.selector->SetValue(0);
    journal.push_back(shown());           // Hud again
    canvases.selectedOn->SetIsOn(false);
    journal.push_back(shown());           // Hud switched off here
    // Both the object and the canvas component are turned back on, since a canvas shows as on only
    // when both are. Popup reads as off through its inactive object alone, and Hud does later
    // through its disabled component alone.
    hud.gameObject().SetActive(true);     // and back on elsewhere while the page is hidden
    hud.SetEnabled(true);
    page.SetActive(false);
    page.SetActive(true);
    journal.push_back(shown());
    hud.SetEnabled(false);                // off elsewhere, then the page is shown again
    page.SetActive(false);
    page.SetActive(true);
    journal.push_back(shown());
    // The fourth value is the user's own switch-off. The last two come from changes made outside
    // the switch, so they hold only if the toggle is reread when the page reappears.
    EXPECT_EQ(journal, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_THAT(Options(*canvases.selector), ElementsAre("Hud off", "Popup off", "Panel on"));
}

TEST(DebugCamerasPerformance, ListsEveryCameraAndSwitchesOne) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::Camera& main = Engine::GameObject::Create("Main Camera").AddComponent<Engine::Camera>();
    Engine::GameObject& off = Engine::GameObject::Create("Minimap");
    off.AddComponent<Engine::Camera>();
    // An inactive object must still be found and listed as off, otherwise the switch could never
    // turn it on.
    off.SetActive(false);
    Engine::Canvas& panel = TestSupport::MakeCanvas("Panel");
    auto& cameras = MakeSwitch<DebugCamerasPerformance>(panel);
    EXPECT_THAT(Options(*cameras.selector), ElementsAre("Main Camera on", "Minimap off"));
    EXPECT_EQ(cameras.status->text, "2 cameras, 1 enabled");
    cameras.selectedOn->SetIsOn(true);    // the chosen one is the first, already on
    cameras.selectedOn->SetIsOn(false);
    // Switching off clears both the object's active flag and the component's enabled flag.
    EXPECT_FALSE(main.gameObject().activeSelf());
    EXPECT_FALSE(main.enabled());
    EXPECT_EQ(cameras.status->text, "2 cameras, 0 enabled");
    cameras.selector->SetValue(1);
    // Entry 1 is off when selected, so this is a real change of the toggle. It turns Minimap on
    // and leaves the first camera off.
    cameras.selectedOn->SetIsOn(true);
    EXPECT_THAT(Options(*cameras.selector), ElementsAre("Main Camera off", "Minimap on"));
}

// The scene has a canvas but no camera, so neither the toggle nor index 3 refers to an entry. Both
// calls must return without reaching into the empty list.
TEST(DebugCamerasPerformance, AChangeWithNoValidSelectionDoesNothing) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::Canvas& panel = TestSupport::MakeCanvas("Panel");
    auto& cameras = MakeSwitch<DebugCamerasPerformance>(panel);
    EXPECT_EQ(cameras.status->text, "0 cameras, 0 enabled");
    cameras.selectedOn->SetIsOn(true);
    cameras.selector->SetValue(3);
    EXPECT_TRUE(cameras.cams().empty());
}

}  // namespace
