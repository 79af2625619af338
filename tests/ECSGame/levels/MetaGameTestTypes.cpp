/*
 * Supplies what the meta-game tests share: type registration, the reset of static settings, the
 * fixture that owns the engine and fake devices, and builders that assemble scenes in code. The
 * fixture's constructor creates the engine with the types registered and then resets the statics;
 * a test next adjusts statics, builds a scene and finally makes the root. That order matters,
 * because the root opens the main menu as it starts and needs the windows to exist. The returned
 * scene structures only refer to objects living in the engine, so after a relaunch both scene and
 * root are built again.
 */
#include "ECSGame/levels/MetaGameTestTypes.h"

#include "ECSGame/ECSGameTypes.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registration.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/FoundationTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"
#include "ui/Windows.h"

namespace MetaGame {
namespace {

// Looks a price up by the entity's index alone. An entity without an entry gives -1.0, which keeps
// "no price set" apart from a price of zero.
double PriceOf(const std::map<std::uint32_t, double>& prices, Engine::Entity e) {
    const auto found = prices.find(e.index);
    return found == prices.end() ? -1.0 : found->second;
}

}  // namespace

// One log for the whole test program, created on first use. Everything that records writes to the
// same object, which is what makes the order between different recorders comparable.
TestSupport::EventRecorder& Events() {
    static TestSupport::EventRecorder events;   // cleared by Reset at the start of every test
    return events;
}

// Statics outlive the fixture, so a value changed by one test, such as two stars, would otherwise
// carry over into the next. A new static setting needs its default restored here too. Relaunch
// does not call this, so settings survive a relaunch within a test.
void Reset() {
    FrameworkTest::Reset();
    Events().Clear();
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
// Counts every call, including those for entities without a price, so tests can check how often
// prices are asked for.
double TestUnlockController::GetPrice(Engine::Entity e) {
    ++priceQueries;
    return PriceOf(prices, e);
}

// The base class finishes its own work first, then the menu opens. Scenes without windows are
// allowed, hence the null check; showMenu lets a test start with no menu even when windows exist.
void MetaRoot::OnWorldInited() {
    GameRoot::OnWorldInited();
    if (showMenu && HalvernTools::Windows::instance() != nullptr) ECS::MainMenuWindow::Show();
}

// The library and game types go in first, followed by the test classes that derive from them. Each
// test class is registered with its base, a short name and a name qualified with MetaGame.
void RegisterMetaGameTestTypes(Engine::TypeRegistry& registry, bool withSkins) {
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    ECS::RegisterECSGameTypes(registry);

    registry.Class<TestLevelsController, ECS::LevelBasedController>("TestLevelsController",
                                                                    "MetaGame.TestLevelsController");
    registry.Class<RecordingController, ECS::Controller>("RecordingController", "MetaGame.RecordingController");
    registry.Class<TestCountController, Upgradable::CountUpgradableController>("TestCountController",
                                                                               "MetaGame.TestCountController");
    registry.Class<TestQualityController, Upgradable::QualityUpgradableController>("TestQualityController",
                                                                                   "MetaGame.TestQualityController");
    registry.Class<TestUnlockController, Upgradable::UnlockController>("TestUnlockController",
                                                                       "MetaGame.TestUnlockController");
    registry.Class<TestMoneyController, Money::PlayerMoneyController>("TestMoneyController",
                                                                      "MetaGame.TestMoneyController");
    registry.Class<FrameworkTest::TestGameTime, ECS::GameTimeController>("TestGameTime", "MetaGame.TestGameTime");
    ECS::RegisterViewController<RecordingView>(registry, "RecordingView", "MetaGame.RecordingView");
    registry.Class<RecordingSceneComponent, Engine::Component>("RecordingSceneComponent",
                                                               "MetaGame.RecordingSceneComponent");
    ECS::RegisterLevelsView<TestLevelsView>(registry, "TestLevelsView", "MetaGame.TestLevelsView");
    Locations::RegisterLocationsView<TestLocationsView>(registry, "TestLocationsView", "MetaGame.TestLocationsView");
    // The only test type here registered with an interface as well as a base, so it can also be
    // found as location balance settings. Its speed is exposed as a named field.
    registry
        .Class<TestLocationConfig, HalvernTools::BalanceSettingsBase>("TestLocationConfig",
                                                                      "MetaGame.TestLocationConfig")
        .Implements<HalvernTools::ILocationBalanceSettings>()
        .Field("speed", &TestLocationConfig::speed);
    // The skin controllers are optional, so tests that are not about skins run without them.
    if (withSkins) {
        registry.Class<TestMoneySkins, ECS::MoneySkinController>("TestMoneySkins", "MetaGame.TestMoneySkins");
        registry.Class<TestProgressSkins, ECS::ProgressSkinController>("TestProgressSkins",
                                                                       "MetaGame.TestProgressSkins");
    }
    // Registered after the controllers that its two fields refer to.
    registry.Class<MetaRoot, ECS::GameRoot<>>("MetaRoot", "MetaGame.MetaRoot")
        .Field("money", &MetaRoot::money, false)
        .Field("levels", &MetaRoot::levels, false);
}

// The options must be complete before the engine is constructed, so a lambda called on the spot
// builds them inside the initializer. Its callback uses devices through this, which means devices
// has to be constructed before that callback runs and the fixture must stay at its address.
MetaGameFixture::MetaGameFixture(bool withSkins)
    : engine([this, withSkins] {
          TestSupport::EngineFixtureOptions options;
          // Captures the flag by value, because the callback may run after the constructor's
          // parameter is gone.
          options.registerTypes = [withSkins](Engine::TypeRegistry& registry) {
              RegisterMetaGameTestTypes(registry, withSkins);
          };
          options.configureRuntime = [this](Engine::RuntimeOptions& runtimeOptions) {
              devices.InstallInto(runtimeOptions);
          };
          return options;
      }()) {
    // Runs before the test body, so whatever a test assigns to the statics afterwards stays in
    // force.
    Reset();
    devices.PlayPlatform(engine.runtime(), Engine::DevicePlatform::Android);
}

// Starts the game: once the component is added, the tests read the controllers through
// MetaRoot::instance(). Build the scene and set the statics before calling this.
MetaRoot& MetaGameFixture::MakeRoot() {
    Engine::GameObject& object = Engine::GameObject::Create("Root");
    return object.AddComponent<MetaRoot>();
}

// Restarts the engine to imitate closing and reopening the game. The platform is selected again,
// on the runtime that exists after the restart. Statics and the event log are left as they are, so
// a test that wants only new events clears the log itself.
void MetaGameFixture::Relaunch() {
    engine.Relaunch();
    devices.PlayPlatform(engine.runtime(), Engine::DevicePlatform::Android);
}

// Reduces the recorded calls to their durations in milliseconds, in call order; any other data in
// a call is dropped.
std::vector<std::int64_t> MetaGameFixture::Vibrations() const {
    std::vector<std::int64_t> result;
    for (const auto& call : devices.vibration->calls) result.push_back(call.milliseconds);
    return result;
}

namespace {

// Creates an object below the parent and sets its own active flag. An active child of an inactive
// parent still does not run until the parent is switched on.
Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, bool active = true) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &parent.transform());
    object.SetActive(active);
    return object;
}

// The active flag is applied before the component is added, so with false the component joins an
// object that is already inactive and can be wired up first.
template <class T>
T& ChildWith(Engine::GameObject& parent, const std::string& name, bool active = true) {
    return Child(parent, name, active).AddComponent<T>();
}

// The runtime's resources take ownership of the sprite, so callers keep only a reference. The cast
// is needed because Adopt hands back a more general type; a mismatch would throw instead of giving
// null.
Engine::Sprite& MakeSprite(TestSupport::EngineFixture& engine, const std::string& name) {
    return dynamic_cast<Engine::Sprite&>(
        engine.runtime().resources().Adopt(std::make_unique<Engine::Sprite>(name, Engine::Vector2{64.0f, 64.0f})));
}

// A slot template under slotsParent: icon, button and the three state objects.
template <class TSlot>
TSlot& MakeSlot(Engine::GameObject& slotsParent) {
    // Sets only the fields that both kinds of slot have in common. All three state objects start
    // active, so which of them shows is left to the slot's own code.
    Engine::GameObject& object = Child(slotsParent, "Slot");
    auto& slot = object.AddComponent<TSlot>();
    slot.ico = &ChildWith<Engine::Image>(object, "Icon");
    slot.activateButton = &ChildWith<Engine::Button>(object, "Button");
    slot.selectionParent = &Child(object, "Selection");
    slot.unlockedParent = &Child(object, "Unlocked");
    slot.lockedParent = &Child(object, "Locked");
    return slot;
}

// Extends a level scene with everything about skins: the menu's customization button, the two
// configs, and the skins, unlock and reward windows. It has to run while windowsRoot is still
// inactive and before the Windows component is added, so that these windows are in place when that
// component wakes. Either skin list may be empty, in which case its config has no items but its
// tab is still built.
void BuildSkins(TestSupport::EngineFixture& engine, Engine::GameObject& windowsRoot, const LevelSceneOptions& options,
                ECS::MainMenuWindow& menu, SkinsScene& scene) {
    scene.customizationButton = &ChildWith<Engine::Button>(menu.gameObject(), "Customization");
    menu._buttonCustomization = scene.customizationButton;

    // Both configs share one object outside the windows, so showing or hiding a window does not
    // affect them.
    Engine::GameObject& configs = Engine::GameObject::Create("SkinConfigs");
    scene.moneyConfigs = &configs.AddComponent<ECS::MoneySkinsViewConfig>();
    // One skin for each flag, the flag saying whether it starts unlocked: {true, false} gives
    // "Money0" unlocked and "Money1" locked. The sprite names carry the index, so a test can tell
    // which skin an image shows.
    for (std::size_t i = 0; i < options.moneySkins.size(); ++i) {
        ECS::MoneySkinViewConfig config;
        config.ico = &MakeSprite(engine, "Money" + std::to_string(i));
        config.startUnlocked = options.moneySkins[i];
        scene.moneyConfigs->items.push_back(config);
    }
    scene.progressConfigs = &configs.AddComponent<ECS::ProgressSkinsViewConfig>();
    // A progress skin needs two sprites, an empty and a filled one: index 0 gives "Background0"
    // and "BackgroundFill0".
    for (std::size_t i = 0; i < options.progressSkins.size(); ++i) {
        ECS::ProgressSkinViewConfig config;
        config.ico = &MakeSprite(engine, "Background" + std::to_string(i));
        config.icoFilled = &MakeSprite(engine, "BackgroundFill" + std::to_string(i));
        config.startUnlocked = options.progressSkins[i];
        scene.progressConfigs->items.push_back(config);
    }

    scene.window = &ChildWith<ECS::SkinsWindow>(windowsRoot, "Skins", false);
    Engine::GameObject& windowObject = scene.window->gameObject();
    scene.header = &ChildWith<Engine::Label>(windowObject, "Header");
    scene.hint = &ChildWith<Engine::Label>(windowObject, "Hint");
    // A 200-unit viewport over 600 units of content: the scroll view's position is exact in quarters.
    Engine::GameObject& scrollObject = Child(windowObject, "Scroll");
    Engine::UiSystem::EnsureRectTransform(scrollObject).SetSizeDelta({200.0f, 200.0f});
    scene.scroll = &scrollObject.AddComponent<Engine::ScrollView>();
    scene.scroll->vertical = false;
    Engine::GameObject& content = Child(scrollObject, "Content");
    Engine::RectTransform& contentRect = Engine::UiSystem::EnsureRectTransform(content);
    // 600 - 200 leaves 400 units to scroll, so each quarter of the normalized position is 100
    // units.
    contentRect.SetSizeDelta({600.0f, 200.0f});
    // The pivot on the left edge makes the horizontal position describe where the content begins.
    contentRect.SetPivot({0.0f, 0.5f});
    contentRect.SetAnchoredPosition({-100.0f, 0.0f});
    scene.scroll->content = &contentRect;

    Engine::GameObject& moneyObject = Child(content, "MoneyTab");
    scene.moneyTab = &moneyObject.AddComponent<ECS::MoneySkinTabView>();
    Engine::GameObject& moneySlots = Child(moneyObject, "Slots");
    // The slot sits under the same parent that the tab receives for its slots, and the tab also
    // gets it as the template.
    scene.moneySlot = &MakeSlot<ECS::MoneySkinItemView>(moneySlots);
    scene.moneyTab->slotsParent = &moneySlots.transform();
    scene.moneyTab->slotTemplate = scene.moneySlot;
    // Only the money tab has an unlock button and a price; the progress tab below gets neither.
    scene.unlockButton = &ChildWith<Engine::Button>(moneyObject, "Unlock");
    scene.priceLabel = &ChildWith<Engine::Label>(scene.unlockButton->gameObject(), "Price");
    scene.moneyTab->unlockButton = scene.unlockButton;
    scene.moneyTab->unlockPriceText = scene.priceLabel;

    Engine::GameObject& progressObject = Child(content, "ProgressTab");
    scene.progressTab = &progressObject.AddComponent<ECS::ProgressSkinTabView>();
    Engine::GameObject& progressSlots = Child(progressObject, "Slots");
    scene.progressSlot = &MakeSlot<ECS::ProgressSkinItemView>(progressSlots);
    // Added after MakeSlot because the fill image belongs to progress slots alone.
    scene.progressSlot->icoFilled = &ChildWith<Engine::Image>(scene.progressSlot->gameObject(), "Fill");
    scene.progressTab->slotsParent = &progressSlots.transform();
    scene.progressTab->slotTemplate = scene.progressSlot;

    // The window is wired last, when its labels, scroll view and both tabs exist. It is still
    // inactive, so it cannot wake with half of its fields set.
    scene.window->header = scene.header;
    scene.window->hint = scene.hint;
    scene.window->scrollRect = scene.scroll;
    scene.window->moneyTab = scene.moneyTab;
    scene.window->progressTab = scene.progressTab;

    scene.unlock = &ChildWith<ECS::UnlockProgressSkinWindow>(windowsRoot, "UnlockSkin", false);
    Engine::GameObject& unlockObject = scene.unlock->gameObject();
    scene.unlockIco = &ChildWith<Engine::Image>(unlockObject, "Icon");
    scene.unlockIcoFilled = &ChildWith<Engine::Image>(unlockObject, "Fill");
    // The free button starts inactive while the ad button starts active, so a test that sees the
    // free one knows the window switched it on.
    scene.unlockFree = &ChildWith<Engine::Button>(unlockObject, "Free", false);
    scene.unlockAd = &ChildWith<HalvernTools::Ads::WatchAdButtonView>(unlockObject, "ForAd");
    scene.unlock->ico = scene.unlockIco;
    scene.unlock->icoFilled = scene.unlockIcoFilled;
    scene.unlock->unlockFreeButton = scene.unlockFree;
    scene.unlock->unlockButton = scene.unlockAd;

    scene.reward = &ChildWith<ECS::RewardProgressWindow>(windowsRoot, "RewardProgress", false);
    Engine::GameObject& rewardObject = scene.reward->gameObject();
    // The three buttons share a parent, so the window can show or hide them together while the
    // caption, icons and percentage stay visible.
    Engine::GameObject& buttons = Child(rewardObject, "Buttons");
    scene.rewardCaption = &ChildWith<Engine::Label>(rewardObject, "Caption");
    scene.rewardNext = &ChildWith<Engine::Button>(buttons, "Next");
    scene.rewardMultiply = &ChildWith<HalvernTools::Ads::WatchAdButtonView>(buttons, "Multiply");
    scene.rewardRestart = &ChildWith<HalvernTools::Ads::WatchAdButtonView>(buttons, "Restart");
    scene.rewardIco = &ChildWith<Engine::Image>(rewardObject, "Icon");
    scene.rewardIcoFilled = &ChildWith<Engine::Image>(rewardObject, "Fill");
    scene.rewardPercent = &ChildWith<Engine::Label>(rewardObject, "Percent");
    scene.reward->buttonsParent = &buttons;
    scene.reward->shownTextLabel = scene.rewardCaption;
    scene.reward->nextLevelButton = scene.rewardNext;
    scene.reward->multiplyRewardButton = scene.rewardMultiply;
    scene.reward->restartLevelButton = scene.rewardRestart;
    scene.reward->skinIco = scene.rewardIco;
    scene.reward->skinIcoFilled = scene.rewardIcoFilled;
    scene.reward->progressText = scene.rewardPercent;
}

}  // namespace

// Builds the coin effect and, if asked, the money counter it goes with. Both follow the same
// pattern: create the object inactive, add and connect the components, then activate it, so no
// component wakes with missing references. Without the counter, the view, labels and icon in the
// returned scene stay unset.
MoneyScene BuildMoneyScene(int coins, bool withView, Engine::Vector3 iconPosition) {
    MoneyScene scene;
    if (withView) {
        Engine::GameObject& counter = Engine::GameObject::Create("MoneyCounter");
        counter.SetActive(false);
        scene.label = &ChildWith<Engine::Label>(counter, "Amount");
        scene.incomeLabel = &ChildWith<Engine::Label>(counter, "Income");
        Engine::GameObject& iconObject = Child(counter, "Icon");
        // The icon's position is chosen by the caller, so a test can know in advance where the
        // counter's icon is.
        iconObject.transform().SetPosition(iconPosition);
        scene.icon = &iconObject.AddComponent<HalvernTools::TweenScale>();
        // The tween scales the icon's own object, up to 1.2 times.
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
    // A single burst at time zero, so all the coins appear together and their number is the
    // caller's.
    scene.particles->bursts.push_back({0.0f, coins});
    shown.AddComponent<Engine::ParticleSystemRenderer>();
    scene.effect = &effectObject.AddComponent<Money::MoneySoakEffect>();
    // The effect sits on the outer object and controls the inner one. Hiding "Shown" therefore
    // does not switch off the effect itself, which would happen if both shared one object.
    scene.effect->parent = &shown;
    scene.effect->particleSystem = scene.particles;
    effectObject.SetActive(true);
    return scene;
}

// Builds the whole scene for a level: windows, levels view, caption, listener and optional coin
// effect. Call it before MakeRoot, which opens the menu only if the windows exist. Objects that
// look for their parts when they wake are kept inactive until they are fully connected, so new
// parts have to be added before the matching SetActive(true).
LevelScene BuildLevelScene(TestSupport::EngineFixture& engine, const LevelSceneOptions& options) {
    LevelScene scene;
    Engine::GameObject& windowsRoot = Engine::GameObject::Create("Windows");
    windowsRoot.SetActive(false);

    // Each window is also inactive by itself, so activating the root later does not put all of
    // them on screen.
    scene.menu = &ChildWith<ECS::MainMenuWindow>(windowsRoot, "MainMenu", false);
    scene.playButton = &ChildWith<Engine::Button>(scene.menu->gameObject(), "Play");
    scene.menu->_buttonPlay = scene.playButton;
    scene.menu->playOnButtonDown = options.playOnButtonDown;

    scene.win = &ChildWith<ECS::WinLevelWindow>(windowsRoot, "Win", false);
    Engine::GameObject& winObject = scene.win->gameObject();
    // The buttons start active; the win window itself has to hide them until the stars are done.
    scene.winButtons = &Child(winObject, "Buttons");
    scene.nextButton = &ChildWith<Engine::Button>(*scene.winButtons, "Next");
    scene.winCaption = &ChildWith<Engine::Label>(winObject, "Caption");
    Engine::GameObject& rewardObject = Child(winObject, "Reward");
    scene.rewardLabel = &rewardObject.AddComponent<Engine::Label>();
    auto& reward = rewardObject.AddComponent<ECS::GainedRewardView>();
    reward.rewardText = scene.rewardLabel;
    Engine::GameObject& starsObject = Child(winObject, "Stars");
    // Only the "Full" child of a star is switched on and off, and it starts off. The star objects
    // stay active, and the window is given just their common parent.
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
    // Starts active, so a test that finds it off knows the lose window hid it.
    scene.continueForAd = &ChildWith<HalvernTools::Ads::WatchAdButtonView>(loseButtons, "ContinueForAd");
    scene.loseCaption = &ChildWith<Engine::Label>(scene.lose->gameObject(), "Caption");
    scene.lose->buttonsParent = &loseButtons;
    scene.lose->restartLevelButton = scene.restartButton;
    scene.lose->continueForAdButton = scene.continueForAd;
    scene.lose->shownTextLabel = scene.loseCaption;

    // One non-empty list is enough to build the skins part. With both empty, the menu has no
    // customization button and scene.skins stays at its defaults.
    if (!options.moneySkins.empty() || !options.progressSkins.empty())
        BuildSkins(engine, windowsRoot, options, *scene.menu, scene.skins);

    // Added when all the windows are already children of the root, and before activation, so the
    // component starts with the complete set and with fillParentRect already off.
    scene.windows = &windowsRoot.AddComponent<HalvernTools::Windows>();
    scene.windows->fillParentRect = false;
    windowsRoot.SetActive(true);

    Engine::GameObject& levelsObject = Engine::GameObject::Create("Levels");
    // Inactive until the list of levels is filled, for the same reason as the windows root.
    levelsObject.SetActive(false);
    scene.levelsView = &levelsObject.AddComponent<TestLevelsView>();
    scene.levelsView->mode = options.mode;
    // Names count from 1 while the loop counts from 0, so location index 0 is "Level1".
    for (int i = 0; i < options.levels; ++i) {
        const std::string name = "Level" + std::to_string(i + 1);
        if (options.mode == Locations::LocationsView::Mode::instantiateProjectTemplates) {
            // In this mode levels come from project assets, so a minimal one is written first: a
            // single object with a LevelView. The file "Resources/Level1.json" is then loaded as
            // "Level1", without folder or extension.
            engine.WriteAsset("Resources/" + name + ".json",
                              R"({"objects": [{"id": 1, "name": ")" + name +
                                  R"(", "components": [{"id": 2, "type": "LevelView"}]}]})");
            scene.levelsView->locations.emplace_back(Engine::Resources::Load<ECS::LevelView>(name));
        } else {
            // In the other modes the levels are ordinary objects in the scene, placed below the
            // levels view.
            scene.levelsView->locations.emplace_back(&ChildWith<ECS::LevelView>(levelsObject, name));
        }
    }
    levelsObject.SetActive(true);

    // The caption lives outside the windows root, so it does not depend on which window is open.
    Engine::GameObject& captionObject = Engine::GameObject::Create("LevelCaption");
    scene.caption = &captionObject.AddComponent<Engine::Label>();
    captionObject.AddComponent<ECS::LevelBasedView>().levelText = scene.caption;

    Engine::GameObject::Create("SceneListener").AddComponent<RecordingSceneComponent>();
    // Without the effect scene.money stays at its defaults, so such a test must not use its
    // pointers.
    if (options.withEffect) scene.money = BuildMoneyScene(options.coins);
    return scene;
}

// Takes the starting unlocked flags of both skin kinds, builds the scene, starts the game and
// steps one frame, so the menu is ready on return. At least one list needs an entry; with two
// empty ones no skins part is built.
LevelScene SkinsFixture::StartSkinsScene(std::vector<bool> moneySkins, std::vector<bool> progressSkins) {
    LevelSceneOptions options;
    options.moneySkins = std::move(moneySkins);
    options.progressSkins = std::move(progressSkins);
    LevelScene scene = BuildLevelScene(engine, options);
    MakeRoot();
    engine.StepFrame(dt);
    return scene;
}

// Tests the condition before each step and gives up after the given unscaled time. A timeout is
// fatal only for this helper, so the calling test continues.
void SkinsFixture::StepUntil(const std::function<bool()>& condition, float seconds) {
    const float end = Engine::Time::unscaledTime() + seconds;
    while (!condition() && Engine::Time::unscaledTime() < end) engine.StepFrame(dt);
    ASSERT_TRUE(condition());
}

// Looked up on every call, so the result belongs to the current game even after a relaunch. The
// pointer is dereferenced unchecked: the root must exist and the fixture must have registered the
// skin types.
TestMoneySkins& SkinsFixture::MoneySkins() { return *ECS::Controller::Get<TestMoneySkins>(); }
TestProgressSkins& SkinsFixture::ProgressSkins() { return *ECS::Controller::Get<TestProgressSkins>(); }
// Goes through the current root on each call, so it needs MakeRoot first; a reference kept from
// before a relaunch must be fetched again.
TestMoneyController& SkinsFixture::Money() { return *MetaRoot::instance()->money; }
TestLevelsController& SkinsFixture::Levels() { return *MetaRoot::instance()->levels; }

}  // namespace MetaGame
