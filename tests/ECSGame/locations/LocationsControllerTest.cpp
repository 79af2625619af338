/*
 * Checks how the current location index is set, announced and turned into a template index, and
 * when the player may move on to the next location. The fixture tests act through Levels() on a
 * root made by MakeRoot(), then read either the Events() log or the labels and objects that a
 * stepped frame has refreshed. The template test needs no root: PlainLocations supplies just the
 * overrides that the base rule asks for, and the cases vary its count and looping.
 */
#include "ECSGame/locations/LocationsController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "ECSGame/locations/ChangeLocationIco.h"
#include "engine/core/GameObject.h"

namespace MetaGame {
namespace {

using Strings = std::vector<std::string>;

class LocationsControllerTest : public MetaGameFixture {
protected:
    // Reads the root on each call, so MakeRoot() has to come first.
    TestLevelsController& Levels() { return *MetaRoot::instance()->levels; }
};

TEST_F(LocationsControllerTest, SetLocationTellsControllersThenViewsAndChangedOnlyOnAChange) {
    MakeRoot();
    EXPECT_EQ(Events(), (Strings{"controller:set 0", "view:set 0"})) << "a new game sets the default location";
    Events().Clear();
    // Location 0 is already current: the set is announced to both sides again, but no change
    // follows.
    Levels().SetLocation(0);
    EXPECT_EQ(Events(), (Strings{"controller:set 0", "view:set 0"}));
    Events().Clear();
    Levels().SetLocation(2);
    EXPECT_EQ(Events(), (Strings{"controller:set 2", "view:set 2", "controller:changed 2"}));
    EXPECT_EQ(Levels().currLocationInd(), 2);
    Events().Clear();
    // Hiding is a set to index -1 and takes the same path, the change event included.
    Levels().HideLocations();
    EXPECT_EQ(Levels().currLocationInd(), -1);
    EXPECT_EQ(Events(), (Strings{"controller:set -1", "view:set -1", "controller:changed -1"}));
}

// The base rule, without level flow's hash choice.
class PlainLocations final : public Locations::LocationsController {
public:
    int count = 3;
    bool looping = true;
    [[nodiscard]] int locationsCount() const override { return count; }
    [[nodiscard]] bool loop() const override { return looping; }
    [[nodiscard]] bool canChangePrivate() const override { return true; }
};

TEST(LocationsTemplateIndex, LoopingTakesTheSignedRemainder) {
    struct Case {
        int index;
        int count;
        bool loop;
        int expected;
    };
    // The remainder keeps the sign of the index, as % does in C++: -4 of 3 gives -1, not 2. With a
    // count of 0, or without looping, the index comes back as it is, so a result may lie outside 0
    // to count - 1.
    const Case cases[] = {{4, 3, true, 1}, {3, 3, true, 0},  {-1, 3, true, -1}, {-4, 3, true, -1},
                          {5, 0, true, 5}, {7, 3, false, 7}, {2, 3, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count << (c.loop ? " looping" : ""));
        PlainLocations locations;
        locations.count = c.count;
        locations.looping = c.loop;
        EXPECT_EQ(locations.GetTemplateInd(c.index), c.expected);
    }
}

TEST_F(LocationsControllerTest, MovingOnAndTheChangeLocationButton) {
    LevelScene scene = BuildLevelScene(engine);
    TestLevelsController::multipliers = {{0, 12345.0}, {1, 1.5}, {2, 2.0}};
    MakeRoot();
    Engine::GameObject& icoObject = Engine::GameObject::Create("ChangeLocation");
    // Inactive until its references are wired, so that the component first runs with them in
    // place.
    icoObject.SetActive(false);
    auto& ico = icoObject.AddComponent<Locations::ChangeLocationIcoOf<Locations::ChangeLocationsWindow>>();
    Engine::GameObject& canChange = Engine::GameObject::Create("CanChange", &icoObject.transform());
    auto& curr = Engine::GameObject::Create("Curr", &icoObject.transform()).AddComponent<Engine::Label>();
    auto& next = Engine::GameObject::Create("Next", &icoObject.transform()).AddComponent<Engine::Label>();
    auto& button = Engine::GameObject::Create("Button", &icoObject.transform()).AddComponent<Engine::Button>();
    ico.canChangeParent = &canChange;
    ico.currMultiplier = &curr;
    ico.nextMultiplier = &next;
    ico.changeLocationButton = &button;
    icoObject.SetActive(true);

    engine.StepFrame();
    EXPECT_EQ(Levels().multiplier(), 12345.0);
    EXPECT_EQ(curr.text, "x12.34K");
    EXPECT_EQ(next.text, "x2") << "1.5 below 10000 is shown as the nearest whole number, halves to even";
    EXPECT_FALSE(canChange.activeSelf()) << "level flow allows moving on only after a level ended";
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(Levels().ChangeLocation());

    Levels().Play();
    Levels().DoWin();
    engine.StepFrame();
    EXPECT_TRUE(canChange.activeSelf());
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(Levels().ChangeLocation());
    EXPECT_EQ(Levels().currLocationInd(), 1);

    // Without looping, the last authored location is the end.
    TestLevelsController::looping = false;
    // Index 2 is the last of three, so there is no next multiplier to show, and the refused move
    // leaves the index alone.
    Levels().SetLocation(2);
    engine.StepFrame();
    EXPECT_TRUE(Levels().isMaxLocation());
    EXPECT_FALSE(Levels().ChangeLocation());
    EXPECT_EQ(Levels().currLocationInd(), 2);
    EXPECT_EQ(next.text, "");
    EXPECT_FALSE(canChange.activeSelf());
    EXPECT_EQ(scene.levelsView->locationsCount(), 3);
}

}  // namespace
}  // namespace MetaGame
