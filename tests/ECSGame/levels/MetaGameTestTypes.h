#pragma once

// Controllers, views, a root and a scene builder for the meta-game's tests (money, upgradables,
// locations, levels, skins). The registry holds the engine UI, foundation, toolkit UI, services and
// framework types, then the test types below (the skin controllers only when asked for). Every
// fixture calls MetaGame::Reset().

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/FrameworkTestTypes.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/levels/LevelBasedView.h"
#include "ECSGame/levels/LevelView.h"
#include "ECSGame/levels/LevelsView.h"
#include "ECSGame/levels/LoseLevelWindow.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/levels/RewardProgressWindow.h"
#include "ECSGame/levels/WinLevelWindow.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/locations/LocationSettings.h"
#include "ECSGame/locations/LocationsData.h"
#include "ECSGame/money/MoneySoakEffect.h"
#include "ECSGame/money/PlayerMoneyController.h"
#include "ECSGame/money/PlayerMoneyView.h"
#include "ECSGame/skins/MoneySkinController.h"
#include "ECSGame/skins/MoneySkinItemView.h"
#include "ECSGame/skins/ProgressSkinController.h"
#include "ECSGame/skins/ProgressSkinItemView.h"
#include "ECSGame/skins/SkinsWindow.h"
#include "ECSGame/skins/UnlockProgressSkinWindow.h"
#include "ECSGame/upgradable/UpgradableController.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/entities/World.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/runtime/ScriptedDevices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"
#include "ui/TweenScale.h"
#include "ui/Windows.h"

namespace MetaGame {

namespace ECS = HalvernTools::ECSGame;
namespace Money = HalvernTools::ECSGame::Player::Money;
namespace Locations = HalvernTools::ECSGame::Locations;
namespace Upgradable = HalvernTools::ECSGame::Upgradable;

// Notifications in order: "controller:set 1", "view:changed 2", "scene:play" ...
TestSupport::EventRecorder& Events();
void Reset();

class TestMoneyController final : public Money::PlayerMoneyController {
public:
    static inline double startMoney = 0.0;
    void InitDefault() override {
        PlayerMoneyController::InitDefault();
        SetStartMoney(startMoney);
    }
};

class TestLevelsController final : public ECS::LevelBasedController {
public:
    static inline bool looping = true;
    [[nodiscard]] bool loop() const override { return looping; }
    static inline int stars = 3;
    static inline int winMoney = 100;
    static inline std::int64_t salt = 12354;
    static inline std::map<int, double> multipliers;   // per location; 1 when absent
    WinLose nextResult;

    [[nodiscard]] int winStarsCount() const override { return stars; }
    [[nodiscard]] WinLose CheckWinLose() override { return nextResult; }
    [[nodiscard]] int levelWinMoney() const override { return winMoney; }
    [[nodiscard]] std::int64_t levelsSalt() const override { return salt; }
    [[nodiscard]] double GetMultiplier(int locationInd) const override {
        const auto found = multipliers.find(locationInd);
        return found == multipliers.end() ? 1.0 : found->second;
    }
};

// Records every location notification it gets, under its name.
class RecordingController final : public ECS::Controller,
                                  public Locations::ILocationSet,
                                  public Locations::ILocationChanged,
                                  public Locations::ILocationPlay,
                                  public Locations::ILocationLeave {
public:
    void OnLocationSet(int ind) override { Events().Record("controller:set " + std::to_string(ind)); }
    void OnLocationChanged(int ind) override { Events().Record("controller:changed " + std::to_string(ind)); }
    void OnLocationPlay() override { Events().Record("controller:play"); }
    void OnLocationLeave() override { Events().Record("controller:leave"); }
};

class RecordingView final : public ECS::ViewController<RecordingView>,
                            public Locations::ILocationSet,
                            public Locations::ILocationChanged,
                            public Locations::ILocationPlay,
                            public Locations::ILocationLeave {
public:
    void OnLocationSet(int ind) override { Events().Record("view:set " + std::to_string(ind)); }
    void OnLocationChanged(int ind) override { Events().Record("view:changed " + std::to_string(ind)); }
    void OnLocationPlay() override { Events().Record("view:play"); }
    void OnLocationLeave() override { Events().Record("view:leave"); }
};

class RecordingSceneComponent final : public Engine::Component,
                                      public Locations::ILocationPlay,
                                      public Locations::ILocationLeave {
public:
    void OnLocationPlay() override { Events().Record("scene:play"); }
    void OnLocationLeave() override { Events().Record("scene:leave"); }
};

// Upgradable controllers whose prices, maxima and entities the tests set.
class TestCountController final : public Upgradable::CountUpgradableController {
public:
    std::map<std::uint32_t, double> prices;   // by entity index; -1 when absent
    int maxCount = -1;
    int created = 0;
    [[nodiscard]] double GetPrice(Engine::Entity e) override;
    [[nodiscard]] int GetMaxCount(Engine::Entity /*upgradable*/) override { return maxCount; }
    Engine::Entity CreateCountedItem(Engine::Entity /*upgradable*/) override {
        ++created;
        return Engine::Entity::Null();
    }
};

class TestQualityController final : public Upgradable::QualityUpgradableController {
public:
    std::map<std::uint32_t, double> prices;
    int maxLevel = -1;
    int perLevel = 1;
    [[nodiscard]] double GetPrice(Engine::Entity e) override;
    [[nodiscard]] int GetMaxLevel(Engine::Entity /*upgradable*/) override { return maxLevel; }
    [[nodiscard]] int GetQualityPerLevel(Engine::Entity /*upgradable*/) override { return perLevel; }
};

class TestUnlockController final : public Upgradable::UnlockController {
public:
    std::map<std::uint32_t, double> prices;
    int priceQueries = 0;
    [[nodiscard]] bool GetAvailablePrivate(Engine::Entity /*entity*/) override { return true; }
    [[nodiscard]] double GetPrice(Engine::Entity e) override;
};

// Money skins cost 100 x the number of skins unlocked; a won level gives 25 % of a progress skin.
class TestMoneySkins final : public ECS::MoneySkinController {
public:
    [[nodiscard]] int GetSkinPrice(int unlockedSkinsCount) override { return 100 * unlockedSkinsCount; }
};
class TestProgressSkins final : public ECS::ProgressSkinController {
public:
    [[nodiscard]] int GetPercentsPerLevel() override { return 25; }
};

class TestLevelsView final : public ECS::LevelsView<ECS::LevelView> {};

// A plain locations view that records its hooks.
class TestLocationsView final
    : public Locations::LocationsViewOf<Locations::LocationView, Locations::ChangeLocationsWindow> {
public:
    void OnLocationChanged(int ind) override { Events().Record("locationsView:changed " + std::to_string(ind)); }
    void OnChangeLocationBecomeAvailable() override {
        Events().Record("locationsView:canChange");
        LocationsViewOf::OnChangeLocationBecomeAvailable();
    }
};

// A balance config that belongs to a location.
class TestLocationConfig final : public Locations::LocationSettings<TestLocationConfig> {
public:
    int speed = 1;
};

class MetaRoot final : public ECS::GameRoot<MetaRoot> {
public:
    TestMoneyController* money = nullptr;
    TestLevelsController* levels = nullptr;

    // As the game's root does: the main menu after every world initialisation (when the scene has
    // windows).
    static inline bool showMenu = true;
    // Saves happen only where a test asks for them (and at a relaunch's quit step).
    [[nodiscard]] float autosaveInterval() const override { return -1.0f; }

protected:
    void OnWorldInited() override;
    [[nodiscard]] std::unique_ptr<ECS::ISaveService> CreateSaveService() override {
        return std::make_unique<FrameworkTest::MemorySave>();
    }
};

// withSkins adds the two skin controllers above, so that every root has them.
void RegisterMetaGameTestTypes(Engine::TypeRegistry& registry, bool withSkins = false);

// The coin effect (a particle system bursting `coins` coins) and the money counter it flies them
// to, whose icon sits at iconPosition.
struct MoneyScene {
    Money::MoneySoakEffect* effect = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    Money::PlayerMoneyView* view = nullptr;
    Engine::Label* label = nullptr;
    Engine::Label* incomeLabel = nullptr;
    HalvernTools::TweenScale* icon = nullptr;
};
MoneyScene BuildMoneyScene(int coins, bool withView = true, Engine::Vector3 iconPosition = {10.0f, 20.0f, 0.0f});

// Everything level flow shows: the window registry with the main menu, win and lose windows, the
// levels view with its level templates ("Level1" ...), the level caption, a scene component that
// records notifications, and (optionally) the coin effect and the money counter and the skins.
struct LevelSceneOptions {
    int levels = 3;
    bool withEffect = true;
    int coins = 5;
    Locations::LocationsView::Mode mode = Locations::LocationsView::Mode::instantiateProjectTemplates;
    bool playOnButtonDown = false;
    // The skins' view-config lists (startUnlocked per skin) and windows; none when both are empty.
    std::vector<bool> moneySkins{};
    std::vector<bool> progressSkins{};
};

// The skins window with its two tabs (each with a slot template under its slots parent) and
// scroll view, the unlock window and the reward-progress window, and the two view-config lists,
// whose skins have icons (and fill sprites) of their own.
struct SkinsScene {
    ECS::MoneySkinsViewConfig* moneyConfigs = nullptr;
    ECS::ProgressSkinsViewConfig* progressConfigs = nullptr;
    Engine::Button* customizationButton = nullptr;   // the main menu's
    ECS::SkinsWindow* window = nullptr;
    Engine::Label* header = nullptr;
    Engine::Label* hint = nullptr;
    Engine::ScrollView* scroll = nullptr;
    ECS::MoneySkinTabView* moneyTab = nullptr;
    ECS::MoneySkinItemView* moneySlot = nullptr;   // the tab's slot template, its first slot
    Engine::Button* unlockButton = nullptr;
    Engine::Label* priceLabel = nullptr;
    ECS::ProgressSkinTabView* progressTab = nullptr;
    ECS::ProgressSkinItemView* progressSlot = nullptr;
    ECS::UnlockProgressSkinWindow* unlock = nullptr;
    Engine::Image* unlockIco = nullptr;
    Engine::Image* unlockIcoFilled = nullptr;
    Engine::Button* unlockFree = nullptr;
    HalvernTools::Ads::WatchAdButtonView* unlockAd = nullptr;
    ECS::RewardProgressWindow* reward = nullptr;
    Engine::Label* rewardCaption = nullptr;
    Engine::Button* rewardNext = nullptr;
    HalvernTools::Ads::WatchAdButtonView* rewardMultiply = nullptr;
    HalvernTools::Ads::WatchAdButtonView* rewardRestart = nullptr;
    Engine::Image* rewardIco = nullptr;
    Engine::Image* rewardIcoFilled = nullptr;
    Engine::Label* rewardPercent = nullptr;
};
struct LevelScene {
    HalvernTools::Windows* windows = nullptr;
    ECS::MainMenuWindow* menu = nullptr;
    Engine::Button* playButton = nullptr;
    ECS::WinLevelWindow* win = nullptr;
    Engine::GameObject* winButtons = nullptr;
    Engine::Button* nextButton = nullptr;
    Engine::Label* winCaption = nullptr;
    Engine::Label* rewardLabel = nullptr;
    std::vector<ECS::StarView*> stars;
    ECS::LoseLevelWindow* lose = nullptr;
    Engine::Button* restartButton = nullptr;
    Engine::Label* loseCaption = nullptr;
    HalvernTools::Ads::WatchAdButtonView* continueForAd = nullptr;
    TestLevelsView* levelsView = nullptr;
    Engine::Label* caption = nullptr;
    MoneyScene money;
    SkinsScene skins;
};
// The level templates are written into the engine's assets first.
LevelScene BuildLevelScene(TestSupport::EngineFixture& engine, const LevelSceneOptions& options = {});

// A headless engine with the types above, playing an Android phone (vibrations are recorded).
class MetaGameFixture : public testing::Test {
protected:
    // withSkins: the registry also has the skin controllers.
    explicit MetaGameFixture(bool withSkins = false);

    // The root on a new object, created as a scene would (its fields set before its creation step).
    MetaRoot& MakeRoot();
    void Relaunch();

    [[nodiscard]] static Engine::EntityStore& store() { return Engine::World::Active().store(); }
    // The vibrations recorded so far, in milliseconds (Light 40, Medium 50, Heavy 60).
    [[nodiscard]] std::vector<std::int64_t> Vibrations() const;

    Engine::ScriptedDevices devices;   // declared first: the fixture's options point at it
    TestSupport::EngineFixture engine;
};

// The fixture with the skin controllers, and a level scene with the skins.
class SkinsFixture : public MetaGameFixture {
protected:
    static constexpr float dt = 1.0f / 64.0f;

    SkinsFixture() : MetaGameFixture(true) {}

    // The scene with these skins (startUnlocked per skin), the root made and one frame stepped:
    // the main menu is shown.
    LevelScene StartSkinsScene(std::vector<bool> moneySkins = {true, false, false},
                               std::vector<bool> progressSkins = {true, false, false});
    // Steps frames until condition holds, at most seconds of real time; fails the test otherwise.
    void StepUntil(const std::function<bool()>& condition, float seconds = 10.0f);

    [[nodiscard]] static TestMoneySkins& MoneySkins();
    [[nodiscard]] static TestProgressSkins& ProgressSkins();
    [[nodiscard]] static TestMoneyController& Money();
    [[nodiscard]] static TestLevelsController& Levels();
};

}  // namespace MetaGame
