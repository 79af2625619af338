/*
 * Checks that the unlocked can and basket live in the player's saved record: they survive a
 * restart, and without the record nothing can be unlocked.
 */
#include "game/player/PlayerCharacterController.h"

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "game/player/PlayerCharacterData.h"
#include "tests/game/GameFixture.h"

namespace GameTests {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

TEST(PlayerCharacterController, UnlockedCanAndBasketStayUnlockedAfterARestart) {
    struct Case {
        bool can;
        bool basket;
    };
    const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "can " << c.can << " basket " << c.basket);
        GameFixture game;
        Pomvale::PomvaleRoot& root = game.MakeRoot();
        if (c.can) root.character->UnlockCan();
        if (c.basket) root.character->UnlockBasket();
        if (c.can) root.character->UnlockCan();   // a second unlock overwrites, never doubles
        game.Restart();
        Pomvale::PomvaleRoot& again = game.MakeRoot();
        // Holds for the row that unlocks nothing as well: the first run alone is enough to make
        // the next one no first launch.
        EXPECT_FALSE(again.firstLaunch());
        EXPECT_EQ(again.character->CanUseCan(), c.can);
        EXPECT_EQ(again.character->CanUseBasket(), c.basket);
        // Neither the repeated unlock nor the second root may add another player record.
        EXPECT_EQ(ECSUtils::GetAllEntitiesWith<Pomvale::PlayerCharacterData>().size(), 1u);
    }
}

TEST(PlayerCharacterController, WithoutAPlayerRecordNothingIsUnlocked) {
    GameFixture game;
    Pomvale::PomvaleRoot& root = game.MakeRoot();
    ECSUtils::RemoveEntity(root.character->Entity());
    // With its entity removed, the unlock must pass without effect and must not create a new
    // record.
    root.character->UnlockCan();
    EXPECT_FALSE(root.character->CanUseCan());
    EXPECT_TRUE(root.character->Entity().IsNull());
}

}  // namespace
}  // namespace GameTests
