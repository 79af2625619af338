/*
 * Drives two debug views inside a small engine scene: a browser that shows one level of the
 * transform tree at a time with a toggle for each row, and a list that switches marked objects by
 * shared name. Each fixture builds a template row under a switched-off holder, and the view gets
 * its fields from a callback passed to Awoken. The tests then flip toggles and press rows as a
 * user would, and compare the rows and labels shown with the objects' own activeSelf flags.
 * Fixture members depend on each other, so their declaration order is also the order in which the
 * scene is built.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/DebugSceneObjectsDisabling.h"
#include "debug/SceneDisablingView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using namespace HalvernTools::DebugTools;
using DebugTests::Awoken;
using testing::ElementsAre;

// A garden-like scene (World with Level with Cube, a Sun) beside a panel canvas whose browser has
// a row template, and an event system and a camera the panel needs.
struct BrowserScene {
    // Members initialise in declaration order and are destroyed in reverse, so the engine stands
    // before the objects created in it and outlasts them.
    TestSupport::EngineFixture engine{DebugTests::Options()};
    // The roots are created in the order the listing test expects them: World, Sun, Main Camera,
    // EventSystem, Panel. Moving one of these declarations calls for the same move there.
    Engine::GameObject& world = Engine::GameObject::Create("World");
    Engine::GameObject& level = Engine::GameObject::Create("Level", &world.transform());
    Engine::GameObject& cube = Engine::GameObject::Create("Cube", &level.transform());
    Engine::GameObject& sun = Engine::GameObject::Create("Sun");
    // A lambda called on the spot lets one initialiser create, tag and equip the object. Its
    // written return type matters: a deduced one would drop the reference and return a Camera by
    // value.
    Engine::Camera& camera = []() -> Engine::Camera& {
        Engine::GameObject& object = Engine::GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        return object.AddComponent<Engine::Camera>();
    }();
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas("Panel");
    Engine::Transform& rows = TestSupport::MakeRect("Rows", canvas.transform());
    Engine::Label& depth =
        TestSupport::MakeRect("Depth", canvas.transform()).gameObject().AddComponent<Engine::Label>();
    Engine::Label& path = TestSupport::MakeRect("Path", canvas.transform()).gameObject().AddComponent<Engine::Label>();
    Engine::GameObject& back = TestSupport::MakeRect("Back", canvas.transform()).gameObject();
    // Calls a member function while the fixture is still being built. That function reads canvas,
    // so this line has to stay below it.
    TransformView& rowTemplate = MakeRowTemplate();
    // Null until the first Open. Close, Rows and RowOf dereference it without a check, so a test
    // opens the browser before using them.
    SceneDisablingView* browser = nullptr;

    TransformView& MakeRowTemplate() {
        Engine::GameObject& holder = TestSupport::MakeRect("Templates", canvas.transform()).gameObject();
        // The holder is switched off and the row's own flag left alone, so the template is hidden
        // only through its parent.
        holder.SetActive(false);
        Engine::Transform& row = TestSupport::MakeRect("Row", holder.transform());
        auto& view = row.gameObject().AddComponent<TransformView>();
        view.enabledCheckbox = &TestSupport::MakeImageRect("Check", row).gameObject().AddComponent<Engine::Toggle>();
        view.nameLabel = &TestSupport::MakeRect("Name", row).gameObject().AddComponent<Engine::Label>();
        view.childCountLabel = &TestSupport::MakeRect("Count", row).gameObject().AddComponent<Engine::Label>();
        view.toChildrenParent = &TestSupport::MakeRect("Down", row).gameObject();
        return view;
    }

    // The first call builds the browser; later calls only switch the same object back on.
    // Reopening therefore tests a view that keeps its state, not a new one.
    SceneDisablingView& Open() {
        if (browser != nullptr) {
            browser->gameObject().SetActive(true);
            return *browser;
        }
        browser = &Awoken<SceneDisablingView>(
            "Browser",
            [this](SceneDisablingView& view) {
                view.depthLabel = &depth;
                view.pathLabel = &path;
                view.transformTemplate = &rowTemplate;
                view.viewsParent = &rows;
                view.backParent = &back;
            },
            &canvas.transform());
        return *browser;
    }
    void Close() { browser->gameObject().SetActive(false); }

    // Rows shown now: name, toggle on, toggle usable.
    struct Row {
        std::string name;
        bool on;
        bool usable;
        // ElementsAre compares rows with this. Being defaulted, it takes in a field added to Row
        // later.
        friend bool operator==(const Row&, const Row&) = default;
        // GoogleTest prints rows through this when a match fails, for example "Sun on" or "Main
        // Camera on locked".
        friend std::ostream& operator<<(std::ostream& out, const Row& row) {
            return out << row.name << (row.on ? " on" : " off") << (row.usable ? "" : " locked");
        }
    };
    std::vector<Row> Rows() const {
        std::vector<Row> shown;
        for (const auto& view : browser->transformViews) {
            // A view that is switched off is no row on screen, so it is skipped here and in RowOf.
            if (!view->gameObject().activeSelf()) continue;
            shown.push_back(
                {view->nameLabel->text, view->enabledCheckbox->isOn(), view->enabledCheckbox->interactable});
        }
        return shown;
    }
    // Returns the first shown row of that name and throws when there is none, which fails the test
    // with the missing name. Look a row up again after walking up or down, since the list then
    // shows other objects.
    TransformView& RowOf(const std::string& name) const {
        for (const auto& view : browser->transformViews) {
            if (view->gameObject().activeSelf() && view->nameLabel->text == name) return *view;
        }
        throw std::runtime_error("no row " + name);
    }
};

TEST(SceneDisablingView, DepthAndPathWalkUpToTheRoot) {
    BrowserScene scene;
    struct Case {
        const Engine::Transform* t;
        int depth;
        std::string path;
    };
    // The depth counts the transform itself, so Cube below Level below World gives 3 and a root
    // gives 1. Null stands for the place above the roots.
    const Case cases[] = {
        {&scene.cube.transform(), 3, "World->Level->Cube"},
        {&scene.world.transform(), 1, "World"},
        {nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SceneDisablingView::GetDepthPath(c.t), std::make_pair(c.depth, c.path));
    }
}

TEST(SceneDisablingView, ListsRootsWalksDownAndBackUp) {
    BrowserScene scene;
    SceneDisablingView& browser = scene.Open();
    using Row = BrowserScene::Row;
    // The last three roots are what the panel needs to work: their toggles show on but cannot be
    // used.
    EXPECT_THAT(scene.Rows(),
                ElementsAre(Row{"World", true, true}, Row{"Sun", true, true}, Row{"Main Camera", true, false},
                            Row{"EventSystem", true, false}, Row{"Panel", true, false}));
    EXPECT_FALSE(scene.back.activeSelf());
    EXPECT_EQ(scene.depth.text, "0");
    // After two steps down, Level is the parent whose children are listed. Path and depth describe
    // that parent, hence "World->Level" and 2, not Cube's 3.
    scene.RowOf("World").OnToChildrenPressed();
    scene.RowOf("Level").OnToChildrenPressed();
    EXPECT_THAT(scene.Rows(), ElementsAre(Row{"Cube", true, true}));
    EXPECT_EQ(scene.path.text, "World->Level");
    EXPECT_EQ(scene.depth.text, "2");
    EXPECT_TRUE(scene.back.activeSelf());
    EXPECT_FALSE(scene.RowOf("Cube").toChildrenParent->activeSelf()) << "no children to walk into";
    // The first press goes from Level's children to World's, the second from there to the five
    // roots.
    browser.OnToParentPressed();
    browser.OnToParentPressed();
    EXPECT_EQ(scene.Rows().size(), 5u) << "up from a root lists the roots";
}

TEST(SceneDisablingView, ASwitchedOffRootStaysListedAfterReopening) {
    BrowserScene scene;
    scene.Open();
    std::vector<std::string> raised;
    scene.browser->onSetTransformEnabled = [&raised](Engine::Transform& t, bool on) {
        raised.push_back(t.gameObject().name() + (on ? " on" : " off"));
    };
    scene.RowOf("Sun").enabledCheckbox->SetIsOn(false);
    EXPECT_FALSE(scene.sun.activeSelf());
    // Sun is off when the browser opens again. A listing that gathered only active roots would
    // lose it, and RowOf would throw.
    scene.Close();
    scene.Open();
    EXPECT_FALSE(scene.RowOf("Sun").enabledCheckbox->isOn());
    scene.RowOf("Sun").enabledCheckbox->SetIsOn(true);
    EXPECT_TRUE(scene.sun.activeSelf());
    // The exact list also shows that closing and reopening raises no call of its own.
    EXPECT_THAT(raised, ElementsAre("Sun off", "Sun on"));
}

TEST(SceneDisablingView, ThePanelsOwnObjectsCannotBeSwitched) {
    BrowserScene scene;
    SceneDisablingView& browser = scene.Open();
    for (Engine::GameObject* object :
         {&scene.canvas.gameObject(), &scene.events.gameObject(), &scene.camera.gameObject()}) {
        SCOPED_TRACE(object->name());
        // Calls the method directly, past the locked toggle, so the refusal has to come from the
        // browser itself.
        browser.SetTransformEnabled(object->transform(), false);
        EXPECT_TRUE(object->activeSelf());
        EXPECT_TRUE(browser.IsProtected(object->transform()));
    }
    // Open assigns no camera, so the browser has found this one on its own.
    EXPECT_EQ(browser.debugPanelCamera.Get(), &scene.camera);
}

TEST(SceneDisablingView, ARowHiddenByItsParentShowsOffAndIgnoresItsToggle) {
    BrowserScene scene;
    scene.Open();
    scene.RowOf("World").OnToChildrenPressed();
    scene.RowOf("Level").enabledCheckbox->SetIsOn(false);
    EXPECT_FALSE(scene.level.activeSelf());
    scene.RowOf("Level").OnToChildrenPressed();
    TransformView& cube = scene.RowOf("Cube");
    // The toggle shows whether Cube is visible in the scene, not its own flag, which is still on.
    EXPECT_FALSE(cube.enabledCheckbox->isOn());
    cube.enabledCheckbox->SetIsOn(false);
    // Were Cube's own flag cleared here, switching Level back on would no longer bring Cube back.
    EXPECT_TRUE(scene.cube.activeSelf()) << "on itself; only hidden";
}

struct DisablersScene {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    DebugDisablerToggleView& rowTemplate = MakeRowTemplate();

    DebugDisablerToggleView& MakeRowTemplate() {
        Engine::GameObject& holder = TestSupport::MakeRect("Templates", canvas.transform()).gameObject();
        holder.SetActive(false);
        Engine::Transform& row = TestSupport::MakeRect("Row", holder.transform());
        auto& view = row.gameObject().AddComponent<DebugDisablerToggleView>();
        view.toggle = &TestSupport::MakeImageRect("Check", row).gameObject().AddComponent<Engine::Toggle>();
        view.nameLabel = &TestSupport::MakeRect("Name", row).gameObject().AddComponent<Engine::Label>();
        view.countLabel = &TestSupport::MakeRect("Count", row).gameObject().AddComponent<Engine::Label>();
        return view;
    }
    // Makes an object carrying a marker. Objects with the same override share a row; without one
    // the object is listed under its own name, as Well and Fence are.
    Engine::GameObject& Marked(const std::string& name, const std::string& nameOverride = {}) {
        return Awoken<DisablableSceneObject>(name,
                                             [&nameOverride](DisablableSceneObject& marker) {
                                                 marker.nameOverride = nameOverride;
                                             })
            .gameObject();
    }
};

TEST(DebugSceneObjectsDisabling, OneRowPerNameSwitchesAndCountsItsObjects) {
    DisablersScene scene;
    Engine::GameObject& apple = scene.Marked("AppleTree", "Trees");
    Engine::GameObject& lemon = scene.Marked("LemonTree", "Trees");
    Engine::GameObject& well = scene.Marked("Well");
    Engine::GameObject& gone = scene.Marked("Fence");
    Engine::VerticalLayoutGroup& layout = TestSupport::MakeRect("List", scene.canvas.transform())
                                              .gameObject()
                                              .AddComponent<Engine::VerticalLayoutGroup>();
    auto& list = Awoken<DebugSceneObjectsDisabling>(
        "Disablers",
        [&](DebugSceneObjectsDisabling& view) {
            view.template_ = &scene.rowTemplate;
            view.layout = &layout;
        },
        &scene.canvas.transform());
    // Fence goes after the list was made, so its row has to remain with nothing left to count.
    Engine::Runtime::Current().Destroy(&gone);
    scene.engine.StepFrame(0.1f);
    scene.engine.StepFrame(0.1f);

    std::vector<std::string> names;
    for (const auto& row : list.shown) names.push_back(row->nameLabel->text);
    EXPECT_THAT(names, ElementsAre("Trees", "Well", "Fence"));
    // Switching on first makes the second call a real change to off, whatever the toggle started
    // at.
    list.shown[0]->toggle->SetIsOn(true);
    list.shown[0]->toggle->SetIsOn(false);
    EXPECT_FALSE(apple.activeSelf());
    EXPECT_FALSE(lemon.activeSelf());
    EXPECT_TRUE(well.activeSelf());
    // The count labels are read after a further frame, which gives the list an update in which to
    // refresh them.
    scene.engine.StepFrame(0.1f);
    EXPECT_EQ(list.shown[0]->countLabel->text, "2 total 0 enabled 2 disabled");
    EXPECT_EQ(list.shown[1]->countLabel->text, "1 total 1 enabled 0 disabled");
    EXPECT_EQ(list.shown[2]->countLabel->text, "0 total 0 enabled 0 disabled") << "a destroyed marker leaves its name";
    list.shown[2]->SetEnabled(false);   // a name with no objects changes nothing
    // Only a change across one frame is checked, so the test does not depend on how many frames
    // ran before.
    const bool layoutWas = layout.enabled();
    scene.engine.StepFrame(0.1f);
    EXPECT_NE(layout.enabled(), layoutWas) << "the layout is rebuilt every other frame";
}

}  // namespace
