#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/tutorial/TutorialSettings.h"
#include "engine/physics/SphereCollider.h"
#include "game/beds/PlantSlotsController.h"
#include "game/depots/ScalesDepot.h"
#include "game/plants/PlantData.h"
#include "game/plants/PlantsController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/store/SeedStoreController.h"
#include "game/tutorial/PomvaleTutorialChapter.h"
#include "game/tutorial/TutorialChapter_CollectFruits.h"
#include "support/LogCapture.h"
#include "tests/game/depots/ScalesScene.h"
#include "tests/game/tutorial/TutorialScene.h"

namespace GameTests {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using HcUtils::ResourceType;
using Pomvale::InventoryItemType;

// The player character's trigger, as the seed store sees it.
Engine::Collider& PlayerTrigger(PlayerScene& scene) {
    for (Engine::SphereCollider* collider : scene.character->gameObject().GetComponents<Engine::SphereCollider>()) {
        if (collider->isTrigger) return *collider;
    }
    throw std::runtime_error("the character has no trigger");
}

TEST(TutorialChapters, ANewGameStartsWithTheSeedStoreAndBuyingASeedLeadsToDigging) {
    TutorialScene tutorial;
    ASSERT_TRUE(tutorial.WaitForChapter(1));
    tutorial.scene.StepSeconds(1.0f);
    EXPECT_EQ(tutorial.Shown(), 1);
    for (int chapter = 2; chapter <= 6; ++chapter) EXPECT_EQ(tutorial.Completed(chapter), 0) << chapter;

    // Buying the first seed in the store, as a player does.
    tutorial.world.garden.store->OnTriggerEnter(PlayerTrigger(tutorial.scene));
    tutorial.world.garden.Entry(InventoryItemType::AppleSeed).OnItemSelected();
    ASSERT_TRUE(tutorial.WaitForChapter(2));
    EXPECT_EQ(tutorial.Completed(1), 1);
    EXPECT_EQ(tutorial.world.garden.Bed(0).Phase(), Pomvale::PlantSlotPhase::Inactive);
}

// Each chapter waits for its own sign, set up as it shows; what came before it does not count.
TEST(TutorialChapters, EachChapterCompletesOnItsOwnSign) {
    struct Case {
        const char* name;
        int chapter;
        PlayerSetup player;
        std::function<void(TutorialScene&)> notYet;   // must leave the chapter running
        std::function<void(TutorialScene&)> done;     // completes it
        std::function<void(TutorialScene&)> shownWhileRunning;
    };
    const Case cases[] = {
        {"digging",
         2,
         Unlocked(false, false),
         [](TutorialScene& t) { t.scene.character->FilledCan.Invoke(); },
         [](TutorialScene& t) { t.scene.character->Digged.Invoke(); },
         {}},
        {"a new fill of a can that is already full", 3, Unlocked(false, false, 30),
         [](TutorialScene& t) { t.scene.can->SetAmount(30); },
         [](TutorialScene& t) {
             t.scene.can->SetAmount(0);
             t.scene.can->SetAmount(30);
         },
         [](TutorialScene& t) {
             EXPECT_TRUE(t.scene.root->character->CanUseCan());
             EXPECT_TRUE(t.scene.can->gameObject().activeSelf());
             EXPECT_FALSE(t.scene.can->Locked());
         }},
        {"a full basket", 5, Unlocked(true, false), [](TutorialScene& t) { t.scene.basket->Add(ResourceType::Apple); },
         [](TutorialScene& t) {
             for (int i = 0; i < 30; ++i) t.scene.basket->Add(ResourceType::Apple);
         },
         [](TutorialScene& t) {
             EXPECT_TRUE(Pomvale::TutorialChapter_CollectFruits::IsActive);
             EXPECT_TRUE(t.scene.root->character->CanUseBasket());
             EXPECT_TRUE(t.scene.basket->gameObject().activeSelf());
             EXPECT_FALSE(t.scene.basket->Locked());
         }},
        {"the first fruit on the scales",
         6,
         Unlocked(true, true),
         [](TutorialScene&) {
             FromTemplate("Scales", {10.0f, 0.0f, 10.0f});
         },
         [](TutorialScene& t) {
             auto* pan = Pomvale::Scales::instance()->depot.Get();
             pan->Add(ResourceType::Apple);
             EXPECT_EQ(t.Shown(), 6);   // seen at the next frame's check
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialSetup setup;
        setup.firstChapter = c.chapter;
        setup.player = c.player;
        TutorialScene tutorial(setup);
        UseScalesTemplates(tutorial.scene.game);
        ASSERT_TRUE(tutorial.WaitForChapter(c.chapter));
        if (c.shownWhileRunning) c.shownWhileRunning(tutorial);
        c.notYet(tutorial);
        tutorial.scene.StepSeconds(0.5f);
        EXPECT_EQ(tutorial.Shown(), c.chapter);
        EXPECT_EQ(tutorial.Completed(c.chapter), 0);
        c.done(tutorial);
        tutorial.scene.Step();
        EXPECT_EQ(tutorial.Completed(c.chapter), 1);
        EXPECT_FALSE(Pomvale::TutorialChapter_CollectFruits::IsActive);
        if (c.chapter < 6) {
            EXPECT_TRUE(tutorial.WaitForChapter(c.chapter + 1));
        } else {
            EXPECT_EQ(tutorial.Shown(), 0);
            EXPECT_EQ(tutorial.ShownArrow(), -1);
            EXPECT_TRUE(tutorial.manager->completed());
        }
    }
}

// Chapter 4 compares the tutorial plant's saved level with the one it had when the chapter began.
TEST(TutorialChapters, TheWateringChapterWaitsForTheTutorialPlantToGrowFromItsLevelAtTheStart) {
    struct Case {
        const char* name;
        int startLevel;   // -1: no plant yet when the chapter begins
        std::vector<int> levelsAfter;
        int completesAt;  // the index into levelsAfter after which it completes; -1: at once
    };
    const Case cases[] = {
        {"from 1 to 2", 1, {1, 2}, 1},
        {"grown further already waits for the next growth", 2, {2, 2, 3}, 2},
        {"full-grown already cannot grow again", 3, {}, -1},
        {"a plant planted later", -1, {0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialSetup setup;
        setup.firstChapter = 4;
        Engine::Entity plant;
        const auto makePlant = [&plant](int level) {
            Pomvale::PomvaleRoot& root = *Pomvale::PomvaleRoot::instance();
            plant = root.plants->CreatePlant(Pomvale::PlantType::AppleTree, root.slots->GetSlots().front());
            ECSUtils::ModifyComponent<Pomvale::PlantData>(plant,
                                                          [level](Pomvale::PlantData& data) { data.level = level; });
        };
        if (c.startLevel >= 0) setup.onNewGame = [&makePlant, &c] { makePlant(c.startLevel); };
        TutorialScene tutorial(setup);
        if (c.completesAt < 0) {
            // It shows and completes at its first check, and the next chapter follows.
            EXPECT_TRUE(tutorial.WaitForChapter(5));
            EXPECT_EQ(tutorial.Completed(4), 1);
            continue;
        }
        ASSERT_TRUE(tutorial.WaitForChapter(4));
        if (c.startLevel < 0) makePlant(0);
        for (std::size_t i = 0; i < c.levelsAfter.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "level " << c.levelsAfter[i]);
            const int level = c.levelsAfter[i];
            ECSUtils::ModifyComponent<Pomvale::PlantData>(plant,
                                                          [level](Pomvale::PlantData& data) { data.level = level; });
            tutorial.scene.Step(3);
            EXPECT_EQ(tutorial.Completed(4), static_cast<int>(i) >= c.completesAt ? 1 : 0);
        }
    }
}

// After a restart in the middle of the tutorial the first chapter not yet completed runs again from
// its start, set-up and arrow included; the ones before it do not run again.
TEST(TutorialChapters, ARestartRerunsTheFirstUnfinishedChapterFromItsStart) {
    TutorialSetup setup;
    setup.firstChapter = 5;
    setup.player = Unlocked(true, false);
    TutorialScene tutorial(setup);
    ASSERT_TRUE(tutorial.WaitForChapter(5));
    tutorial.scene.StepSeconds(0.5f);
    tutorial.scene.Restart();
    // The chapter's routine of the last run has gone; a fresh one is starting.
    EXPECT_EQ(tutorial.ShownArrow(), -1);
    ASSERT_TRUE(tutorial.WaitForChapter(5));
    EXPECT_TRUE(Pomvale::TutorialChapter_CollectFruits::IsActive);
    for (int chapter = 1; chapter <= 4; ++chapter) EXPECT_EQ(tutorial.Completed(chapter), 1) << chapter;
    EXPECT_EQ(tutorial.Completed(5), 0);
    EXPECT_TRUE(tutorial.scene.basket->gameObject().activeSelf());
}

// The can and the basket are unlocked by chapters 3 and 5. When the tutorial does not run them
// (switched off, or counted as completed without running) they are unlocked all the same, and
// stay so after a restart.
TEST(TutorialChapters, TheCanAndTheBasketAreUnlockedAlsoWhenTheirChaptersDoNotRun) {
    struct Case {
        const char* name;
        bool tutorialEnabled;
        int firstChapter;
        bool completeAll;   // the developer panel's "complete all"
        bool can;
        bool basket;
    };
    const Case cases[] = {
        {"a new game", true, 1, false, false, false},
        {"the tutorial switched off", false, 1, false, true, true},
        {"every chapter completed without running", true, 1, true, true, true},
        {"chapters 1 to 3 completed without running", true, 4, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialSetup setup;
        setup.tutorialEnabled = c.tutorialEnabled;
        setup.firstChapter = c.firstChapter;
        if (c.completeAll)
            setup.onNewGame = [] {
                HalvernTools::ECSGame::Tutorial::TutorialController::instance()->DebugCompleteAll();
            };
        TutorialScene tutorial(setup);
        tutorial.scene.Step(2);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first run" : "after a restart");
            EXPECT_EQ(tutorial.scene.root->character->CanUseCan(), c.can);
            EXPECT_EQ(tutorial.scene.root->character->CanUseBasket(), c.basket);
            EXPECT_EQ(tutorial.scene.can->gameObject().activeSelf(), c.can);
            EXPECT_EQ(tutorial.scene.basket->gameObject().activeSelf(), c.basket);
            EXPECT_EQ(tutorial.scene.basket->Locked(), !c.basket);
            tutorial.scene.Restart();
            tutorial.scene.Step(2);
        }
    }
}

}  // namespace
}  // namespace GameTests
