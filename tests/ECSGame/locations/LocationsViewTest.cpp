/*
 * Checks that the view follows the controller's location index, either by cloning a template under
 * itself or by switching its children on and off. BuildView() prepares three named locations
 * before the root exists; the tests then change the index and step a frame, because the view
 * catches up in its update and not at the call. Results are read from the child names, the view's
 * own entries in the shared event log, the popup window and the config singleton.
 */
#include "ECSGame/locations/LocationsView.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "ECSGame/locations/ChangeLocationsWindow.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ResourceService.h"
#include "ui/Windows.h"

namespace MetaGame {
namespace {

using Strings = std::vector<std::string>;
using Mode = Locations::LocationsView::Mode;

class LocationsViewTest : public MetaGameFixture {
protected:
    TestLevelsController& Levels() { return *MetaRoot::instance()->levels; }

    // A view over Forest, Desert and Lake: templates (Forest holds a location config) or children.
    TestLocationsView& BuildView(Mode mode) {
        // The object stays inactive until the mode and the list are filled in, since the creation
        // step already depends on them: in show/hide mode it hides the children.
        Engine::GameObject& object = Engine::GameObject::Create("Locations");
        object.SetActive(false);
        auto& view = object.AddComponent<TestLocationsView>();
        view.mode = mode;
        for (const std::string name : {"Forest", "Desert", "Lake"}) {
            if (mode == Mode::instantiateProjectTemplates) {
                // Only Forest gets a second object, a child of object 1 that carries the config.
                // That child is inactive, so finding the config must not depend on its object
                // being active. For the other names the string is empty and the object list closes
                // after one entry.
                const std::string config = name == "Forest"
                                               ? R"(, {"id": 3, "name": "Balance", "parent": 1, "active": false,
                         "components": [{"id": 4, "type": "TestLocationConfig", "fields": {"speed": 3}}]})"
                                               : "";
                // The file needs the folder and the extension, while Load() takes the bare name:
                // Resources/Forest.json is loaded as Forest.
                engine.WriteAsset("Resources/" + name + ".json",
                                  R"({"objects": [{"id": 1, "name": ")" + name +
                                      R"(", "components": [{"id": 2, "type": "LocationView"}]})" + config + "]}");
                view.locations.emplace_back(Engine::Resources::Load<Locations::LocationView>(name));
            } else {
                Engine::GameObject& child = Engine::GameObject::Create(name, &object.transform());
                view.locations.emplace_back(&child.AddComponent<Locations::LocationView>());
            }
        }
        object.SetActive(true);
        return view;
    }

    // The recorded events of the view itself.
    static Strings ViewEvents() {
        Strings result;
        // The controllers write to the same log, so entries are picked by prefix. With a start
        // position of 0, rfind can match only at the beginning of the string.
        for (const std::string& event : Events()) {
            if (event.rfind("locationsView", 0) == 0) result.push_back(event);
        }
        return result;
    }

    // Names come in child order. With activeOnly a child is judged by its own flag, whatever the
    // state of its parents.
    static Strings Children(const Engine::Transform& transform, bool activeOnly = false) {
        Strings names;
        for (const Engine::Transform* child : transform.children()) {
            if (!activeOnly || child->gameObject().activeSelf()) names.push_back(child->gameObject().name());
        }
        return names;
    }
};

TEST_F(LocationsViewTest, TemplateModeInstantiatesTheCurrentLocationAfresh) {
    TestLocationsView& view = BuildView(Mode::instantiateProjectTemplates);
    MakeRoot();
    engine.StepFrame();
    EXPECT_EQ(Children(view.transform()), Strings{"Forest(Clone)"});
    EXPECT_EQ(view.LocationName(), "Forest") << "the template's own name";
    // currLocationView is the entry of the list, here a template. The content on display is held
    // apart in shownLocationView, kept here for comparison after the restart.
    EXPECT_EQ(view.currLocationView(), view.locations[0].Get());
    Locations::LocationView* shown = view.shownLocationView.Get();
    ASSERT_NE(shown, nullptr);

    Levels().RestartLocation();
    engine.StepFrame();
    // The exact list also shows that the clone from before the restart is gone.
    EXPECT_EQ(Children(view.transform()), Strings{"Forest(Clone)"});
    EXPECT_NE(view.shownLocationView.Get(), shown) << "a restart shows fresh content";

    Levels().SetLocation(1);
    engine.StepFrame();
    EXPECT_EQ(Children(view.transform()), Strings{"Desert(Clone)"});
    EXPECT_EQ(view.LocationName(), "Desert");

    // Past the authored locations a looping controller picks a template by its hash.
    Levels().SetLocation(3);
    engine.StepFrame();
    EXPECT_EQ(Children(view.transform()), Strings{"Lake(Clone)"});

    // Index -1 has no template, so the clone goes away and the name becomes empty.
    Levels().HideLocations();
    engine.StepFrame();
    EXPECT_TRUE(Children(view.transform()).empty());
    EXPECT_EQ(view.LocationName(), "");
}

TEST_F(LocationsViewTest, ShowHideModeSwitchesTheChildren) {
    TestLocationsView& view = BuildView(Mode::showHideSceneTemplates);
    EXPECT_TRUE(Children(view.transform(), true).empty()) << "the creation step hides every child";
    MakeRoot();
    engine.StepFrame();
    EXPECT_EQ(Children(view.transform(), true), Strings{"Forest"});
    // Index 2 is within the three children and needs no looping; Forest has to be hidden again for
    // the list to hold Lake alone.
    Levels().SetLocation(2);
    engine.StepFrame();
    EXPECT_EQ(Children(view.transform(), true), Strings{"Lake"});
    EXPECT_EQ(view.LocationName(), "Lake");
    // Index 4 loops to template 1 (3 authored levels); the view shows that child.
    Levels().SetLocation(4);
    engine.StepFrame();
    EXPECT_EQ(Children(view.transform(), true), Strings{"Desert"});
    EXPECT_EQ(view.LocationName(), "Desert");
    Levels().HideLocations();
    engine.StepFrame();
    EXPECT_TRUE(Children(view.transform(), true).empty());
}

TEST_F(LocationsViewTest, UpdatesReportChangesButNotAfterAReset) {
    TestLocationsView& view = BuildView(Mode::showHideSceneTemplates);
    MakeRoot();
    engine.StepFrame();
    Events().Clear();
    // Every SetLocation resets the view: its next update shows the location without a change.
    Levels().SetLocation(1);
    engine.StepFrame();
    EXPECT_TRUE(ViewEvents().empty());
    // Changed behind the view's back (no reset): the update reports it.
    ECS::ECSUtils::ModifyComponent<Locations::LocationsData>(Locations::LocationsController::entity(),
                                                             [](Locations::LocationsData& data) {
                                                                 // Writing the component directly bypasses
                                                                 // SetLocation() and with it the reset, so the view
                                                                 // still remembers location 1 and can notice the
                                                                 // difference.
                                                                 data.currLocationInd = 2;
                                                             });
    Events().Clear();
    engine.StepFrame();
    EXPECT_EQ(ViewEvents(), Strings{"locationsView:changed 2"});
    EXPECT_EQ(view.prevLocationInd, 2);
    view.Reset();
    // The hidden state already uses -1, so the reset value has to be another one: -2 equals
    // neither a real index nor the hidden one.
    EXPECT_EQ(view.prevLocationInd, -2);
    EXPECT_FALSE(view.prevCanChange);
}

TEST_F(LocationsViewTest, MovingOnBecomingPossibleOpensTheWindowOnce) {
    Engine::GameObject& windowsObject = Engine::GameObject::Create("Windows");
    // Activating the parent later leaves the window closed, because the window object's own flag
    // stays off until it is shown.
    windowsObject.SetActive(false);
    Engine::GameObject& windowObject = Engine::GameObject::Create("ChangeLocation", &windowsObject.transform());
    windowObject.SetActive(false);
    auto& window = windowObject.AddComponent<Locations::ChangeLocationsWindow>();
    auto& ok = Engine::GameObject::Create("Ok", &windowObject.transform()).AddComponent<Engine::Button>();
    window.okButton = &ok;
    windowsObject.AddComponent<HalvernTools::Windows>().fillParentRect = false;
    windowsObject.SetActive(true);
    BuildView(Mode::showHideSceneTemplates);
    MakeRoot();
    // Already allowed at the first update after a reset: not reported.
    Levels().Play();
    Levels().DoWin();
    engine.StepFrame();
    EXPECT_FALSE(window.shown());

    Levels().GoToMenu();
    // A frame has to pass in the menu, so that the view has updated since its last reset and has
    // seen moving on as not possible. The loss below is then a step from not possible to possible,
    // which is what gets reported.
    engine.StepFrame();
    Events().Clear();
    Levels().Play();
    // A lost level allows moving on just as a won one does.
    Levels().DoLose();
    engine.StepFrame();
    EXPECT_EQ(ViewEvents(), Strings{"locationsView:canChange"});
    EXPECT_TRUE(window.shown());
    window.SetShown(false);
    engine.StepFrames(3);
    EXPECT_FALSE(window.shown()) << "it does not reopen while moving on stays possible";

    window.SetShown(true);
    // The button both closes the window and moves on, from location 0 to 1.
    ok.onClick.Invoke();
    EXPECT_FALSE(window.shown());
    EXPECT_EQ(Levels().currLocationInd(), 1);
}

TEST_F(LocationsViewTest, LocationConfigsAreFoundInTheCurrentLocation) {
    BuildView(Mode::instantiateProjectTemplates);
    MakeRoot();
    engine.StepFrame();
    // The instance belongs to the location on display and turns null when that location has no
    // config, so users must check it after each change of location. The speed of 3 comes from the
    // JSON written in BuildView().
    TestLocationConfig* config = TestLocationConfig::instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->speed, 3);
    Levels().SetLocation(1);
    engine.StepFrame();
    EXPECT_EQ(TestLocationConfig::instance(), nullptr) << "Desert holds no config";
}

}  // namespace
}  // namespace MetaGame
