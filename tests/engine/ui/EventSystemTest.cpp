/*
 * Drives the event system with scripted mouse and finger input and checks which object gets which
 * event, and in what order. Recorder components write the events they receive to one shared log,
 * and the tests compare that log with the expected sequence. Input is queued first and takes
 * effect when a frame is stepped, so a press, a move and a release that must be seen apart need a
 * step between them. A recorder can also throw or destroy its own object, which tests that
 * dispatch survives a failing handler.
 */
#include "engine/ui/EventSystem.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/UiTestTree.h"

namespace {

using Engine::PointerEventData;
using Engine::RectTransform;
using Engine::Vector2;
using testing::ElementsAre;
using TestSupport::EngineFixture;

// Writes every event it gets as "<object>:<event>"; at the event destroyOn names, it destroys its
// own object at once and then throws.
class Recorder final : public Engine::Component,
                       public Engine::ISelectHandler,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
public:
    TestSupport::EventRecorder* events = nullptr;
    bool throwOnClick = false;
    // Holds the bare event name, such as drag, without the object name that stands before it in
    // the log.
    std::string destroyOn;
    // This and pressCamera hold what the latest pointer event carried. A selection leaves them
    // alone, as it brings no pointer data.
    int lastPointerId = 0;
    Engine::Camera* pressCamera = nullptr;

    void OnSelect(Engine::BaseEventData& /*data*/) override { Note("select", nullptr); }
    void OnPointerDown(PointerEventData& data) override { Note("down", &data); }
    void OnPointerUp(PointerEventData& data) override { Note("up", &data); }
    void OnPointerClick(PointerEventData& data) override {
        // The event is logged before the throw, so the log shows that the handler was reached.
        Note("click", &data);
        if (throwOnClick) throw std::runtime_error("broken click handler");
    }
    void OnBeginDrag(PointerEventData& data) override { Note("beginDrag", &data); }
    void OnDrag(PointerEventData& data) override { Note("drag", &data); }
    void OnEndDrag(PointerEventData& data) override { Note("endDrag", &data); }

private:
    // The order matters: copy the pointer data, write the log entry, which needs the object's
    // name, and destroy last. The throw then leaves the calling handler too, so OnPointerClick
    // does not go on to read throwOnClick from a freed component.
    void Note(const std::string& what, PointerEventData* data) {
        if (data != nullptr) {
            lastPointerId = data->pointerId;
            pressCamera = data->pressEventCamera();
        }
        TestSupport::RecordTo(events, name() + ":" + what);
        if (what != destroyOn) return;
        // Nothing of this component may be read once its object is gone.
        Engine::Runtime::Current().DestroyImmediate(&gameObject());
        // Reading what is still fine here, since it is a string owned by the caller and not a
        // member.
        throw std::runtime_error("broken " + what);
    }
};

// An overlay canvas at scale 1 on the 1080 x 1920 headless screen: canvas units are pixels and
// the canvas centre is the screen point (540, 960).
struct PointerScene {
    // Has to stay the first member, because the event system and the canvas are created inside the
    // running engine.
    EngineFixture engine;
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    TestSupport::EventRecorder log;

    // Makes an object a handler of the recorded events. An object without a recorder or another
    // handler lets them pass to its ancestors, which several tests rely on.
    Recorder& Record(Engine::GameObject& object) {
        auto& recorder = object.AddComponent<Recorder>();
        recorder.events = &log;
        return recorder;
    }
    static Vector2 Screen(Vector2 canvasPoint) { return {540.0f + canvasPoint.x, 960.0f + canvasPoint.y}; }
    void Click(Vector2 canvasPoint) {
        const Vector2 at = Screen(canvasPoint);
        engine.Click(at.x, at.y);
    }
};

TEST(EventSystem, ClickGoesToTheNearestHandlingAncestorOfTheTopmostHit) {
    PointerScene scene;
    RectTransform& panel = TestSupport::MakeImageRect("Panel", scene.canvas.rectTransform(), {}, {400.0f, 400.0f});
    scene.Record(panel.gameObject());
    RectTransform& icon = TestSupport::MakeImageRect("Icon", panel, {}, {100.0f, 100.0f});
    RectTransform& cover =
        TestSupport::MakeImageRect("Cover", scene.canvas.rectTransform(), {150.0f, 0.0f}, {100.0f, 100.0f});
    scene.Record(cover.gameObject());

    // The icon is the topmost hit but handles nothing, so its parent, the panel, gets the press,
    // the release and the click.
    scene.Click({0.0f, 0.0f});
    EXPECT_THAT(scene.log, ElementsAre("Panel:down", "Panel:up", "Panel:click"));

    // Cover is drawn after the panel (later sibling), so it is on top where they overlap.
    scene.log.Clear();
    // The cover spans 100 to 200 and the panel ends at 200, so x = 160 lies inside both. The icon
    // ends at 50 and plays no part.
    scene.Click({160.0f, 0.0f});
    EXPECT_THAT(scene.log, ElementsAre("Cover:down", "Cover:up", "Cover:click"));

    // The ray cast lists what was hit, handler or not, with the topmost first: the icon is there
    // although it never receives an event.
    const auto hits = scene.events.RaycastAll(PointerScene::Screen({0.0f, 0.0f}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), &icon.gameObject());
    EXPECT_EQ(hits[1].gameObject.Get(), &panel.gameObject());
    EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST(EventSystem, ReleaseElsewhereDoesNotClick) {
    PointerScene scene;
    RectTransform& a = TestSupport::MakeImageRect("A", scene.canvas.rectTransform(), {-200.0f, 0.0f});
    RectTransform& b = TestSupport::MakeImageRect("B", scene.canvas.rectTransform(), {200.0f, 0.0f});
    scene.Record(a.gameObject());
    scene.Record(b.gameObject());
    // The pointer travels 400 pixels. With the usual threshold that would be a drag, and the
    // missing click could be put down to it instead of to the release over B.
    scene.events.pixelDragThreshold = 10000;
    const Vector2 from = PointerScene::Screen({-200.0f, 0.0f});
    const Vector2 to = PointerScene::Screen({200.0f, 0.0f});
    scene.engine.MouseDown(from.x, from.y);
    scene.engine.StepFrame();
    // The release goes to the object that was pressed, not to the one under the pointer, so A gets
    // the up event and B gets nothing.
    scene.engine.MouseUp(to.x, to.y);
    scene.engine.StepFrame();
    EXPECT_THAT(scene.log, ElementsAre("A:down", "A:up"));
}

TEST(EventSystem, CanvasesTakeEventsBySortingOrderOverlaysAbove) {
    PointerScene scene;
    scene.canvas.sortingOrder = 5;
    scene.Record(TestSupport::MakeImageRect("Front", scene.canvas.rectTransform()).gameObject());
    Engine::Canvas& back = TestSupport::MakeCanvas("Back");
    back.sortingOrder = 1;
    scene.Record(TestSupport::MakeImageRect("Behind", back.rectTransform()).gameObject());

    Engine::GameObject& view = Engine::GameObject::Create("Camera");
    auto& camera = view.AddComponent<Engine::Camera>();
    Engine::Canvas& world = TestSupport::MakeCanvas("CameraCanvas");
    world.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    world.worldCamera = &camera;
    // The highest order of the three, yet the click goes to an overlay: sorting order ranks the
    // overlays among themselves, and a camera canvas comes after them.
    world.sortingOrder = 100;
    scene.Record(TestSupport::MakeImageRect("OnCamera", world.rectTransform()).gameObject());

    scene.Click({0.0f, 0.0f});
    EXPECT_THAT(scene.log, ElementsAre("Front:down", "Front:up", "Front:click"));

    scene.log.Clear();
    // Now below the 1 of the back canvas, so the same click changes hands without any object being
    // moved.
    scene.canvas.sortingOrder = 0;
    scene.Click({0.0f, 0.0f});
    EXPECT_THAT(scene.log, ElementsAre("Behind:down", "Behind:up", "Behind:click"));

    scene.log.Clear();
    // One overlay goes by its object and the other by its component. Both have to stop taking
    // events before the camera canvas gets its turn.
    scene.canvas.gameObject().SetActive(false);
    back.SetEnabled(false);
    scene.Click({0.0f, 0.0f});
    EXPECT_THAT(scene.log, ElementsAre("OnCamera:down", "OnCamera:up", "OnCamera:click"));
}

TEST(EventSystem, DragBeginsPastTheThresholdAndTakesThePressAway) {
    PointerScene scene;
    RectTransform& list = TestSupport::MakeImageRect("List", scene.canvas.rectTransform(), {}, {600.0f, 600.0f});
    Recorder& dragger = scene.Record(list.gameObject());
    RectTransform& item = TestSupport::MakeImageRect("Item", list, {}, {100.0f, 100.0f});
    // The button takes the press but has no use for a drag, so the two go to different objects:
    // the press stays on the item and the drag goes up to the list.
    auto& button = item.gameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    static_cast<void>(dragger);

    const Vector2 start = PointerScene::Screen({0.0f, 0.0f});
    scene.engine.FingerDown(3, start.x, start.y);
    scene.engine.StepFrame();
    scene.engine.FingerMove(3, start.x + 6.0f, start.y);   // under the 10-pixel threshold
    scene.engine.StepFrame();
    // The press stopped at the button, so the list has not even seen a down event.
    EXPECT_TRUE(scene.log.empty());
    EXPECT_TRUE(button.IsPressed());
    // Crossing the threshold sends beginDrag and the first drag in the same frame. The move to 40
    // adds the second drag.
    scene.engine.FingerMove(3, start.x + 30.0f, start.y);
    scene.engine.StepFrame();
    scene.engine.FingerMove(3, start.x + 40.0f, start.y);
    scene.engine.StepFrame();
    scene.engine.FingerUp(3, start.x + 40.0f, start.y);
    scene.engine.StepFrame();

    EXPECT_THAT(scene.log, ElementsAre("List:beginDrag", "List:drag", "List:drag", "List:endDrag"));
    // The release is still over the button, 40 pixels from its centre. It does not click, because
    // the drag took the press away when it began.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(dragger.lastPointerId, 3);
}

TEST(EventSystem, ThrowingHandlerIsLoggedAndDispatchGoesOn) {
    PointerScene scene;
    RectTransform& target = TestSupport::MakeImageRect("Target", scene.canvas.rectTransform());
    Recorder& broken = scene.Record(target.gameObject());
    broken.throwOnClick = true;
    // The button shares the object with the recorder, which was added first and throws. The click
    // has to reach the button all the same.
    auto& button = target.gameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });

    TestSupport::LogCapture log;
    scene.Click({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Contains("broken click handler"));
    // A second click has to work as well, which shows that the exception left no half-finished
    // press behind.
    scene.Click({0.0f, 0.0f});
    EXPECT_EQ(clicks, 2);
}

// A handler destroys its own object at once and throws, at each event of a press that selects,
// drags and clicks a button. Faults caught: the freed object's name read for the log line, the
// event system reading the freed object it pressed, dragged or found under the pointer, and the
// button marking itself pressed after its selection destroyed it.
TEST(EventSystem, AHandlerThatDestroysItsObjectAndThrowsIsLoggedByTheNameItHad) {
    // The order in which one press, drag and release reach the target. A click is still part of it
    // because the pressed object also handles the drag, so the press is not taken away as it is
    // from a button inside a list.
    const std::vector<std::string> gesture = {"down", "select", "beginDrag", "drag", "up", "click", "endDrag"};
    for (std::size_t at = 0; at < gesture.size(); ++at) {
        const std::string& destroyOn = gesture[at];
        SCOPED_TRACE(destroyOn);
        PointerScene scene;
        RectTransform& target = TestSupport::MakeImageRect("Target", scene.canvas.rectTransform());
        scene.Record(target.gameObject()).destroyOn = destroyOn;
        // The button is what makes a press select the object. Other has no button, so no select
        // entry is expected from it.
        target.gameObject().AddComponent<Engine::Button>();
        scene.Record(TestSupport::MakeImageRect("Other", scene.canvas.rectTransform(), {300.0f, 0.0f}).gameObject());
        // Tells after the gesture whether the object is gone, without touching the freed memory.
        const Engine::Handle<Engine::GameObject> targetObject(&target.gameObject());

        TestSupport::LogCapture log;
        const Vector2 start = PointerScene::Screen({0.0f, 0.0f});
        scene.engine.MouseDown(start.x, start.y);
        scene.engine.StepFrame();
        // Moves 30 pixels: past the drag threshold, but still over the target, so that the release
        // can click.
        scene.engine.input().QueueMouseMove({start.x + 30.0f, start.y});
        scene.engine.StepFrame();
        scene.engine.MouseUp(start.x + 30.0f, start.y);
        scene.engine.StepFrame();
        // Pressing another object after the destruction shows that the event system holds nothing
        // stale that would break the next click.
        scene.Click({300.0f, 0.0f});

        std::vector<std::string> expected;
        // The target's entries end with the event that destroyed it. With beginDrag, for example,
        // the log holds down, select and beginDrag, followed by the three entries of Other.
        for (std::size_t i = 0; i <= at; ++i) expected.push_back("Target:" + gesture[i]);
        for (const char* event : {"Other:down", "Other:up", "Other:click"}) expected.emplace_back(event);
        EXPECT_THAT(scene.log, testing::ElementsAreArray(expected));
        EXPECT_FALSE(targetObject);
        // By the time the exception is logged the object no longer exists, so its name has to be
        // taken before the handler is called.
        EXPECT_TRUE(log.Contains("broken " + destroyOn + " (in a UI event handler of 'Target')"));
    }
}

TEST(EventSystem, DisabledSystemSendsNothingAndForgetsPresses) {
    PointerScene scene;
    RectTransform& target = TestSupport::MakeImageRect("Target", scene.canvas.rectTransform());
    scene.Record(target.gameObject());
    scene.events.SetEnabled(false);
    // Disabling takes effect at once: no frame has been stepped yet.
    EXPECT_EQ(Engine::EventSystem::current(), nullptr);
    scene.Click({0.0f, 0.0f});
    EXPECT_TRUE(scene.log.empty());

    // A press made before the gate closed does not click when released after it opened.
    scene.events.SetEnabled(true);
    const Vector2 at = PointerScene::Screen({0.0f, 0.0f});
    scene.engine.MouseDown(at.x, at.y);
    scene.engine.StepFrame();
    scene.events.SetEnabled(false);
    // Runs one frame with the system off while the button is held, so the gate is closed for a
    // whole frame and not just switched off and on between two.
    scene.engine.StepFrame();
    scene.events.SetEnabled(true);
    scene.engine.MouseUp(at.x, at.y);
    scene.engine.StepFrame();
    // After the system is on again the release brings neither an up nor a click, because the press
    // it belonged to is forgotten.
    EXPECT_THAT(scene.log, ElementsAre("Target:down"));
}

TEST(EventSystem, FingersAreThePointersWhenAnyTouches) {
    PointerScene scene;
    RectTransform& left = TestSupport::MakeImageRect("Left", scene.canvas.rectTransform(), {-200.0f, 0.0f});
    RectTransform& right = TestSupport::MakeImageRect("Right", scene.canvas.rectTransform(), {200.0f, 0.0f});
    Recorder& leftRecorder = scene.Record(left.gameObject());
    scene.Record(right.gameObject());
    const Vector2 l = PointerScene::Screen({-200.0f, 0.0f});
    const Vector2 r = PointerScene::Screen({200.0f, 0.0f});
    // The mouse goes down over Right while a finger presses Left: only the finger counts.
    scene.engine.FingerDown(7, l.x, l.y);
    scene.engine.MouseDown(r.x, r.y);
    scene.engine.StepFrame();
    scene.engine.FingerUp(7, l.x, l.y);
    scene.engine.StepFrame();
    EXPECT_THAT(scene.log, ElementsAre("Left:down", "Left:up", "Left:click"));
    // The pointer id is the finger's own id, which lets a handler tell fingers apart.
    EXPECT_EQ(leftRecorder.lastPointerId, 7);
}

TEST(EventSystem, HitsSkipWhatDoesNotTakeRayCasts) {
    struct Case {
        const char* name;
        bool groupBlocks;
        bool coverIsTarget;
        bool masked;
        const char* expected;
    };
    // The first row has the cover on top and taking the click. Each later row changes one setting,
    // and the click falls through to the object below.
    const Case cases[] = {
        {"cover on top", true, true, false, "Cover"},
        {"cover's group lets ray casts through", false, true, false, "Under"},
        {"cover is no ray-cast target", true, false, false, "Under"},
        {"cover is clipped away by a mask", true, true, true, "Under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerScene scene;
        scene.Record(
            TestSupport::MakeImageRect("Under", scene.canvas.rectTransform(), {}, {300.0f, 300.0f}).gameObject());
        // The holder spans -250 to -150. The cover's offset of 200 puts it at -50 to 50, wholly
        // outside the holder, so a mask there leaves nothing of it to hit.
        RectTransform& holder =
            TestSupport::MakeRect("Holder", scene.canvas.rectTransform(), {-200.0f, 0.0f}, {100.0f, 100.0f});
        holder.gameObject().AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(c.groupBlocks);
        if (c.masked) holder.gameObject().AddComponent<Engine::RectMask>();
        // The cover sticks out of its holder to the right, over the centre of Under.
        RectTransform& cover = TestSupport::MakeImageRect("Cover", holder, {200.0f, 0.0f}, {100.0f, 100.0f});
        cover.gameObject().GetComponent<Engine::Image>()->raycastTarget = c.coverIsTarget;
        scene.Record(cover.gameObject());
        scene.Click({0.0f, 0.0f});
        // Stops here if nothing was recorded, since the next line reads the first entry.
        ASSERT_FALSE(scene.log.empty());
        EXPECT_EQ(scene.log[0], std::string(c.expected) + ":down");
    }
}

TEST(EventSystem, WorldCanvasIsSeenThroughItsCamera) {
    PointerScene scene;
    Engine::GameObject& view = Engine::GameObject::Create("Camera");
    auto& camera = view.AddComponent<Engine::Camera>();
    view.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Engine::Canvas& world = TestSupport::MakeCanvas("World");
    world.renderMode = Engine::RenderMode::WorldSpace;
    world.worldCamera = &camera;
    RectTransform& board = world.rectTransform();
    board.SetSizeDelta({4.0f, 4.0f});
    // The turn keeps the board from facing the camera squarely, so a hit test that treated the
    // spot as an upright screen rectangle would not do.
    board.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    RectTransform& spot = TestSupport::MakeImageRect("Spot", board, {1.0f, 1.0f}, {1.0f, 1.0f});
    Recorder& recorder = scene.Record(spot.gameObject());
    // Removes the overlay canvas, so that the world canvas is the one left to take the click.
    scene.canvas.gameObject().SetActive(false);

    // Finds the pixel where the camera shows the middle of the spot, so the click goes through the
    // same projection that the hit test has to undo.
    const Engine::Vector3 centre = camera.WorldToScreenPoint(spot.position());
    scene.engine.Click(centre.x, centre.y);
    EXPECT_THAT(scene.log, ElementsAre("Spot:down", "Spot:up", "Spot:click"));
    EXPECT_EQ(recorder.pressCamera, &camera);
    const auto local =
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(spot, {centre.x, centre.y}, &camera);
    ASSERT_TRUE(local.has_value());
    // Projecting the centre and mapping the pixel back has to return to the rectangle's own
    // origin, in spite of the turn and the perspective.
    EXPECT_NEAR(local->x, 0.0f, 1e-3f);
    EXPECT_NEAR(local->y, 0.0f, 1e-3f);
    // Behind the camera nothing is hit.
    view.transform().SetPosition({0.0f, 0.0f, 10.0f});
    // The camera has moved from one side of the board to the other without turning, so the board
    // is now at its back. The same pixel must hit nothing, although a line extended backwards
    // would still meet the board's plane.
    EXPECT_TRUE(scene.events.RaycastAll({centre.x, centre.y}).empty());
}

}  // namespace
