#include "ECSGame/skins/UnlockProgressSkinWindow.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "engine/core/GameObject.h"
#include "support/LogCapture.h"

namespace MetaGame {
namespace {

class UnlockProgressSkinWindowTest : public SkinsFixture {
protected:
    // A won level with the progress at percents.
    LevelScene StartWon(std::vector<bool> progressSkins, int percents) {
        LevelScene scene = StartSkinsScene({true}, std::move(progressSkins));
        Levels().Play();
        Levels().DoWin();   // in the same frame: the levels view opens no win window
        ProgressSkins().GiveProgress(percents);
        return scene;
    }
};

// Skins 1 and 2 locked, skin 1 the target at 100 %: the free-unlock button takes it, the close
// button declines it (it stays locked and the target moves on). Either way the window waits for the
// answer, then the next level and the main menu follow.
TEST_F(UnlockProgressSkinWindowTest, TheAnswerUnlocksOrDeclinesTheTarget) {
    struct Case {
        const char* name;
        std::function<void(const SkinsScene&)> answer;
        bool unlocked;
        int active;
    };
    const Case cases[] = {
        {"free unlock", [](const SkinsScene& skins) { skins.unlockFree->onClick.Invoke(); }, true, 1},
        {"close", [](const SkinsScene& skins) { skins.unlock->OnClosePressed(); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        Reset();
        LevelScene scene = StartWon({true, false, false}, 100);
        const SkinsScene& skins = scene.skins;
        ECS::UnlockProgressSkinWindow::Show();
        engine.StepFrame(dt);
        ASSERT_TRUE(skins.unlock->shown());
        EXPECT_TRUE(skins.unlockFree->gameObject().activeSelf());
        EXPECT_FALSE(skins.unlockAd->gameObject().activeSelf());
        EXPECT_EQ(skins.unlockIco->sprite, skins.progressConfigs->items[1].ico);
        EXPECT_EQ(skins.unlockIcoFilled->sprite, skins.progressConfigs->items[1].icoFilled);
        EXPECT_FLOAT_EQ(skins.unlockIcoFilled->fillAmount(), 1.0f);

        c.answer(skins);
        EXPECT_TRUE(skins.unlock->shown()) << "the answer does not hide the window by itself";
        StepUntil([&] { return !skins.unlock->shown(); });
        EXPECT_EQ(ProgressSkins().IsLocked(1), !c.unlocked);
        EXPECT_EQ(ProgressSkins().activeSkinInd(), c.active);
        EXPECT_EQ(ProgressSkins().percents(), 0);
        EXPECT_EQ(ProgressSkins().skinIndToUnlock(), 2);
        EXPECT_EQ(Levels().currLocationInd(), 1) << "the next level";
        EXPECT_EQ(Levels().state(), ECS::Level::State::inMenu);
        EXPECT_TRUE(scene.menu->shown());
    }
}

// Every progress skin unlocked: the target is -1, nothing is shown for it, and an answer still
// clears the progress and returns to the menu.
TEST_F(UnlockProgressSkinWindowTest, WithEverySkinUnlockedAnAnswerStillClearsTheProgress) {
    LevelScene scene = StartWon({true, true}, 150);
    const SkinsScene& skins = scene.skins;
    ASSERT_EQ(ProgressSkins().skinIndToUnlock(), -1);
    TestSupport::LogCapture log;
    ECS::UnlockProgressSkinWindow::Show();
    engine.StepFrame(dt);
    EXPECT_EQ(skins.unlockIco->sprite, nullptr);
    skins.unlockFree->onClick.Invoke();
    StepUntil([&] { return !skins.unlock->shown(); });
    EXPECT_EQ(ProgressSkins().percents(), 0);
    EXPECT_EQ(ProgressSkins().skinIndToUnlock(), -1);
    EXPECT_EQ(ProgressSkins().unlockedSkinsCount(), 2);
    EXPECT_TRUE(scene.menu->shown());
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace MetaGame
