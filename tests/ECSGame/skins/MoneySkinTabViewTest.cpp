/*
 * Plays the money tab of the skins window through its widgets: money is added on the controller,
 * the unlock button is clicked by invoking its onClick, and the results are read from the
 * controller, the labels and the slots. The first test walks a table whose steps build on each
 * other. The second switches the tab off and on and expects the button to follow at once, with no
 * frame in between.
 */
#include "ECSGame/skins/MoneySkinTabView.h"

#include <string>

#include <gtest/gtest.h>

#include "ECSGame/levels/MetaGameTestTypes.h"
#include "engine/core/GameObject.h"

namespace MetaGame {
namespace {

class MoneySkinTabViewTest : public SkinsFixture {};

// Three money skins, the first free, bought one by one through the tab's unlock button at 100 x the
// number of skins unlocked; the button works only with enough money and goes once all are bought.
TEST_F(MoneySkinTabViewTest, TheUnlockButtonBuysEverySkinAtItsPriceThenHides) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    skins.customizationButton->onClick.Invoke();
    engine.StepFrame(dt);
    ASSERT_TRUE(skins.window->shown());

    struct Step {
        const char* name;
        double addMoney;
        bool interactable;
        double moneyAfter;
        int unlockedAfter;
        const char* priceAfter;
        bool buttonShownAfter;
    };
    // The balance carries over between rows: 100 buys the second skin and leaves 0, 150 falls
    // short of 200, and 50 more makes up the 200 for the third. The price label ends on 300
    // although nothing is left to buy; by then the button is hidden.
    const Step steps[] = {
        {"no money", 0.0, false, 0.0, 1, "100", true},
        {"the second skin's price", 100.0, true, 0.0, 2, "200", true},
        {"short of the third skin's price", 150.0, false, 150.0, 2, "200", true},
        {"the third skin's price", 50.0, true, 0.0, 3, "300", false},
    };
    EXPECT_EQ(skins.priceLabel->text, "100");
    int lastBought = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Money().AddMoney(step.addMoney, false);
        engine.StepFrame(dt);
        EXPECT_EQ(skins.unlockButton->interactable, step.interactable);
        const int unlockedBefore = MoneySkins().unlockedSkinsCount();
        // The click is sent in the rows with a disabled button too; balance, count and price must
        // then stay as they were.
        skins.unlockButton->onClick.Invoke();
        EXPECT_EQ(Money().amount(), step.moneyAfter);
        EXPECT_EQ(MoneySkins().unlockedSkinsCount(), step.unlockedAfter);
        EXPECT_EQ(skins.priceLabel->text, step.priceAfter);
        EXPECT_EQ(skins.unlockButton->gameObject().activeSelf(), step.buttonShownAfter);
        if (step.unlockedAfter > unlockedBefore) {
            // The bought skin is one of the locked ones, and it is selected.
            const int bought = MoneySkins().activeSkinInd();
            // Skin 0 was free from the start and the earlier purchase is no longer locked, so
            // neither may be picked.
            EXPECT_NE(bought, 0);
            EXPECT_NE(bought, lastBought);
            EXPECT_FALSE(MoneySkins().IsLocked(bought));
            // Slots are in skin order, so the skin's index finds its slot; at() throws if the tab
            // has too few.
            const ECS::SkinItemView* slot = skins.moneyTab->shownItems.at(static_cast<std::size_t>(bought)).Get();
            ASSERT_NE(slot, nullptr);
            EXPECT_TRUE(slot->selectionParent->activeSelf()) << "the tab updated its slots";
            EXPECT_TRUE(slot->unlockedParent->activeSelf());
            lastBought = bought;
        }
    }
}

TEST_F(MoneySkinTabViewTest, TheUnlockButtonShowsOnlyOnTheActiveTab) {
    LevelScene scene = StartSkinsScene();
    SkinsScene& skins = scene.skins;
    ECS::SkinsWindow::Show();
    ASSERT_TRUE(skins.moneyTab->isActiveTab);
    EXPECT_TRUE(skins.unlockButton->gameObject().activeSelf());
    skins.moneyTab->SetActiveTab(false);
    EXPECT_FALSE(skins.unlockButton->gameObject().activeSelf());
    skins.moneyTab->SetActiveTab(true);
    EXPECT_TRUE(skins.unlockButton->gameObject().activeSelf());
}

}  // namespace
}  // namespace MetaGame
