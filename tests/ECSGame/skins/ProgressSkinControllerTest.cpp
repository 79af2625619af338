/*
 * Runs the progress skin controller directly on a small entity world, with no root, and checks how
 * percents lead to an unlock. A new game fills the configs and calls InitDefault and then
 * OnInited; the save tests write the entities by hand and call OnInited alone. From there progress
 * collects on one target skin, and once it reaches 100 UnlockOrLooseSkin either unlocks that skin
 * or, when declined, moves the target to the next locked one.
 */
#include "ECSGame/skins/ProgressSkinController.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/ECSUtils.h"
#include "engine/core/GameObject.h"
#include "engine/entities/World.h"
#include "support/EngineFixture.h"
#include "tests/ECSGame/FrameworkTestTypes.h"

namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using HalvernTools::ECSGame::ProgressSkin;
using HalvernTools::ECSGame::ProgressSkinController;
using HalvernTools::ECSGame::ProgressSkinsViewConfig;
using HalvernTools::ECSGame::ProgressSkinViewConfig;
using HalvernTools::ECSGame::Skin;
using HalvernTools::ECSGame::SkinsData;

class TestProgressSkins final : public ProgressSkinController {
public:
    [[nodiscard]] int GetPercentsPerLevel() override { return 25; }
};

// A world of its own and a scene view-config list whose entries say which skins start unlocked.
class ProgressSkinControllerTest : public testing::Test {
protected:
    ProgressSkinControllerTest() : engine(Options()) {
        // The world takes its types from the engine, so it comes after it. ECSUtils calls name no
        // world; they work on the one that is active.
        world = std::make_unique<Engine::World>(engine.types());
        active.emplace(*world);
        Engine::GameObject& object = Engine::GameObject::Create("Skins");
        view = &object.AddComponent<ProgressSkinsViewConfig>();
    }

    static TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = [](Engine::TypeRegistry& registry) {
            FrameworkTest::RegisterFrameworkTestTypes(registry);
        };
        return options;
    }

    // Replaces the whole list, so a test can call it again for its next case. Entry i of the
    // argument becomes skin i.
    void SetConfigs(const std::vector<bool>& startUnlocked) {
        view->items.clear();
        for (bool unlocked : startUnlocked) {
            ProgressSkinViewConfig config;
            config.startUnlocked = unlocked;
            view->items.push_back(config);
        }
    }

    // The configs must be in place first, since the number of skins and their lock states come
    // from them.
    void NewGame(const std::vector<bool>& startUnlocked) {
        SetConfigs(startUnlocked);
        skins.InitDefault();
        skins.OnInited();
    }

    // The order of these members matters: they are destroyed in reverse, so the world stops being
    // active and is then freed before the engine whose types it uses.
    TestSupport::EngineFixture engine;
    std::unique_ptr<Engine::World> world;
    std::optional<Engine::World::ScopedActive> active;
    ProgressSkinsViewConfig* view = nullptr;
    TestProgressSkins skins;
};

TEST_F(ProgressSkinControllerTest, NewGameTargetsTheFirstLockedSkin) {
    NewGame({true, false, false});
    EXPECT_EQ(skins.skinsCount(), 3);
    EXPECT_EQ(skins.activeSkinInd(), 0);
    EXPECT_EQ(skins.skinIndToUnlock(), 1);
    EXPECT_EQ(skins.percents(), 0);
}

TEST_F(ProgressSkinControllerTest, WinAndAdRewardReachMoreThanHundredPercent) {
    NewGame({true, false, false});
    skins.GiveWinProgress();
    EXPECT_EQ(skins.percents(), 25);
    EXPECT_FALSE(skins.unlockAvailable());
    EXPECT_FLOAT_EQ(skins.GetProgress(1), 0.25f);
    // The ad adds a full 100 to the 25 from the win. The stored percents may pass 100, while the
    // fraction stops at 1.
    skins.GiveAdProgress();
    EXPECT_EQ(skins.percents(), 125);
    EXPECT_TRUE(skins.unlockAvailable());
    EXPECT_FLOAT_EQ(skins.progress(), 1.0f);
    EXPECT_FLOAT_EQ(skins.GetProgress(0), 1.0f);   // unlocked
    EXPECT_FLOAT_EQ(skins.GetProgress(2), 0.0f);   // locked, not the target
    EXPECT_FLOAT_EQ(skins.GetProgress(7), 0.0f);   // outside the buffer
}

TEST_F(ProgressSkinControllerTest, DecliningWrapsTheTargetAndAcceptingUnlocks) {
    NewGame({true, false, false, false});
    // Skins 1, 2, 3 locked; make skin 2 the target.
    skins.GiveProgress(100);
    skins.UnlockOrLooseSkin(false);
    ASSERT_EQ(skins.skinIndToUnlock(), 2);
    // Declining goes to the next locked index and wraps at the end: from 2 to 3, then past
    // unlocked skin 0 to 1, then back to 2.
    const std::vector<int> expectedTargets{3, 1, 2};
    for (int expected : expectedTargets) {
        SCOPED_TRACE(expected);
        skins.GiveProgress(100);
        skins.UnlockOrLooseSkin(false);
        EXPECT_EQ(skins.skinIndToUnlock(), expected);
        EXPECT_EQ(skins.percents(), 0);
    }
    EXPECT_EQ(skins.unlockedSkinsCount(), 1);
    // Below 100 % nothing happens.
    skins.GiveProgress(99);
    skins.UnlockOrLooseSkin(true);
    EXPECT_EQ(skins.percents(), 99);
    // 99 + 1 meets the threshold exactly, so accepting now works: skin 2 is unlocked and selected,
    // and 3 becomes the target.
    skins.GiveProgress(1);
    skins.UnlockOrLooseSkin(true);
    EXPECT_FALSE(skins.IsLocked(2));
    EXPECT_EQ(skins.activeSkinInd(), 2);
    EXPECT_EQ(skins.skinIndToUnlock(), 3);
}

TEST_F(ProgressSkinControllerTest, AllUnlockedNeverUnlocksIndexMinusOne) {
    NewGame({true, false});
    skins.GiveProgress(100);
    skins.UnlockOrLooseSkin(true);
    ASSERT_EQ(skins.skinIndToUnlock(), -1);
    // With nothing left to unlock the target is -1, which must not be used as an index. The 300
    // given here ends as 0 and is not kept.
    skins.GiveProgress(300);
    skins.UnlockOrLooseSkin(true);
    EXPECT_EQ(skins.percents(), 0);
    EXPECT_EQ(skins.skinIndToUnlock(), -1);
    EXPECT_EQ(skins.activeSkinInd(), 1);
    EXPECT_EQ(skins.unlockedSkinsCount(), 2);
}

TEST_F(ProgressSkinControllerTest, IndicesOutsideTheBufferAreIgnored) {
    NewGame({true, false});
    // 2 is one past the end of this two-skin buffer. IsLocked answers false for these indices, so
    // false alone does not prove that a skin exists.
    for (int bad : {-1, 2, 100}) {
        SCOPED_TRACE(bad);
        skins.ActivateSkin(bad);
        skins.UnlockSkin(bad);
        EXPECT_EQ(skins.activeSkinInd(), 0);
        EXPECT_FALSE(skins.IsLocked(bad));
        EXPECT_EQ(skins.unlockedSkinsCount(), 1);
    }
}

// A save from a build with two skins, loaded by a build with four: the buffer grows with the new
// configs' lock states, and saved indices outside the old buffer are repaired.
TEST_F(ProgressSkinControllerTest, SaveWithFewerSkinsIsExtendedOnLoad) {
    struct Case {
        int savedActive;
        int savedTarget;
        int expectedActive;
        int expectedTarget;
    };
    // Row by row: no target (-1) becomes 2, the first of the new locked skins; 9 and 7 fit no
    // skin, so the selection falls back to 0 and the target to 2; target 1 is in range but already
    // unlocked, so it moves to 2; target 3 lies outside the two saved skins but is a locked skin
    // once the buffer has grown, so it stays.
    const std::vector<Case> cases{{1, -1, 1, 2}, {9, 7, 0, 2}, {-3, 1, 0, 2}, {0, 3, 0, 3}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.savedActive);
        // The cases share one world; without this the previous case's collection entity would
        // still be in it.
        ECSUtils::manager().DestroyAllEntities();
        const Engine::Entity saved = ECSUtils::CreateEntity(ProgressSkin{40, row.savedTarget});
        ECSUtils::AddComponent(saved, SkinsData{row.savedActive});
        Engine::EntityBuffer<Skin> buffer = ECSUtils::AddBuffer<Skin>(saved);
        // False means not locked. Skin 1 is saved as unlocked while its config starts it locked,
        // and the saved state must win.
        buffer.Add(Skin{false});
        buffer.Add(Skin{false});
        SetConfigs({true, false, false, false});
        skins.OnInited();
        EXPECT_EQ(skins.skinsCount(), 4);
        EXPECT_FALSE(skins.IsLocked(1));
        EXPECT_TRUE(skins.IsLocked(2));
        EXPECT_TRUE(skins.IsLocked(3));
        EXPECT_EQ(skins.activeSkinInd(), row.expectedActive);
        EXPECT_EQ(skins.skinIndToUnlock(), row.expectedTarget);
        EXPECT_EQ(skins.percents(), 40);
    }
}

// A saved collection entity that lost its selection or its buffer (or both) gets them again; the
// buffer is rebuilt from the scene's configs.
TEST_F(ProgressSkinControllerTest, SavedCollectionMissingPartsIsRepairedOnLoad) {
    struct Case {
        const char* name;
        bool withSelection;
        bool withBuffer;
    };
    const std::vector<Case> cases{{"no selection", false, true},
                                  {"no buffer", true, false},
                                  {"tag only", false, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ECSUtils::manager().DestroyAllEntities();
        const Engine::Entity saved = ECSUtils::CreateEntity(ProgressSkin{40, 1});
        if (row.withSelection) ECSUtils::AddComponent(saved, SkinsData{1});
        if (row.withBuffer) ECSUtils::AddBuffer<Skin>(saved).Add(Skin{false});
        SetConfigs({true, false, false});
        skins.OnInited();
        EXPECT_EQ(skins.skinsCount(), 3);
        EXPECT_TRUE(skins.IsLocked(1));
        EXPECT_TRUE(skins.IsLocked(2));
        // A saved selection of 1 is kept even though the rebuilt buffer has skin 1 locked; without
        // a saved selection it starts at 0.
        EXPECT_EQ(skins.activeSkinInd(), row.withSelection ? 1 : 0);
        EXPECT_EQ(skins.skinIndToUnlock(), 1);
        EXPECT_EQ(skins.percents(), 40);
    }
}

}  // namespace
