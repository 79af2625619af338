#include "ECSGame/levels/MetaGameTestTypes.h"

#include "ECSGame/ECSGameTypes.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"
#include "ui/Windows.h"

namespace MetaGame {
namespace {

double PriceOf(const std::map<std::uint32_t, double>& prices, Engine::Entity e) {
    const auto found = prices.find(e.index);
    return found == prices.end() ? -1.0 : found->second;
}

}  // namespace

std::vector<std::string>& Events() {
    static std::vector<std::string> events;   // cleared by Reset at the start of every test
    return events;
}

void Reset() {
    FrameworkTest::Reset();
    Events().clear();
    TestMoneyController::startMoney = 0.0;
    TestLevelsController::stars = 3;
    TestLevelsController::winMoney = 100;
    TestLevelsController::salt = 12354;
    TestLevelsController::multipliers.clear();
    TestLevelsController::looping = true;
    MetaRoot::showMenu = true;
}

double TestCountController::GetPrice(Engine::Entity e) { return PriceOf(prices, e); }
double TestQualityController::GetPrice(Engine::Entity e) { return PriceOf(prices, e); }
double TestUnlockController::GetPrice(Engine::Entity e) {
    ++priceQueries;
    return PriceOf(prices, e);
}

void MetaRoot::OnWorldInited() {
    GameRoot::OnWorldInited();
    if (showMenu && HalvernTools::Windows::instance() != nullptr) ECS::MainMenuWindow::Show();
}

void RegisterMetaGameTestTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineUiTypes(registry);
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    ECS::RegisterECSGameTypes(registry);

    registry.Class<TestLevelsController, ECS::LevelBasedController>("TestLevelsController", "MetaGame.TestLevelsController");
    registry.Class<RecordingController, ECS::Controller>("RecordingController", "MetaGame.RecordingController");
    registry.Class<TestCountController, Upgradable::CountUpgradableController>("TestCountController",
                                                                              "MetaGame.TestCountController");
    registry.Class<TestQualityController, Upgradable::QualityUpgradableController>("TestQualityController",
                                                                                  "MetaGame.TestQualityController");
    registry.Class<TestUnlockController, Upgradable::UnlockController>("TestUnlockController",
                                                                      "MetaGame.TestUnlockController");
    registry.Class<TestMoneyController, Money::PlayerMoneyController>("TestMoneyController", "MetaGame.TestMoneyController");
    registry.Class<FrameworkTest::TestGameTime, ECS::GameTimeController>("TestGameTime", "MetaGame.TestGameTime");
    ECS::RegisterViewController<RecordingView>(registry, "RecordingView", "MetaGame.RecordingView");
    registry.Class<RecordingSceneComponent, Engine::Component>("RecordingSceneComponent", "MetaGame.RecordingSceneComponent");
    ECS::RegisterLevelsView<TestLevelsView>(registry, "TestLevelsView", "MetaGame.TestLevelsView");
    Locations::RegisterLocationsView<TestLocationsView>(registry, "TestLocationsView", "MetaGame.TestLocationsView");
    registry.Class<TestLocationConfig, HalvernTools::BalanceSettingsBase>("TestLocationConfig", "MetaGame.TestLocationConfig")
        .Implements<HalvernTools::ILocationBalanceSettings>()
        .Field("speed", &TestLocationConfig::speed);
    registry.Class<MetaRoot, ECS::GameRoot<>>("MetaRoot", "MetaGame.MetaRoot")
        .Field("money", &MetaRoot::money, false)
        .Field("levels", &MetaRoot::levels, false);
}

MetaGameFixture::MetaGameFixture()
    : engine([this] {
          TestSupport::EngineFixtureOptions options;
          options.registerTypes = RegisterMetaGameTestTypes;
          options.configureRuntime = [this](Engine::RuntimeOptions& runtimeOptions) { devices.InstallInto(runtimeOptions); };
          return options;
      }()) {
    Reset();
    devices.PlayPlatform(engine.runtime(), Engine::DevicePlatform::Android);
}

MetaRoot& MetaGameFixture::MakeRoot() {
    Engine::GameObject& object = Engine::GameObject::Create("Root");
    return object.AddComponent<MetaRoot>();
}

void MetaGameFixture::Relaunch() {
    engine.Relaunch();
    devices.PlayPlatform(engine.runtime(), Engine::DevicePlatform::Android);
}

std::vector<std::int64_t> MetaGameFixture::Vibrations() const {
    std::vector<std::int64_t> result;
    for (const auto& call : devices.vibration->calls) result.push_back(call.milliseconds);
    return result;
}

namespace {

Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, bool active = true) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &parent.transform());
    object.SetActive(active);
    return object;
}

template <class T>
T& ChildWith(Engine::GameObject& parent, const std::string& name, bool active = true) {
    return Child(parent, name, active).AddComponent<T>();
}

}  // namespace

MoneyScene BuildMoneyScene(int coins, bool withView, Engine::Vector3 iconPosition) {
    MoneyScene scene;
    if (withView) {
        Engine::GameObject& counter = Engine::GameObject::Create("MoneyCounter");
        counter.SetActive(false);
        scene.label = &ChildWith<Engine::Label>(counter, "Amount");
        scene.incomeLabel = &ChildWith<Engine::Label>(counter, "Income");
        Engine::GameObject& iconObject = Child(counter, "Icon");
        iconObject.transform().SetPosition(iconPosition);
        scene.icon = &iconObject.AddComponent<HalvernTools::TweenScale>();
        scene.icon->tgt = &iconObject.transform();
        scene.icon->tgtScale = 1.2f;
        scene.view = &counter.AddComponent<Money::PlayerMoneyView>();
        scene.view->money = scene.label;
        scene.view->income = scene.incomeLabel;
        scene.view->moneyIcoTween = scene.icon;
        counter.SetActive(true);
    }
    Engine::GameObject& effectObject = Engine::GameObject::Create("CoinEffect");
    effectObject.SetActive(false);
    Engine::GameObject& shown = Child(effectObject, "Shown");
    scene.particles = &shown.AddComponent<Engine::ParticleSystem>();
    scene.particles->bursts.push_back({0.0f, coins});
    shown.AddComponent<Engine::ParticleSystemRenderer>();
    scene.effect = &effectObject.AddComponent<Money::MoneySoakEffect>();
    scene.effect->parent = &shown;
    scene.effect->particleSystem = scene.particles;
    effectObject.SetActive(true);
    return scene;
}

LevelScene BuildLevelScene(TestSupport::EngineFixture& engine, const LevelSceneOptions& options) {
    LevelScene scene;
    Engine::GameObject& windowsRoot = Engine::GameObject::Create("Windows");
    windowsRoot.SetActive(false);

    scene.menu = &ChildWith<ECS::MainMenuWindow>(windowsRoot, "MainMenu", false);
    scene.playButton = &ChildWith<Engine::Button>(scene.menu->gameObject(), "Play");
    scene.menu->_buttonPlay = scene.playButton;
    scene.menu->playOnButtonDown = options.playOnButtonDown;

    scene.win = &ChildWith<ECS::WinLevelWindow>(windowsRoot, "Win", false);
    Engine::GameObject& winObject = scene.win->gameObject();
    scene.winButtons = &Child(winObject, "Buttons");
    scene.nextButton = &ChildWith<Engine::Button>(*scene.winButtons, "Next");
    scene.winCaption = &ChildWith<Engine::Label>(winObject, "Caption");
    Engine::GameObject& rewardObject = Child(winObject, "Reward");
    scene.rewardLabel = &rewardObject.AddComponent<Engine::Label>();
    auto& reward = rewardObject.AddComponent<ECS::GainedRewardView>();
    reward.rewardText = scene.rewardLabel;
    Engine::GameObject& starsObject = Child(winObject, "Stars");
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& starObject = Child(starsObject, "Star" + std::to_string(i));
        auto& star = starObject.AddComponent<ECS::StarView>();
        star.starParent = &Child(starObject, "Full", false);
        scene.stars.push_back(&star);
    }
    scene.win->buttonsParent = scene.winButtons;
    scene.win->nextLevelButton = scene.nextButton;
    scene.win->shownTextLabel = scene.winCaption;
    scene.win->rewardView = &reward;
    scene.win->starsParent = &starsObject.transform();

    scene.lose = &ChildWith<ECS::LoseLevelWindow>(windowsRoot, "Lose", false);
    Engine::GameObject& loseButtons = Child(scene.lose->gameObject(), "Buttons");
    scene.restartButton = &ChildWith<Engine::Button>(loseButtons, "Restart");
    scene.continueForAd = &ChildWith<HalvernTools::Ads::WatchAdButtonView>(loseButtons, "ContinueForAd");
    scene.loseCaption = &ChildWith<Engine::Label>(scene.lose->gameObject(), "Caption");
    scene.lose->buttonsParent = &loseButtons;
    scene.lose->restartLevelButton = scene.restartButton;
    scene.lose->continueForAdButton = scene.continueForAd;
    scene.lose->shownTextLabel = scene.loseCaption;

    scene.windows = &windowsRoot.AddComponent<HalvernTools::Windows>();
    scene.windows->fillParentRect = false;
    windowsRoot.SetActive(true);

    Engine::GameObject& levelsObject = Engine::GameObject::Create("Levels");
    levelsObject.SetActive(false);
    scene.levelsView = &levelsObject.AddComponent<TestLevelsView>();
    scene.levelsView->mode = options.mode;
    for (int i = 0; i < options.levels; ++i) {
        const std::string name = "Level" + std::to_string(i + 1);
        if (options.mode == Locations::LocationsView::Mode::instantiateProjectTemplates) {
            engine.WriteAsset("Resources/" + name + ".json",
                              R"({"objects": [{"id": 1, "name": ")" + name +
                                  R"(", "components": [{"id": 2, "type": "LevelView"}]}]})");
            scene.levelsView->locations.emplace_back(Engine::Resources::Load<ECS::LevelView>(name));
        } else {
            scene.levelsView->locations.emplace_back(&ChildWith<ECS::LevelView>(levelsObject, name));
        }
    }
    levelsObject.SetActive(true);

    Engine::GameObject& captionObject = Engine::GameObject::Create("LevelCaption");
    scene.caption = &captionObject.AddComponent<Engine::Label>();
    captionObject.AddComponent<ECS::LevelBasedView>().levelText = scene.caption;

    Engine::GameObject::Create("SceneListener").AddComponent<RecordingSceneComponent>();
    if (options.withEffect) scene.money = BuildMoneyScene(options.coins);
    return scene;
}

}  // namespace MetaGame
