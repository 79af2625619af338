/*
 * Steps the money counter and the income multiplier badge frame by frame and checks the texts and
 * numbers they show. The counter has two inputs: Show sets its values at once, while a change made
 * through the money controller is rolled to over the following frames. Tests that need a balance
 * set the static startMoney first, then build the scene, then call MakeRoot; two tests run with no
 * root at all.
 */
#include "ECSGame/money/PlayerMoneyView.h"

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "ECSGame/money/IncomeMultiplierView.h"
#include "engine/core/GameObject.h"
#include "foundation/UtilsFormat.h"

namespace MetaGame {
namespace {

class PlayerMoneyViewTest : public MetaGameFixture {
protected:
    // Goes through the live root, so it can be called only after MakeRoot.
    TestMoneyController& Money() { return *MetaRoot::instance()->money; }
};

TEST_F(PlayerMoneyViewTest, TheCounterRollsToTheBalanceAndLandsExactly) {
    TestMoneyController::startMoney = 100.0;
    MoneyScene scene = BuildMoneyScene(1);
    MakeRoot();
    engine.StepFrame(1.0f / 60.0f);   // the game clock's first step
    scene.view->Show(100.0, 0.0);
    Money().AddMoney(900.0, false);
    // At most max(shown, real) x 10 x 1/60 a frame: 166.7 of the 900.
    int frames = 0;
    // Waits for the exact double, since the roll must end on the target and not just near it. The
    // cap of 100 frames keeps a roll that never lands from hanging the run.
    while (scene.view->shownValue != 1000.0 && frames < 100) {
        engine.StepFrame(1.0f / 60.0f);
        ++frames;
        // Five frames show about 100 + 5 x 166.7 = 933.3; a full sixth step would pass 1000, so it
        // has to be cut to the remainder.
        if (frames == 5) {
            EXPECT_LT(scene.view->shownValue, 1000.0);
        }
    }
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(scene.label->text, "$1000");
    engine.StepFrames(3);
    EXPECT_EQ(scene.view->shownValue, 1000.0) << "it stays on the value";
}

TEST_F(PlayerMoneyViewTest, ANegativeBalanceIsStillReached) {
    TestMoneyController::startMoney = 100.0;
    MoneyScene scene = BuildMoneyScene(1);
    MakeRoot();
    scene.view->Show(100.0, 0.0);
    Money().PayMoney(600.0);
    int frames = 0;
    while (scene.view->shownValue != -500.0 && frames < 100) {
        const double before = scene.view->shownValue;
        engine.StepFrame(1.0f / 60.0f);
        EXPECT_LE(scene.view->shownValue, before) << "the roll moves toward the target";
        ++frames;
    }
    EXPECT_LT(frames, 10);
    EXPECT_EQ(scene.view->shownValue, -500.0);
}

TEST_F(PlayerMoneyViewTest, TheIncomeLineRollsToo) {
    TestMoneyController::startMoney = 300.0;
    MoneyScene scene = BuildMoneyScene(1);
    MakeRoot();
    scene.view->dollarSign = false;
    engine.StepFrames(30);
    EXPECT_EQ(scene.view->shownIncome, 800.0);
    EXPECT_EQ(scene.incomeLabel->text, "+800 /min");
    EXPECT_EQ(scene.label->text, "300");
}

TEST_F(PlayerMoneyViewTest, ShowSetsBothValuesAtOnce) {
    MoneyScene scene = BuildMoneyScene(1);
    scene.view->Show(12345.0, 5.0);
    EXPECT_EQ(scene.label->text, "$12.34K");
    EXPECT_EQ(scene.incomeLabel->text, "+$5 /min");
    // 1500 is written out in full, while 12345 above was shortened to K; the false leaves the
    // dollar sign off.
    EXPECT_EQ(Money::PlayerCurrencyView::ToShownMoney(1500.0, false), "1500");
}

TEST_F(PlayerMoneyViewTest, BeforeTheWorldExistsTheCounterAndBadgeShowNothingNew) {
    MoneyScene scene = BuildMoneyScene(1);
    Engine::GameObject& badgeObject = Engine::GameObject::Create("Badge");
    Engine::GameObject& active = Engine::GameObject::Create("Active", &badgeObject.transform());
    auto& label = Engine::GameObject::Create("X", &active.transform()).AddComponent<Engine::Label>();
    label.text = "before";
    auto& badge = badgeObject.AddComponent<Money::IncomeMultiplierView>();
    badge.activeParent = &active;
    badge.multiplierLabel = &label;
    // With no root there is no balance to roll to, so 42 must survive the frames that follow.
    scene.view->Show(42.0, 0.0);
    engine.StepFrames(5, 0.02f);
    EXPECT_TRUE(active.activeSelf());
    EXPECT_EQ(label.text, "before");
    EXPECT_EQ(scene.view->shownValue, 42.0);
}

TEST_F(PlayerMoneyViewTest, TheBadgeRoundsTheMultiplierHalfToEven) {
    MakeRoot();
    Engine::GameObject& badgeObject = Engine::GameObject::Create("Badge");
    auto& label = Engine::GameObject::Create("X", &badgeObject.transform()).AddComponent<Engine::Label>();
    auto& badge = badgeObject.AddComponent<Money::IncomeMultiplierView>();
    badge.multiplierLabel = &label;
    // Both values lie halfway between two whole numbers and go to the even one, 2. Rounding half
    // up would show x3 for 2.5.
    for (const double multiplier : {1.5, 2.5}) {
        SCOPED_TRACE(multiplier);
        // Removes the multiplier of the previous pass, so that 2.5 is the one in force on the
        // second.
        for (Engine::Entity e : store().GetEntitiesWith<Money::IncomeMultiplier>()) store().DestroyEntity(e);
        Money().AddMultiplier(multiplier, 60.0f);
        engine.StepFrame(0.02f);
        EXPECT_EQ(label.text, "x2");
    }
}

}  // namespace
}  // namespace MetaGame
