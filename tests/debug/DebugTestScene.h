/*
 * Supplies the shared scene and helpers with which the debug tests run a real panel without any
 * prefab. PanelScene creates an inactive templates object and an inactive root; a test then adds
 * pages and changes settings, and Build puts the panel together and activates the root, which
 * wakes it with its references in place. Pages and settings meant for the panel's start must
 * therefore come before Build. Afterwards the tap and code helpers feed input to the running
 * panel.
 */
#pragma once

// A developer panel built in code for the debug tools' tests: the panel with its menu, keypad
// (ten digit buttons), tab view and tab page template, and test pages whose placement is data, on
// the headless 1080 x 1920 screen.

#include <string>
#include <vector>

#include "ECSGame/ECSGameTypes.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPanelItemView.h"
#include "debug/DebugPanelSettings.h"
#include "debug/DebugPanelTabView.h"
#include "debug/DebugTypes.h"
#include "debug/PasswordView.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/BuildMode.h"
#include "foundation/FoundationTypes.h"
#include "services/ServicesTypes.h"
#include "support/UiTestTree.h"
#include "ui/TabView.h"
#include "ui/UiTypes.h"

namespace DebugTests {

// A page whose tab, module and priority are fields, so copies keep them.
class TestPage final : public HalvernTools::DebugTools::DebugPanelItemView {
public:
    std::string tabName;
    std::string moduleName;
    float priority = 0.0f;

    // Shared by all pages, so the calls of different pages land in one list in the order they
    // happen. PanelScene empties it for each new scene.
    static inline std::vector<std::string> panelAwakeCalls;

    // Built from the fields on each call, so a test may move a page by changing them at any time.
    [[nodiscard]] HalvernTools::DebugTools::DebugPanelPlace whereToShow() const override {
        return {tabName, moduleName};
    }
    [[nodiscard]] float sortPriority() const override { return priority; }
    // Recording the object's name lets a test tell a template from its copy, whose name ends in
    // "(Clone)".
    void OnDebugPanelAwake() override { panelAwakeCalls.push_back(gameObject().name()); }
};

inline void RegisterTypes(Engine::TypeRegistry& registry) {
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    HalvernTools::ECSGame::RegisterECSGameTypes(registry);
    HalvernTools::DebugTools::RegisterDebugTypes(registry);
    // A field added to TestPage needs an entry of its own here, or the registry does not know it.
    registry.Class<TestPage, HalvernTools::DebugTools::DebugPanelItemView>("TestPage", "DebugTests.TestPage")
        .Field("tabName", &TestPage::tabName)
        .Field("moduleName", &TestPage::moduleName)
        .Field("priority", &TestPage::priority);
}

// A component on a new object whose fields setup fills before the object wakes.
template <class T, class F>
T& Awoken(const std::string& name, F&& setup, Engine::Transform* parent = nullptr) {
    Engine::GameObject& object = Engine::GameObject::Create(name, parent);
    // Adding a component to an active object would wake it with default fields. Switched off
    // first, the object wakes at the SetActive(true) below, after setup has run, provided its
    // parent is active as well.
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    setup(component);
    object.SetActive(true);
    return component;
}

inline TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterTypes;
    return options;
}

// The engine is the first member, so it exists before the objects created in it and is destroyed
// after the other members. The pointers stay null until Build fills them, so tests may use panel,
// keypad and tabView only after that call.
struct PanelScene {
    TestSupport::EngineFixture engine{Options()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::GameObject& templates = Engine::GameObject::Create("Templates", &canvas.transform());
    Engine::GameObject& root = Engine::GameObject::Create("PanelRoot", &canvas.transform());
    HalvernTools::DebugTools::DebugPanel* panel = nullptr;
    HalvernTools::DebugTools::PasswordView* keypad = nullptr;
    HalvernTools::TabView* tabView = nullptr;
    Engine::GameObject* menu = nullptr;
    Engine::Transform* tabsParent = nullptr;

    PanelScene() {
        // The templates object is never activated, which keeps the pages, buttons, headers and
        // tabs under it as patterns to copy and not live parts of the scene.
        templates.SetActive(false);
        root.SetActive(false);
        // The list is static and would otherwise still hold the names from an earlier scene in the
        // same run.
        TestPage::panelAwakeCalls.clear();
    }

    HalvernTools::DebugTools::DebugPanelSettings& settings() {
        return HalvernTools::DebugTools::DebugPanelSettings::instance();
    }

    // Pages join the settings in call order, which is also the order of their OnDebugPanelAwake
    // calls. The panel collects them when it wakes, so a page added after Build comes too late for
    // its tabs.
    TestPage& AddPage(const std::string& name, const std::string& tab, const std::string& module, float priority) {
        Engine::GameObject& object = TestSupport::MakeRect(name, templates.transform()).gameObject();
        TestPage& page = object.AddComponent<TestPage>();
        page.tabName = tab;
        page.moduleName = module;
        page.priority = priority;
        settings().itemViews.emplace_back(&page);
        return page;
    }

    // Builds the panel and runs its creation step.
    void Build(HalvernTools::BuildModeType mode = HalvernTools::BuildModeType::Develop) {
        // Set before the root is activated, so the panel never runs under a mode left from
        // elsewhere.
        HalvernTools::BuildModeSettings::instance()._mode = mode;
        menu = &TestSupport::MakeRect("Menu", root.transform()).gameObject();
        tabView =
            &TestSupport::MakeRect("TabButtons", menu->transform()).gameObject().AddComponent<HalvernTools::TabView>();
        tabsParent = &TestSupport::MakeRect("TabsParent", menu->transform());

        Engine::RectTransform& keypadRect = TestSupport::MakeRect("Keypad", root.transform());
        keypad = &keypadRect.gameObject().AddComponent<HalvernTools::DebugTools::PasswordView>();
        // Keys are appended from 0 to 9, so digitButtons[8] is the key for 8. Tests that press
        // keys by index depend on this order.
        for (int digit = 0; digit < 10; ++digit) {
            Engine::RectTransform& key = TestSupport::MakeImageRect("Digit" + std::to_string(digit), keypadRect);
            keypad->digitButtons.emplace_back(&key.gameObject().AddComponent<Engine::Button>());
        }
        // The keypad starts hidden, so finding it active later means that the panel asked for a
        // code.
        keypadRect.gameObject().SetActive(false);

        Engine::RectTransform& buttonRect = TestSupport::MakeImageRect("TabButton", templates.transform());
        Engine::Button& buttonTemplate = buttonRect.gameObject().AddComponent<Engine::Button>();
        TestSupport::MakeRect("Label", buttonRect).gameObject().AddComponent<Engine::Label>();

        Engine::RectTransform& headerRect = TestSupport::MakeRect("Header", templates.transform());
        auto& header = headerRect.gameObject().AddComponent<HalvernTools::DebugTools::DebugPanelItemHeader>();
        header.header = &TestSupport::MakeRect("Caption", headerRect).gameObject().AddComponent<Engine::Label>();

        Engine::RectTransform& tabRect = TestSupport::MakeRect("Tab", templates.transform());
        auto& tab = tabRect.gameObject().AddComponent<HalvernTools::DebugTools::DebugPanelTabView>();
        // A tab needs both parents: the list takes several pages with their headers, the single
        // one takes a page that fills the tab.
        Engine::GameObject& list = TestSupport::MakeRect("List", tabRect).gameObject();
        Engine::GameObject& single = TestSupport::MakeRect("Single", tabRect).gameObject();
        tab.headerTemplate = &header;
        tab.multipleItemsParentSceneObject = &list;
        tab.multipleItemsParentTransform = &list.transform();
        tab.singleItemParent = &single.transform();

        // The root is still inactive at this point, which leaves time to fill in the panel's
        // references before it wakes. A reference assigned after the activation below would be
        // missing during that step.
        panel = &root.AddComponent<HalvernTools::DebugTools::DebugPanel>();
        panel->debugMenuParent = menu;
        panel->passwordView = keypad;
        panel->tabView = tabView;
        panel->tabButtonTemplate = &buttonTemplate;
        panel->tabTemplate = &tab;
        panel->tabsParent = tabsParent;
        root.SetActive(true);
        engine.StepFrame(0.25f);
    }

    // One tap in the top-left corner: down for a quarter second, then up for a quarter second.
    void CornerTap() { TapAt(50.0f, 1900.0f); }
    // Press and release are each followed by a frame of their own, so the panel sees them in
    // separate updates. Two taps in a row thus have their releases half a second apart, the
    // spacing on which the tap window cases are counted.
    void TapAt(float x, float y) {
        engine.MouseDown(x, y);
        engine.StepFrame(0.25f);
        engine.MouseUp(x, y);
        engine.StepFrame(0.25f);
    }
    // Calls the keypad directly and leaves its buttons out. Subtracting '0' turns the character
    // '8' into the number 8, so the string may hold digits only.
    void TypeCode(const std::string& digits) {
        for (char digit : digits) keypad->OnDigitPressed(digit - '0');
    }
};

}  // namespace DebugTests
