#include "ECSGame/levels/RewardProgressWindow.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "engine/core/GameObject.h"

namespace MetaGame {
namespace {

class RewardProgressWindowTest : public SkinsFixture {
protected:
    // A won level (the levels view opens no win window, as the state never showed as playing).
    LevelScene StartWon(int percents = 0) {
        LevelScene scene = StartSkinsScene();
        Levels().Play();
        Levels().DoWin();
        if (percents > 0) ProgressSkins().GiveProgress(percents);
        return scene;
    }
};

// A win gives 25 %: the fill and the percents ease from the old progress to the new one (slow at
// both ends), then the next button appears; the ad buttons stay hidden while ads are off.
TEST_F(RewardProgressWindowTest, AWinFillsTheProgressTowardsTheTarget) {
    LevelScene scene = StartWon();
    const SkinsScene& skins = scene.skins;
    ECS::RewardProgressWindow::Show();
    EXPECT_EQ(skins.rewardCaption->text, "LEVEL 1\nCOMPLETED!");
    EXPECT_EQ(ProgressSkins().percents(), 25);
    EXPECT_EQ(skins.rewardIco->sprite, skins.progressConfigs->items[1].ico);
    EXPECT_EQ(skins.rewardIcoFilled->sprite, skins.progressConfigs->items[1].icoFilled);
    EXPECT_FLOAT_EQ(skins.rewardIcoFilled->fillAmount(), 0.0f);
    EXPECT_EQ(skins.rewardPercent->text, "0%");
    EXPECT_FALSE(skins.rewardNext->gameObject().activeSelf());

    std::vector<float> fills{skins.rewardIcoFilled->fillAmount()};
    while (skins.reward->showingAnim) {
        engine.StepFrame(dt);
        fills.push_back(skins.rewardIcoFilled->fillAmount());
        EXPECT_FALSE(skins.rewardNext->gameObject().activeSelf());
        ASSERT_LT(fills.size(), 200u);
    }
    EXPECT_FLOAT_EQ(fills.back(), 0.25f);
    EXPECT_EQ(skins.rewardPercent->text, "25%");
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    std::vector<float> steps;
    for (std::size_t i = 1; i < fills.size(); ++i) steps.push_back(fills[i] - fills[i - 1]);
    ASSERT_GT(steps.size(), 8u);
    const float largest = *std::max_element(steps.begin(), steps.end());
    EXPECT_LT(steps.front(), largest * 0.5f) << "eases in";
    EXPECT_LT(steps.back(), largest * 0.5f) << "eases out";

    StepUntil([&] { return skins.rewardNext->gameObject().activeSelf(); });
    EXPECT_FALSE(skins.rewardMultiply->gameObject().activeSelf());
    EXPECT_FALSE(skins.rewardRestart->gameObject().activeSelf());
    EXPECT_FALSE(skins.unlock->shown());

    skins.rewardNext->onClick.Invoke();
    EXPECT_FALSE(skins.reward->shown());
    EXPECT_EQ(Levels().currLocationInd(), 1);
    EXPECT_TRUE(scene.menu->shown());
}

// Reaching 100 % (from 75 % with a win, or with the ad's reward after a win: 25 + 100) shows the
// unlock window, which takes over. Reached by the win, the reward window's sequence stops there and
// never shows its next button.
TEST_F(RewardProgressWindowTest, AtAHundredPercentTheUnlockWindowTakesOver) {
    struct Case {
        const char* name;
        int startPercents;
        bool watchAd;
        int percents;
    };
    const Case cases[] = {{"a win from 75 %", 75, false, 100}, {"a win and an ad", 0, true, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        Reset();
        LevelScene scene = StartWon(c.startPercents);
        const SkinsScene& skins = scene.skins;
        ECS::RewardProgressWindow::Show();
        StepUntil([&] { return !skins.reward->showingAnim; });
        if (c.watchAd) {
            ASSERT_FALSE(skins.unlock->shown());
            skins.reward->OnMultiplyRewardPressed();
            EXPECT_FALSE(skins.rewardMultiply->gameObject().activeSelf());
            StepUntil([&] { return !skins.reward->showingAnim; });
        }
        EXPECT_EQ(ProgressSkins().percents(), c.percents);
        EXPECT_FLOAT_EQ(skins.rewardIcoFilled->fillAmount(), 1.0f);
        EXPECT_EQ(skins.rewardPercent->text, "100%");
        EXPECT_TRUE(skins.unlock->shown());
        EXPECT_FALSE(skins.reward->shown());
        if (!c.watchAd) {
            engine.StepSeconds(2.0f, dt);
            EXPECT_FALSE(skins.rewardNext->gameObject().activeSelf());
        }

        skins.unlockFree->onClick.Invoke();
        StepUntil([&] { return scene.menu->shown(); });
        EXPECT_FALSE(ProgressSkins().IsLocked(1));
        EXPECT_EQ(ProgressSkins().activeSkinInd(), 1);
        EXPECT_EQ(ProgressSkins().percents(), 0);
        EXPECT_EQ(Levels().currLocationInd(), 1);
    }
}

}  // namespace
}  // namespace MetaGame
