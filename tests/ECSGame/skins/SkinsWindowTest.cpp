/*
 * Drives the skins window in a scene built by the shared fixture and checks what the player sees:
 * the active tab with its header, hint and unlock button, and which of the window, the main menu
 * and the in-game interface is showing. The tests act through buttons, the scroll view or the
 * window's own calls, then read the state back. Most effects are expected at once; only the
 * in-game interface needs a frame stepped before it follows.
 */
#include "ECSGame/skins/SkinsWindow.h"

#include <string>

#include <gtest/gtest.h>

#include "ECSGame/levels/CoreGameView.h"
#include "ECSGame/levels/MetaGameTestTypes.h"
#include "engine/core/GameObject.h"

namespace MetaGame {
namespace {

class SkinsWindowTest : public SkinsFixture {};

TEST_F(SkinsWindowTest, TheMenuOpensItOnTheMoneyTab) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    ASSERT_TRUE(scene.menu->shown());
    skins.customizationButton->onClick.Invoke();
    EXPECT_TRUE(skins.window->shown());
    EXPECT_FALSE(scene.menu->shown());
    ASSERT_EQ(skins.window->tabs.size(), 1u);
    EXPECT_EQ(skins.window->tabs[0], skins.moneyTab);
    EXPECT_TRUE(skins.moneyTab->gameObject().activeSelf());
    // The scene holds a progress tab too, but it is neither listed in tabs nor active, so the
    // money tab is the only one to scroll to.
    EXPECT_FALSE(skins.progressTab->gameObject().activeSelf());
    EXPECT_EQ(skins.header->text, "Skins");
    EXPECT_EQ(skins.hint->text, "Unlock random skin.");
    EXPECT_TRUE(skins.moneyTab->isActiveTab);
}

// With both tabs listed, the scroll view's position picks the tab: position x count, rounded half
// to even and clamped to the last tab. Each move of the scroll view updates the window.
TEST_F(SkinsWindowTest, HeaderAndHintFollowTheScrollPosition) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    ECS::SkinsWindow::Show();
    // With a second entry the count in the formula becomes 2, and the scroll position starts to
    // matter.
    skins.window->tabs.emplace_back(skins.progressTab);
    struct Case {
        float position;
        int activeTab;
    };
    // Times 2 tabs: 0.5 gives 1; 0.25 gives 0.5, a half that goes to the even 0; 0.75 gives 1.5,
    // which rounds to 2 and is clamped to 1; 1.0 gives 2, clamped to 1 as well.
    const Case cases[] = {{0.5f, 1}, {0.25f, 0}, {0.75f, 1}, {1.0f, 1}, {0.0f, 0}};
    const char* names[] = {"Skins", "Backgrounds"};
    const char* hints[] = {"Unlock random skin.", "Unlock backgrounds by passing levels."};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        skins.scroll->SetHorizontalNormalizedPosition(c.position);
        ASSERT_FLOAT_EQ(skins.scroll->horizontalNormalizedPosition(), c.position);
        EXPECT_EQ(skins.window->activeTabIndex, c.activeTab);
        EXPECT_EQ(skins.header->text, names[c.activeTab]);
        EXPECT_EQ(skins.hint->text, hints[c.activeTab]);
        EXPECT_EQ(skins.moneyTab->isActiveTab, c.activeTab == 0);
        EXPECT_EQ(skins.progressTab->isActiveTab, c.activeTab == 1);
        EXPECT_EQ(skins.unlockButton->gameObject().activeSelf(), c.activeTab == 0);
    }
}

TEST_F(SkinsWindowTest, ClosingItReturnsToTheMainMenu) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    skins.customizationButton->onClick.Invoke();
    // Emptied so that finding "LEVEL 1" below proves that closing the window wrote the caption
    // again, not that it was left over from the start.
    scene.caption->text.clear();
    skins.window->OnClosePressed();
    EXPECT_FALSE(skins.window->shown());
    EXPECT_TRUE(scene.menu->shown());
    EXPECT_EQ(Levels().state(), ECS::Level::State::inMenu);
    EXPECT_EQ(scene.caption->text, "LEVEL 1");
}

// The in-game interface steps aside while the skins window is shown during a level.
TEST_F(SkinsWindowTest, TheInGameInterfaceHidesWhileItIsShown) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    Engine::GameObject& object = Engine::GameObject::Create("CoreGame");
    // A child of the view's object: hiding it leaves the object that carries the view active, so
    // the view can show it again later.
    Engine::GameObject& shown = Engine::GameObject::Create("Shown", &object.transform());
    object.AddComponent<ECS::CoreGameView>().shownParent = &shown;
    scene.playButton->onClick.Invoke();
    engine.StepFrame(dt);
    ASSERT_TRUE(shown.activeSelf());
    ECS::SkinsWindow::Show();
    engine.StepFrame(dt);
    EXPECT_FALSE(shown.activeSelf());
    // Hides the window without OnClosePressed, which would also return the game to the main menu.
    skins.window->SetShown(false);
    engine.StepFrame(dt);
    EXPECT_TRUE(shown.activeSelf());
}

}  // namespace
}  // namespace MetaGame
