/*
 * Checks the tutorial highlighter, which puts a dim mask with a hole over a button and waits, as a
 * coroutine, until that button is pressed or the highlight is cancelled. The first tests use a
 * bare object tree and call the callback or set the flags by hand. The next ones send real clicks
 * through a scene with an event system and an assistant. The last compares the hole with the
 * button on screen when their canvases use different cameras. Throughout, the button's onPressed
 * callback is the link between the two sides and must be empty once a highlight has ended.
 */
#include "ECSGame/tutorial/Highlighter.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "ECSGame/tutorial/TutorialAssistantView.h"
#include "ECSGame/tutorial/TutorialButton.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/UiTestTree.h"
#include "tests/ECSGame/FrameworkTestTypes.h"
#include "TutorialTestScene.h"

namespace {

using HalvernTools::ECSGame::Tutorial::Highlighter;
using HalvernTools::ECSGame::Tutorial::TutorialAssistantView;
using HalvernTools::ECSGame::Tutorial::TutorialButton;

// The smallest tree a highlight can run in: a mask under an overlay, the highlighter and one
// button, without canvas or event system. Nothing here can be clicked, so these tests call
// onPressed themselves.
class HighlighterTest : public testing::Test {
protected:
    HighlighterTest() : engine(Options()) {
        Engine::GameObject& overlay = Engine::GameObject::Create("Overlay");
        overlay.UseTransform<Engine::RectTransform>();
        Engine::GameObject& maskObject = Engine::GameObject::Create("Mask");
        mask = &maskObject.UseTransform<Engine::RectTransform>();
        mask->SetParent(&overlay.transform());
        Engine::GameObject& highlighterObject = Engine::GameObject::Create("Highlighter");
        // Kept inactive while the component is added, so dimMaskRect is already set when the
        // object is activated.
        highlighterObject.SetActive(false);
        highlighter = &highlighterObject.AddComponent<Highlighter>();
        highlighter->dimMaskRect = mask;
        highlighterObject.SetActive(true);
        Engine::GameObject& buttonObject = Engine::GameObject::Create("Button");
        buttonObject.UseTransform<Engine::RectTransform>();
        button = &buttonObject.AddComponent<TutorialButton>();
    }

    static TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = [](Engine::TypeRegistry& registry) {
            FrameworkTest::RegisterFrameworkTestTypes(registry);
        };
        return options;
    }

    // Declared before the pointers and built in the initializer list, because the constructor body
    // creates its objects in this engine. The pointers below do not own what they point to.
    TestSupport::EngineFixture engine;
    Engine::RectTransform* mask = nullptr;
    Highlighter* highlighter = nullptr;
    TutorialButton* button = nullptr;
};

TEST_F(HighlighterTest, CancelEndsTheHighlightAndClearsMaskAndCallback) {
    // Runs up to its first wait before returning, which is why the mask and the callback can be
    // checked without stepping a frame. The task is given away, so the test can only judge the end
    // by its effects.
    Engine::StartDetached(highlighter->PressingButton(*button, "Press", false, Highlighter::Side::bottom));
    EXPECT_TRUE(mask->gameObject().activeSelf());
    EXPECT_TRUE(Highlighter::shown());
    EXPECT_TRUE(static_cast<bool>(button->onPressed));
    Highlighter::Cancel();
    // Cancel only asks for the end; the waiting routine gets frames here to notice it and clean
    // up.
    engine.StepFrames(2);
    EXPECT_FALSE(mask->gameObject().activeSelf());
    EXPECT_FALSE(static_cast<bool>(button->onPressed));
    EXPECT_EQ(highlighter->button.Get(), nullptr);
}

TEST_F(HighlighterTest, PressCompletesTheHighlight) {
    Engine::StartDetached(highlighter->PressingButton(*button, "Press", false, Highlighter::Side::bottom));
    // Stands in for a click by calling the installed callback directly, so no input or event
    // system is involved.
    button->onPressed();
    engine.StepFrames(2);
    EXPECT_FALSE(mask->gameObject().activeSelf());
    EXPECT_FALSE(static_cast<bool>(button->onPressed));
}

TEST_F(HighlighterTest, DestroyedMidWaitLeavesNothingPointingIntoIt) {
    Engine::StartDetached(highlighter->PressingButton(*button, "Press", false, Highlighter::Side::bottom));
    // The routine is still waiting at this point. The button outlives the highlighter, so a
    // callback left on it would lead into a destroyed object.
    Engine::Runtime::Current().Destroy(&highlighter->gameObject());
    engine.StepFrames(3);
    EXPECT_FALSE(static_cast<bool>(button->onPressed));
    EXPECT_EQ(Highlighter::instance(), nullptr);
}

TEST_F(HighlighterTest, TheDimMaskTurnsTowardsTheSide) {
    struct Row {
        Highlighter::Side side;
        float degrees;
    };
    // The angles are compared as values from 0 to 360, so left is 270 and not -90. The last row
    // casts 7, which is no listed side, and expects the unturned mask, the same as for bottom.
    const Row rows[] = {{Highlighter::Side::top, 180.0f},
                        {Highlighter::Side::bottom, 0.0f},
                        {Highlighter::Side::right, 90.0f},
                        {Highlighter::Side::left, 270.0f},
                        {static_cast<Highlighter::Side>(7), 0.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.side));
        // The task is kept this time, so that its completion can be asserted before the next side
        // starts.
        Engine::Task<void> pressing = highlighter->PressingButton(*button, "Press", false, row.side);
        EXPECT_NEAR(mask->localEulerAngles().z, row.degrees, 0.01f);
        // Set on the instance directly to end the wait within one frame. It has to be reset below,
        // or the flag would still be up when the next row starts its highlight.
        highlighter->cancelled = true;
        engine.StepFrame();
        ASSERT_TRUE(pressing.IsCompleted());
        highlighter->cancelled = false;
    }
}

// --- With the scene's event system and tutorial parts ---

using HighlighterSceneTest = TutorialTests::ButtonSceneTest;

// The button's centre on screen.
constexpr float buttonX = 340.0f;
constexpr float buttonY = 660.0f;

// A highlight ignores clicks during its first three frames. With 0, 1 or 2 frames stepped, the
// press lands in frame 1, 2 or 3 and is dropped; with 3 it lands in frame 4 and completes the
// highlight.
TEST_F(HighlighterSceneTest, ClicksInTheThreeGatedFramesDoNotReachTheButton) {
    struct Row {
        // Frames stepped between the highlight's start and the click's press, which falls in the
        // first, second, third or fourth frame after the start.
        int framesBeforeClick;
        bool reaches;
    };
    const Row rows[] = {{0, false}, {1, false}, {2, false}, {3, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.framesBeforeClick << " frames before the click");
        // Goes through the button's own method, unlike the tests above that call the highlighter.
        Engine::Task<void> pressing = button->PressingButton("Tap here");
        engine.StepFrames(row.framesBeforeClick);
        engine.Click(buttonX, buttonY);
        EXPECT_EQ(pressing.IsCompleted(), row.reaches);
        if (!row.reaches) {
            // Once the gate is open again, the next click completes the highlight.
            engine.StepFrame();
            engine.Click(buttonX, buttonY);
            EXPECT_TRUE(pressing.IsCompleted());
        }
        // Holds for both kinds of row, since each has completed its highlight by now; the next row
        // therefore starts with no highlight and no callback.
        EXPECT_FALSE(Highlighter::shown());
        EXPECT_FALSE(static_cast<bool>(button->onPressed));
    }
}

TEST_F(HighlighterSceneTest, WithAnAssistantTheTextGoesToItAndItHidesAfterThePress) {
    TutorialTests::AddAssistant(engine);
    TestSupport::LogCapture log;   // its animator has no controller, so the triggers find no state
    Engine::Task<void> pressing = button->PressingButton("Tap <b>here</b>");
    // The highlighter serving this button, taken while the highlight is running. Its own help
    // label must stay hidden and empty, as the assistant shows the text instead.
    Highlighter* copy = button->highlighter.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(TutorialAssistantView::shown());
    EXPECT_FALSE(copy->helpText->gameObject().activeSelf());
    EXPECT_EQ(copy->helpText->text, "");
    // Passes the three gated frames, so the click that follows counts.
    engine.StepFrames(3);
    engine.Click(buttonX, buttonY);
    ASSERT_TRUE(pressing.IsCompleted());
    EXPECT_FALSE(TutorialAssistantView::shown());
}

// --- The hole over a button seen through another camera ---

struct CameraSetup {
    bool orthographic;
    Engine::Vector3 position;
    float size;   // orthographic half height, or vertical field of view in degrees
    float planeDistance;
};

Engine::Camera& MakeCamera(const std::string& name, const CameraSetup& setup) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.transform().SetPosition(setup.position);
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    camera.orthographic = setup.orthographic;
    // The same number is a half height in world units for one kind of camera and an angle for the
    // other, so it must go to the matching field.
    if (setup.orthographic) {
        camera.orthographicSize = setup.size;
    } else {
        camera.fieldOfView = setup.size;
    }
    return camera;
}

// A canvas of this mode is laid out in front of its camera at planeDistance. Two such canvases can
// cover the same pixels while lying at different places and scales in the world, which is what the
// hole has to make up for.
Engine::Canvas& MakeCameraCanvas(const std::string& name, Engine::Camera& camera, float planeDistance) {
    Engine::Canvas& canvas = TestSupport::MakeCanvas(name);
    canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = planeDistance;
    return canvas;
}

// Bottom-left and top-right corners of a rectangle on screen, through a camera.
std::array<Engine::Vector2, 2> ScreenRect(const Engine::RectTransform& rect, const Engine::Camera& camera) {
    // Two opposite corners describe the whole rectangle only while it is not turned. The test
    // below highlights with Side::bottom, which leaves the mask at 0 degrees.
    const std::array<Engine::Vector3, 4> corners = rect.GetWorldCorners();
    const Engine::Vector3 low = camera.WorldToScreenPoint(corners[0]);
    const Engine::Vector3 high = camera.WorldToScreenPoint(corners[2]);
    return {Engine::Vector2{low.x, low.y}, Engine::Vector2{high.x, high.y}};
}

TEST(HighlighterCameras, TheHoleLiesOverTheButtonOnScreen) {
    struct Row {
        const char* name;
        CameraSetup buttonCamera;
        CameraSetup highlighterCamera;
        bool shared;   // both canvases on the button's camera
    };
    // In the first row the cameras see 10 and 18 world units of height, so the hole must be 1.8
    // times the button's world size to match it on screen. In the second the visible heights at
    // the canvases are about 115 (2 x 100 x tan 30°) and 25 (2 x 40 x tan 17.5°), so it must
    // shrink. In the third only the plane distance of the highlighter's setup is used, as the
    // camera is shared.
    const Row rows[] = {
        {"orthographic cameras at other places and sizes",
         {true, {0.0f, 0.0f, -10.0f}, 5.0f, 10.0f},
         {true, {40.0f, -25.0f, -10.0f}, 9.0f, 20.0f},
         false},
        {"perspective cameras at other places, angles and distances",
         {false, {0.0f, 0.0f, 0.0f}, 60.0f, 100.0f},
         {false, {300.0f, 120.0f, -50.0f}, 35.0f, 40.0f},
         false},
        {"one orthographic camera for both canvases",
         {true, {5.0f, 5.0f, -10.0f}, 6.0f, 10.0f},
         {true, {5.0f, 5.0f, -10.0f}, 6.0f, 30.0f},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new engine for each row, so cameras and canvases of the previous one cannot take part.
        TestSupport::EngineFixture engine(TutorialTests::Options());
        Engine::Camera& buttonCamera = MakeCamera("ButtonCamera", row.buttonCamera);
        Engine::Camera& highlighterCamera =
            row.shared ? buttonCamera : MakeCamera("HighlighterCamera", row.highlighterCamera);
        Engine::Canvas& buttonCanvas = MakeCameraCanvas("ButtonCanvas", buttonCamera, row.buttonCamera.planeDistance);
        Engine::Canvas& highlighterCanvas =
            MakeCameraCanvas("HighlighterCanvas", highlighterCamera, row.highlighterCamera.planeDistance);
        // Off centre and wider than tall, so a hole left in the middle or given the wrong size
        // would not match.
        Engine::RectTransform& buttonRect =
            TestSupport::MakeRect("Button", buttonCanvas.transform(), {-150.0f, 200.0f}, {240.0f, 90.0f});
        TutorialButton& target = buttonRect.gameObject().AddComponent<TutorialButton>();
        Engine::RectTransform& overlay = TestSupport::MakeRect("Overlay", highlighterCanvas.transform());
        // Anchors at opposite corners with no extra size stretch the overlay over its whole
        // canvas.
        overlay.SetAnchorMin({0.0f, 0.0f});
        overlay.SetAnchorMax({1.0f, 1.0f});
        overlay.SetSizeDelta({0.0f, 0.0f});
        Engine::RectTransform& hole = TestSupport::MakeRect("Hole", overlay);
        overlay.gameObject().SetActive(false);
        Highlighter& copy = overlay.gameObject().AddComponent<Highlighter>();
        copy.dimMaskRect = &hole;
        overlay.gameObject().SetActive(true);
        // No frame has run yet, so the layout is brought up to date by hand before the highlight
        // measures the button. The second call does the same for the hole before its corners are
        // read.
        Engine::Canvas::ForceUpdateCanvases();

        Engine::StartDetached(copy.PressingButton(target, "Press", false, Highlighter::Side::bottom));
        Engine::Canvas::ForceUpdateCanvases();
        const auto holeOnScreen = ScreenRect(hole, highlighterCamera);
        const auto buttonOnScreen = ScreenRect(buttonRect, buttonCamera);
        for (std::size_t i = 0; i < 2; ++i) {
            // A quarter of a pixel: the rounding of the camera conversions, nothing more.
            EXPECT_NEAR(holeOnScreen[i].x, buttonOnScreen[i].x, 0.25f) << "corner " << i;
            EXPECT_NEAR(holeOnScreen[i].y, buttonOnScreen[i].y, 0.25f) << "corner " << i;
        }
        // The button is somewhere on screen, not at a degenerate spot.
        EXPECT_GT(buttonOnScreen[1].x - buttonOnScreen[0].x, 1.0f);
        // Ends the detached routine while the engine and the objects it uses still exist; they go
        // away at the end of this row.
        Highlighter::Cancel();
        engine.StepFrame();
    }
}

}  // namespace
