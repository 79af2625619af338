/*
 * Checks which UI objects are reported below the mouse, the fingers or a given position. Scene
 * puts an icon on a panel in one canvas and a label in a second, world canvas above it. The tests
 * queue input, step a frame so that it takes effect, and compare the names in the order reported,
 * topmost first. The list is kept for the frame, so changes to the scene show up after the next
 * step.
 */
#include "ui/UIUnderPos.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "tests/ui/WidgetTestSupport.h"

namespace {

using HalvernTools::UIUnderPos;
using testing::ElementsAre;

// The members build on one another in declaration order: engine, canvases, the panel in its
// canvas, the icon in the panel. A member has to stay below those it uses.
struct Scene {
    TestSupport::EngineFixture engine{WidgetTests::Options()};
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::Canvas& world = TestSupport::MakeCanvas("WorldCanvas");
    Engine::RectTransform& panel = TestSupport::MakeImageRect("Panel", canvas.rectTransform(), {}, {400.0f, 400.0f});
    Engine::RectTransform& icon = TestSupport::MakeImageRect("Icon", panel, {}, {100.0f, 100.0f});
    Engine::RectTransform& label =
        TestSupport::MakeImageRect("WorldLabel", world.rectTransform(), {}, {100.0f, 100.0f});
    UIUnderPos& under = Engine::GameObject::Create("UnderPos").AddComponent<UIUnderPos>();

    Scene() {
        // Puts the world label in front of the icon and panel, so it would head the list if it
        // were not left out.
        world.sortingOrder = 10;
        under.rootOfWorld = &world;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        under.IterateUIUnderFingers([&names](Engine::GameObject& object) { names.push_back(object.name()); });
        return names;
    }
};

TEST(UIUnderPos, ListsWhatIsUnderThePointerLeavingTheWorldRootOut) {
    Scene scene;
    const Engine::Vector2 centre = WidgetTests::ScreenOf({0.0f, 0.0f});
    scene.engine.input().QueueMouseMove(centre);
    scene.engine.StepFrame();
    EXPECT_THAT(scene.Names(), ElementsAre("Icon", "Panel"));
    EXPECT_TRUE(scene.under.FingersAboveUI());

    std::vector<std::string> all;
    // Without a world root nothing is filtered, and the label on the higher canvas comes first.
    scene.under.rootOfWorld = nullptr;
    scene.under.IterateUIUnderPos({centre.x, centre.y, 0.0f},
                                  [&all](Engine::GameObject& o) { all.push_back(o.name()); });
    EXPECT_THAT(all, ElementsAre("WorldLabel", "Icon", "Panel"));
}

TEST(UIUnderPos, RayCastsOncePerFrameHoweverOftenAsked) {
    Scene scene;
    scene.engine.input().QueueMouseMove(WidgetTests::ScreenOf({0.0f, 0.0f}));
    scene.engine.StepFrame();
    EXPECT_THAT(scene.Names(), ElementsAre("Icon", "Panel"));
    // The icon goes away within the same frame: asking again still gives this frame's list.
    scene.icon.gameObject().SetActive(false);
    EXPECT_THAT(scene.Names(), ElementsAre("Icon", "Panel"));
    EXPECT_TRUE(scene.under.FingersAboveUI());
    scene.engine.StepFrame();
    // The new frame casts again, so the hidden icon is gone from the list.
    EXPECT_THAT(scene.Names(), ElementsAre("Panel"));
}

TEST(UIUnderPos, FingersOnATouchDeviceAndNothingWithoutAnEventSystem) {
    Scene scene;
    scene.engine.input().SetTouchSupported(true);
    // The mouse rests on the icon, yet the icon is not expected below: with touch supported, the
    // fingers are asked instead.
    scene.engine.input().QueueMouseMove(WidgetTests::ScreenOf({0.0f, 0.0f}));
    scene.engine.FingerDown(0, 10.0f, 10.0f);
    // The second finger is 150 from the centre: within the panel's half width of 200 but outside
    // the icon's 50. The first one, near a screen corner, touches neither.
    scene.engine.FingerDown(1, WidgetTests::ScreenOf({150.0f, 0.0f}).x, WidgetTests::ScreenOf({150.0f, 0.0f}).y);
    scene.engine.StepFrame();
    EXPECT_THAT(scene.Names(), ElementsAre("Panel"));

    // The finger is still down over the panel; with the event system off, nothing is found all the
    // same.
    scene.events.SetEnabled(false);
    scene.engine.StepFrame();
    EXPECT_FALSE(scene.under.FingersAboveUI());
}

}  // namespace
