/*
 * Checks that the play/pause overlay's visibility follows build mode and a stored preference, and
 * that its two buttons follow the game's paused state. Each test starts an engine fixture first,
 * then builds an Overlay, whose constructor sets the mode and activates the view. Visibility is
 * read straight after that, while the buttons are read after a frame step.
 */
#include "debug/PlayPauseView.h"

#include <gtest/gtest.h>

#include "ECSGame/GameTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using HalvernTools::BuildModeType;
using HalvernTools::DebugTools::PlayPauseView;
using HalvernTools::ECSGame::GameTime;

struct Overlay {
    Engine::GameObject& root = Engine::GameObject::Create("Overlay");
    Engine::GameObject& play = Engine::GameObject::Create("Play", &root.transform());
    Engine::GameObject& pause = Engine::GameObject::Create("Pause", &root.transform());
    PlayPauseView* view = nullptr;

    // The holder stays inactive until the mode and the three object references are set, so the
    // view's first activation already finds them. Activating it earlier would run the view with
    // null references.
    explicit Overlay(BuildModeType mode) {
        HalvernTools::BuildModeSettings::instance()._mode = mode;
        Engine::GameObject& holder = Engine::GameObject::Create("OverlayView");
        holder.SetActive(false);
        view = &holder.AddComponent<PlayPauseView>();
        view->parent = &root;
        view->playParent = &play;
        view->pauseParent = &pause;
        holder.SetActive(true);
    }
};

TEST(PlayPauseView, ShownOutsideReleaseBuildsWhileWanted) {
    struct Case {
        const char* name;
        BuildModeType mode;
        int stored;   // -1: absent
        bool shown;
    };
    const Case cases[] = {
        {"fresh develop", BuildModeType::Develop, -1, true},
        {"fresh test", BuildModeType::Test, -1, true},
        {"fresh release", BuildModeType::Release, -1, false},
        {"release, wanted", BuildModeType::Release, 1, false},
        {"develop, hidden", BuildModeType::Develop, 0, false},
        {"develop, other value", BuildModeType::Develop, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine{DebugTests::Options()};
        // Written before the overlay exists, because the view decides on activation. With -1 the
        // key is left absent, which in develop counts as wanted, whereas 0 and 2 both hide the
        // overlay.
        if (c.stored >= 0) Engine::PlayerPrefs::SetInt("ShownInDebug", c.stored);
        Overlay overlay(c.mode);
        EXPECT_EQ(overlay.root.activeSelf(), c.shown);
        EXPECT_EQ(PlayPauseView::shouldBeShown(), c.shown);
    }
}

TEST(PlayPauseView, HidingIsImmediateAndSurvivesARestart) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    {
        Overlay overlay(BuildModeType::Develop);
        ASSERT_TRUE(overlay.root.activeSelf());
        PlayPauseView::SetShownInDebug(false);
        EXPECT_FALSE(overlay.root.activeSelf());
        EXPECT_FALSE(PlayPauseView::ShownInDebug());
    }
    // The first overlay's scope has ended by now, so its object references are not used after the
    // relaunch. Only the stored choice carries over, and the new overlay starts hidden even in
    // develop mode.
    engine.Relaunch();
    Overlay overlay(BuildModeType::Develop);
    EXPECT_FALSE(overlay.root.activeSelf());
    PlayPauseView::SetShownInDebug(true);
    EXPECT_TRUE(overlay.root.activeSelf());
}

TEST(PlayPauseView, OffersPlayWhilePausedAndPauseWhileRunning) {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Overlay overlay(BuildModeType::Develop);
    engine.StepFrame();
    EXPECT_TRUE(overlay.pause.activeSelf());
    EXPECT_FALSE(overlay.play.activeSelf());

    // The press must pause game time at once; the button swap is checked after the next frame.
    overlay.view->OnPausePressed();
    EXPECT_TRUE(GameTime::paused());
    engine.StepFrame();
    EXPECT_FALSE(overlay.pause.activeSelf());
    EXPECT_TRUE(overlay.play.activeSelf());

    overlay.view->OnPlayPressed();
    EXPECT_FALSE(GameTime::paused());
    engine.StepFrame();
    EXPECT_TRUE(overlay.pause.activeSelf());
    EXPECT_FALSE(overlay.play.activeSelf());
}

}  // namespace
