#include "ECSGame/skins/SkinsController.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/GameRoot.h"
#include "ECSGame/money/PlayerMoneyController.h"
#include "ECSGame/skins/MoneySkinController.h"
#include "ECSGame/skins/ProgressSkinController.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "tests/ECSGame/FrameworkTestTypes.h"

namespace {

namespace ECS = HalvernTools::ECSGame;

class SaveMoney final : public ECS::Player::Money::PlayerMoneyController {};

class SaveMoneySkins final : public ECS::MoneySkinController {
public:
    [[nodiscard]] int GetSkinPrice(int unlockedSkinsCount) override { return 10 * unlockedSkinsCount; }
};

class SaveProgressSkins final : public ECS::ProgressSkinController {
public:
    [[nodiscard]] int GetPercentsPerLevel() override { return 25; }
};

// A root that keeps the world in the real save file; it saves only when asked (and at quit).
class SavingRoot final : public ECS::GameRoot<SavingRoot> {
public:
    [[nodiscard]] float autosaveInterval() const override { return -1.0f; }
};

// One build of the game: which skin collections it has and how many skins of each its scene
// lists (the first of each free).
struct Build {
    bool moneySkins = true;
    bool progressSkins = true;
    std::size_t moneyCount = 3;
    std::size_t progressCount = 3;
};

TestSupport::EngineFixtureOptions OptionsFor(const Build& build, const std::filesystem::path& dataDir) {
    TestSupport::EngineFixtureOptions options;
    options.dataDir = dataDir;
    options.registerTypes = [build](Engine::TypeRegistry& registry) {
        FrameworkTest::RegisterFrameworkTestTypes(registry);
        registry.Class<SaveMoney, ECS::Player::Money::PlayerMoneyController>("SaveMoney", "Test.SaveMoney");
        if (build.moneySkins)
            registry.Class<SaveMoneySkins, ECS::MoneySkinController>("SaveMoneySkins", "Test.SaveMoneySkins");
        if (build.progressSkins) {
            registry.Class<SaveProgressSkins, ECS::ProgressSkinController>("SaveProgressSkins",
                                                                           "Test.SaveProgressSkins");
        }
        registry.Class<SavingRoot, ECS::GameRoot<>>("SavingRoot", "Test.SavingRoot");
    };
    return options;
}

// The scene of a build: its view-config lists, then the root, which loads the save or starts anew.
SavingRoot& StartBuild(const Build& build) {
    Engine::GameObject& configs = Engine::GameObject::Create("SkinConfigs");
    auto& money = configs.AddComponent<ECS::MoneySkinsViewConfig>();
    for (std::size_t i = 0; i < build.moneyCount; ++i) {
        ECS::MoneySkinViewConfig config;
        config.startUnlocked = i == 0;
        money.items.push_back(config);
    }
    auto& progress = configs.AddComponent<ECS::ProgressSkinsViewConfig>();
    for (std::size_t i = 0; i < build.progressCount; ++i) {
        ECS::ProgressSkinViewConfig config;
        config.startUnlocked = i == 0;
        progress.items.push_back(config);
    }
    return Engine::GameObject::Create("Root").AddComponent<SavingRoot>();
}

// A save written by an earlier build, which lacked a collection or listed fewer skins, loaded by a
// build with both collections and more skins: each collection is there and works, what the player
// had is kept, and the new skins get their scene's lock states.
TEST(SkinsController, SaveOfAnEarlierBuildLoadsWithEveryCollection) {
    struct Case {
        const char* name;
        Build earlier;
    };
    const Case cases[] = {
        {"no progress skins yet", {true, false, 2, 0}},
        {"no skins at all yet", {false, false, 0, 0}},
        {"fewer skins of both", {true, true, 2, 2}},
    };
    const Build later{true, true, 4, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameworkTest::Reset();
        const TestSupport::TempDir data;
        {
            TestSupport::EngineFixture engine(OptionsFor(c.earlier, data.Path()));
            SavingRoot& root = StartBuild(c.earlier);
            if (c.earlier.moneySkins) ECS::Controller::Get<SaveMoneySkins>()->UnlockSkin(1);
            if (c.earlier.progressSkins) ECS::Controller::Get<SaveProgressSkins>()->GiveProgress(40);
            root.Save();
        }
        ASSERT_TRUE(std::filesystem::exists(data / "SaveWorld.dat"));

        TestSupport::EngineFixture engine(OptionsFor(later, data.Path()));
        SavingRoot& root = StartBuild(later);
        EXPECT_FALSE(root.firstLaunch()) << "the save was loaded";
        auto* money = ECS::Controller::Get<SaveMoneySkins>();
        auto* progress = ECS::Controller::Get<SaveProgressSkins>();
        ASSERT_NE(money, nullptr);
        ASSERT_NE(progress, nullptr);

        EXPECT_EQ(money->skinsCount(), 4);
        EXPECT_EQ(money->IsLocked(1), !c.earlier.moneySkins) << "a skin bought before the update stays bought";
        EXPECT_TRUE(money->IsLocked(2));
        EXPECT_TRUE(money->IsLocked(3));
        EXPECT_EQ(money->activeSkinInd(), c.earlier.moneySkins ? 1 : 0);
        ECS::Controller::Get<SaveMoney>()->AddMoney(1000.0, false);
        money->BuyRandomSkin();
        EXPECT_EQ(money->unlockedSkinsCount(), c.earlier.moneySkins ? 3 : 2);

        EXPECT_EQ(progress->skinsCount(), 3);
        EXPECT_EQ(progress->skinIndToUnlock(), 1);
        EXPECT_EQ(progress->percents(), c.earlier.progressSkins ? 40 : 0);
        EXPECT_EQ(progress->activeSkinInd(), 0);
        progress->GiveProgress(100 - progress->percents());
        progress->UnlockOrLooseSkin(true);
        EXPECT_FALSE(progress->IsLocked(1));
        EXPECT_EQ(progress->skinIndToUnlock(), 2);
    }
}

}  // namespace
