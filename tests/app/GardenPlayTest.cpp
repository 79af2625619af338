// The garden as a new player meets it: the real scenes (the boot scene, then the garden) on the
// program's own type list, played by a scripted player through the pointer only, with the tutorial
// on, from a new game through the whole loop (buy, dig, fetch water, water, harvest, sell, buy
// again, a few apples carried over a restart and sold) and two restarts, one in the middle of the
// tutorial. Frames are 1/60 s and the wall clock moves with them; times are checked to within two
// frames. The device plugins are the recording stand-ins of an iPhone. Then what a developer and
// a hurried player do: a world reset and the money buttons through the developer panel, two
// fingers in one frame, and a stop between a tutorial chapter's sign and its count.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ECSGame/ECSUtils.h"
#include "ECSGame/levels/MainMenuWindow.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "ECSGame/money/PlayerMoneyView.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "ECSGame/tutorial/TutorialSettings.h"
#include "debug/ConfigDebugView.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPanelParamEditor.h"
#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ScriptedDevices.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ConfigExportImport.h"
#include "foundation/StringUtils.h"
#include "game/PomvaleRoot.h"
#include "game/beds/DrynessIndicator.h"
#include "game/beds/PlantSlot.h"
#include "game/beds/PlantSlotData.h"
#include "game/beds/PlantSlotsController.h"
#include "game/beds/PlantSlotsView.h"
#include "game/depots/BasketDepot.h"
#include "game/depots/CoinsTarget.h"
#include "game/depots/Scales.h"
#include "game/depots/ScalesDepot.h"
#include "game/depots/ScalesIncome.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/depots/WaterCanDepot.h"
#include "game/depots/WellController.h"
#include "game/depots/WellDepot.h"
#include "game/levels/PomvaleMoneyController.h"
#include "game/levels/PomvaleSkinViews.h"
#include "game/plants/PlantData.h"
#include "game/plants/PlantsController.h"
#include "game/plants/TreePlant.h"
#include "game/player/CharacterView.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterController.h"
#include "game/store/InventoryItemUI.h"
#include "game/store/InventoryView.h"
#include "game/store/SeedStore.h"
#include "game/store/SeedStoreController.h"
#include "game/tutorial/PomvaleTutorialChapter.h"
#include "game/tutorial/TutorialChapter_GoPlant1.h"
#include "game/tutorial/TutorialView.h"
#include "kit/depots/TreeDepot.h"
#include "kit/input/JoystickCharacterController.h"
#include "kit/resources/Apple.h"
#include "kit/resources/Coin.h"
#include "kit/resources/FruitResource.h"
#include "services/notifications/PushNotificationsManager.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/StoredFiles.h"
#include "tests/app/FileDifference.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/GardenPlayer.h"
#include "tests/app/GardenSteps.h"
#include "tests/app/PanelInGame.h"
#include "ui/Windows.h"
#include "PomvaleBuildPaths.h"

namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;
using AppTests::EngineHands;
using AppTests::GardenPlayer;
using Engine::Vector3;
using Pomvale::InventoryItemType;
using Pomvale::PlantSlotPhase;
using TestSupport::EngineFixture;

// Within two frames of so many seconds.
// NOLINTNEXTLINE(bugprone-incorrect-roundings): the durations are never below zero.
constexpr int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
constexpr int slack = 2;

// The one component of that class in the scene, inactive objects included.
template <class T>
T& Only(EngineFixture& engine) {
    const std::vector<T*> found = engine.runtime().FindObjectsOfType<T>(true);
    if (found.size() != 1) throw std::runtime_error("expected one " + std::string(typeid(T).name()));
    return *found.front();
}

// Whether an object of that name is shown (active in the scene).
bool Shown(const char* name) { return Engine::GameObject::Find(name) != nullptr; }

struct BedSeen {
    PlantSlotPhase phase = PlantSlotPhase::Empty;
    Vector3 at;
    int water = 0;
    int capacity = 0;
    int level = -1;   // -1: no plant
    int fruit = -1;   // -1: no tree
    bool operator==(const BedSeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BedSeen& bed) {
    return out << "{phase " << static_cast<int>(bed.phase) << " at (" << bed.at.x << ", " << bed.at.y << ", "
               << bed.at.z << ") water " << bed.water << "/" << bed.capacity << " level " << bed.level << " fruit "
               << bed.fruit << "}";
}

std::vector<BedSeen> Beds() {
    std::vector<BedSeen> beds;
    for (const auto& handle : Pomvale::PlantSlotsView::instance()->slots) {
        const Pomvale::PlantSlot& bed = *handle;
        BedSeen seen{bed.Phase(), bed.transform().localPosition(), bed.waterDepot->Amount(),
                     bed.waterDepot->Capacity()};
        if (const Pomvale::IPlant* plant = bed.Plant()) seen.level = plant->Level();
        if (const auto* tree = dynamic_cast<const Pomvale::TreePlant*>(bed.Plant()))
            seen.fruit = tree->Depot()->Amount();
        beds.push_back(seen);
    }
    return beds;
}

class GardenPlay : public testing::Test {
protected:
    GardenPlay() : engine(Options()) {}

    TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options = AppTests::GameSceneOptions();
        options.configureRuntime = [this](Engine::RuntimeOptions& runtime) { devices.InstallInto(runtime); };
        return options;
    }

    // The app's start: the boot scene, whose first frame ends with the garden loaded.
    void Start() {
        devices.PlayPlatform(engine.runtime(), Engine::DevicePlatform::IPhone);
        HalvernTools::ECSGame::Tutorial::TutorialSettings::instance().setEnabled(tutorial);
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(0));
        player.Frames(1);
        ASSERT_EQ(engine.runtime().scenes().activeScene().name, "Garden");
    }
    // Quits (the quit step saves), lets the wall clock run on while the app is closed, starts again.
    void Restart(double secondsAway) {
        engine.Relaunch();
        engine.clock().AdvanceSeconds(secondsAway);
        Start();
    }

    Pomvale::PomvaleRoot& root() { return *Pomvale::PomvaleRoot::instance(); }
    Pomvale::PlayerCharacter& gardener() { return *Pomvale::PlayerCharacter::instance(); }
    bool HasControl() {
        if (!link) link = &Only<HcUtils::JoystickCharacterController>(engine);
        return link->CanControl();
    }
    int Money() { return root().money->amount(); }
    std::string MoneyShown() { return HalvernTools::ECSGame::Player::Money::PlayerMoneyView::instance()->money->text; }
    Pomvale::SeedStore& Store() { return Only<Pomvale::SeedStore>(engine); }
    Pomvale::SeedStoreItemUI& Entry(InventoryItemType kind) {
        for (const auto& entry : Only<Pomvale::InventoryView>(engine).items) {
            auto* seed = dynamic_cast<Pomvale::SeedStoreItemUI*>(entry.Get());
            if (seed != nullptr && seed->Item() != nullptr && seed->Item()->itemType == kind) return *seed;
        }
        throw std::runtime_error("no store entry of that seed");
    }
    std::vector<std::string> Prices() {
        return {Entry(InventoryItemType::AppleSeed).priceTxt->text, Entry(InventoryItemType::LemonSeed).priceTxt->text,
                Entry(InventoryItemType::CherrySeed).priceTxt->text};
    }
    Pomvale::WellDepot& Well() { return Only<Pomvale::WellDepot>(engine); }
    Pomvale::PlantSlot& Bed(std::size_t index) { return *Pomvale::PlantSlotsView::instance()->slots.at(index); }
    const HalvernTools::ECSGame::Tutorial::TutorialChapter* ShownChapter() {
        return Only<HalvernTools::ECSGame::Tutorial::TutorialManager>(engine).shownChapter.Get();
    }
    int Reminders() {
        int count = 0;
        for (const auto& config : HalvernTools::PushNotificationsManager::instance()->configs)
            count += config.configId == "after_game_time";
        return count;
    }

    // Taps the play button of the main menu and checks that a level is being played.
    void Play() {
        player.Tap(dynamic_cast<const Engine::RectTransform&>(Engine::GameObject::Find("PlayButton")->transform()));
        EXPECT_TRUE(
            HalvernTools::ECSGame::Controller::Get<HalvernTools::ECSGame::WinnableLocationsController>()->isPlaying());
        EXPECT_FALSE(Only<HalvernTools::ECSGame::MainMenuWindow>(engine).shown());
    }
    // Walks up to the store's counter and waits for its panel to have popped up.
    void IntoTheStore(const std::vector<Vector3>& way) {
        ASSERT_TRUE(player.WalkTo(way, {})) << "never reached the store";
        ASSERT_NE(Store().targetPlayer.Get(), nullptr);
        Pomvale::InventoryView& panel = Only<Pomvale::InventoryView>(engine);
        ASSERT_GT(player.FramesUntil([&panel] { return panel.scaleParent->localScale().x == 1.0f; }, Frames(1.0)), 0);
    }
    void Buy(InventoryItemType kind) {
        player.Tap(dynamic_cast<const Engine::RectTransform&>(Entry(kind).transform()));
    }

    // Into the well; down to the water until the can is full (the frames from the first unit the
    // well fired to a full can); up and out again.
    void ClimbIn();
    int FillTheCan();
    void ClimbOut();

    bool tutorial = true;   // the tutorial runs from each start
    TestSupport::LogCapture log;
    Engine::ScriptedDevices devices;
    EngineFixture engine;
    EngineHands hands{engine};
    GardenPlayer player{hands};
    Engine::Handle<HcUtils::JoystickCharacterController> link;   // the scene's, found on first use
};

void GardenPlay::ClimbIn() {
    int climbing = -1;
    EXPECT_TRUE(player.WalkTo(AppTests::WayIntoTheWell(), [&] {
        return !HasControl() && (climbing = player.frame()) > 0;
    })) << "never climbed into the well";
    EXPECT_GT(player.FramesUntil([this] { return HasControl(); }, Frames(2.0)), 0);
    EXPECT_NEAR(player.frame() - climbing, Frames(1.0), slack) << "climbing in";
    EXPECT_EQ(gardener().activeArea, Pomvale::Area::Well);
}

int GardenPlay::FillTheCan() {
    Pomvale::WaterCanDepot& can = *gardener().canDepot;
    Pomvale::WellDepot& well = Well();
    int firstUnit = -1;
    int full = -1;
    std::vector<int> fired;   // the frames, counted from the first one, in which the well fired a unit
    int lastWell = well.Amount();
    for (int i = 0; i < Frames(10.0) && full < 0; ++i) {
        player.Push({0.0f, -1.0f});
        player.Frames(1);
        // The refill adds 16 hundredths a frame; a unit takes 100.
        if (well.Amount() < lastWell - 50) {
            if (firstUnit < 0) firstUnit = player.frame();
            fired.push_back(player.frame() - firstUnit);
        }
        lastWell = well.Amount();
        if (can.IsFull()) full = player.frame();
    }
    player.LetGo();
    EXPECT_GT(firstUnit, 0) << "the water was never touched";
    EXPECT_EQ(fired.size(), 30U);
    for (std::size_t k = 0; k < fired.size(); ++k) {
        EXPECT_NEAR(fired[k], static_cast<double>(k) * 0.07 * 60.0, 1.0) << "unit " << k + 1 << " of the well";
    }
    return full - firstUnit;
}

void GardenPlay::ClimbOut() {
    const int start = player.frame();
    int climbing = -1;
    while (HasControl() && player.frame() < start + Frames(5.0)) {
        player.Push({0.0f, 1.0f});
        player.Frames(1);
        climbing = player.frame();
    }
    player.LetGo();
    EXPECT_GT(player.FramesUntil([this] { return HasControl(); }, Frames(2.0)), 0);
    EXPECT_NEAR(player.frame() - climbing, Frames(1.0), slack) << "climbing out";
    EXPECT_EQ(gardener().activeArea, Pomvale::Area::Garden);
}

TEST_F(GardenPlay, ANewPlayerPlaysTheLoopAndComesBackToItAfterRestarts) {
    // --- 0. A new game. ---
    Start();
    player.Frames(2);
    EXPECT_FALSE(Shown("StoreArrow"));
    player.Frames(1);
    EXPECT_TRUE(Shown("StoreArrow")) << "the first chapter's arrow after 3 frames";
    std::vector<std::string> order;
    for (const auto* controller : root().controllers()) order.push_back(controller->GetTypeInfo()->shortName);
    EXPECT_EQ(order, (std::vector<std::string>{"PlayerCharacterController", "SeedStoreController", "SimpleController",
                                               "PlantsController", "PlantSlotsController", "SimpleDepotsController",
                                               "WellController", "PomvaleLevelsController", "PomvaleRateApp",
                                               "PomvaleMoneySkinController", "PomvaleProgressSkinController",
                                               "DurableProcessSystem", "IdsController", "TutorialController",
                                               "PlayerController", "PomvaleMoneyController", "PomvaleGameTime"}));
    EXPECT_EQ(Reminders(), 1);
    EXPECT_EQ(Money(), 10);
    EXPECT_GT(player.FramesUntil([this] { return MoneyShown() == "10"; }, Frames(2.0)), 0) << MoneyShown();
    EXPECT_EQ(Beds(), (std::vector<BedSeen>{{PlantSlotPhase::Empty, {0, 0, 0}, 0, 10}}));
    EXPECT_EQ(Prices(), (std::vector<std::string>{"10", "99", "999"}));
    EXPECT_TRUE(Only<HalvernTools::ECSGame::MainMenuWindow>(engine).shown());
    EXPECT_FALSE(HalvernTools::Windows::instance()->backParent->activeSelf()) << "the backdrop over the main menu";
    Play();
    EXPECT_EQ(devices.analytics->calls, (std::vector<std::string>{"GameStarted 0"}));

    // --- 1. Into the store, an apple seed bought. ---
    const Vector3 storeFront{-3.6f, 0.0f, -2.6f};
    IntoTheStore({storeFront});
    EXPECT_TRUE(Entry(InventoryItemType::AppleSeed).button->interactable);
    EXPECT_FALSE(Entry(InventoryItemType::LemonSeed).button->interactable);
    Engine::Animator& seller = *Store().sellerAnim;
    devices.vibration->calls.clear();
    Buy(InventoryItemType::AppleSeed);
    EXPECT_EQ(seller.TriggerCount("Dance"), 1);
    EXPECT_EQ(Entry(InventoryItemType::AppleSeed).priceTxt->text, "20");
    EXPECT_FALSE(Entry(InventoryItemType::AppleSeed).button->interactable);
    EXPECT_EQ(Beds(), (std::vector<BedSeen>{{PlantSlotPhase::Inactive, {0, 0, 0}, 0, 10, 0, 0},
                                            {PlantSlotPhase::Empty, {3, 0, 3}, 0, 10}}));
    const Engine::Entity firstPlant = root().plants->GetPlant(0);
    const Pomvale::PlantData plant = ECSUtils::GetComponentData<Pomvale::PlantData>(firstPlant);
    EXPECT_EQ(plant.id, 0);
    EXPECT_EQ(plant.slotId, 0);
    EXPECT_EQ(plant.type, Pomvale::PlantType::AppleTree);
    EXPECT_EQ(plant.level, 0);
    EXPECT_TRUE(ECSUtils::HasComponent<Pomvale::TutorialPlant>(firstPlant));
    const Pomvale::SimpleDepotData fruitRecord = Pomvale::SimpleDepotsController::GetData(firstPlant);
    EXPECT_EQ(fruitRecord.type, HcUtils::ResourceType::Apple);
    EXPECT_EQ(fruitRecord.Amount, 0);
    EXPECT_EQ(fruitRecord.Capacity, 15);
    ASSERT_EQ(devices.vibration->calls.size(), 1U);
    EXPECT_EQ(devices.vibration->calls[0].kind, Engine::ScriptedVibration::Call::Kind::Impact);
    EXPECT_EQ(devices.vibration->calls[0].style, Engine::ImpactStyle::Medium);
    EXPECT_EQ(Money(), 0);
    EXPECT_GT(player.FramesUntil([this] { return MoneyShown() == "0"; }, Frames(2.0)), 0) << MoneyShown();
    player.Frames(3);
    EXPECT_TRUE(Shown("BedArrow")) << "the digging chapter's arrow";

    // --- 2. The bed dug. ---
    int digged = -1;
    gardener().Digged.AddListener([&digged, this] { digged = player.frame() + 1; });
    int touched = -1;
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, 0.0f}}, [&] {
        return !HasControl() && (touched = player.frame()) > 0;
    })) << "never reached the dig target";
    EXPECT_EQ(gardener().view->state, Pomvale::CharacterAnimState::Dig);
    EXPECT_GT(player.FramesUntil([this] { return HasControl(); }, Frames(3.0)), 0);
    EXPECT_NEAR(player.frame() - touched, Frames(2.5), slack) << "control back";
    EXPECT_NEAR(digged - touched, Frames(2.0), slack);
    EXPECT_EQ(Bed(0).Phase(), PlantSlotPhase::Active);
    EXPECT_EQ(Bed(0).Plant()->Level(), 1);
    EXPECT_EQ(ECSUtils::GetComponentData<Pomvale::PlantData>(firstPlant).level, 1);

    // --- 3. The can unlocked and filled at the well. ---
    player.Frames(4);
    EXPECT_TRUE(Shown("WellArrow"));
    Pomvale::WaterCanDepot& can = *gardener().canDepot;
    EXPECT_TRUE(can.gameObject().activeInHierarchy());
    int filledCan = -1;
    gardener().FilledCan.AddListener([&filledCan, this] { filledCan = player.frame(); });
    ClimbIn();
    EXPECT_TRUE(log.Contains("Enter Well"));
    EXPECT_NEAR(FillTheCan(), Frames(29 * 0.07 + 0.5), slack) << "30 units every 0.07 s, each flying 0.5 s";
    EXPECT_GT(filledCan, 0);

    // --- A restart in the middle of the tutorial, from the well, the app closed for a minute. ---
    EXPECT_LT(Well().Amount(), 3000 - 100) << "more than a frame's refill short of full";
    Restart(60.0);
    player.Frames(1);
    EXPECT_EQ(Well().Amount(), 3000) << "the minute away refills the well on the first frame";
    EXPECT_EQ(Pomvale::SimpleDepotsController::GetData(root().well->Entity()).Amount, 3000);
    EXPECT_EQ(gardener().canDepot->Amount(), 0) << "the can starts with the scene's amount";
    EXPECT_TRUE(gardener().canDepot->gameObject().activeInHierarchy());
    EXPECT_FALSE(gardener().basketDepot->gameObject().activeInHierarchy());
    player.Frames(2);
    EXPECT_NE(dynamic_cast<const Pomvale::TutorialChapter_GoPlant1*>(ShownChapter()), nullptr)
        << "the first unfinished chapter runs again";
    EXPECT_TRUE(Shown("BedArrow"));
    EXPECT_EQ(Reminders(), 1);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Beds(), (std::vector<BedSeen>{{PlantSlotPhase::Active, {0, 0, 0}, 0, 10, 1, 0},
                                            {PlantSlotPhase::Empty, {3, 0, 3}, 0, 10}}));
    Play();

    // --- 4. The can filled again, the first bed watered twice. ---
    Pomvale::WaterCanDepot& refilled = *gardener().canDepot;
    int firstDrop = -1;
    bool wasFull = false;
    refilled.ValuesChanged.AddListener([&] {
        if (firstDrop < 0 && wasFull && refilled.Amount() < 30) firstDrop = player.frame() + 1;
        wasFull = refilled.IsFull();
    });
    ClimbIn();
    EXPECT_NEAR(FillTheCan(), Frames(29 * 0.07 + 0.5), slack);
    ClimbOut();
    Pomvale::PlantSlot& firstBed = Bed(0);
    // Out of the well the scan finds no depot: nothing is poured until he walks up to the bed.
    player.Frames(Frames(0.5));
    EXPECT_EQ(firstDrop, -1) << "poured straight out of the well";
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, -1.2f}}, {})) << "never reached the bed";
    EXPECT_GT(player.FramesUntil([&] { return firstBed.Plant()->Level() == 2; }, Frames(4.0)), 0);
    EXPECT_NEAR(player.frame() - firstDrop, Frames(9 * 0.15 + 0.5), slack)
        << "10 units every 0.15 s, each flying 0.5 s";
    EXPECT_EQ(firstBed.waterDepot->Amount(), 0);
    EXPECT_EQ(refilled.Amount(), 20);
    EXPECT_GT(player.FramesUntil([&] { return firstBed.Plant()->Level() == 3; }, Frames(4.0)), 0);
    EXPECT_FALSE(firstBed.drynessIndicator->gameObject().activeSelf());
    EXPECT_FALSE(firstBed.waterDepotCollider->enabled());
    auto& tree = dynamic_cast<Pomvale::TreePlant&>(*firstBed.Plant());
    EXPECT_FALSE(tree.Depot()->Locked());
    EXPECT_EQ(refilled.Amount(), 10);

    // --- 5. The harvest: the basket unlocked, the tree bearing a fruit a frame. ---
    Pomvale::BasketDepot& basket = *gardener().basketDepot;
    EXPECT_GT(player.FramesUntil([&basket] { return basket.gameObject().activeInHierarchy(); }, 10), 0);
    EXPECT_TRUE(Shown("TreeArrow"));
    int filledBasket = -1;
    gardener().FilledBasket.AddListener([&filledBasket, this] { filledBasket = player.frame(); });
    int lastFruit = tree.Depot()->Amount();
    int mostFruit = lastFruit;
    int longestRun = 0;
    int run = 0;
    EXPECT_GT(player.FramesUntil(
                  [&] {
                      const int fruit = tree.Depot()->Amount();
                      EXPECT_LE(fruit - lastFruit, 1) << "more than one fruit in a frame";
                      run = fruit == lastFruit + 1 ? run + 1 : 0;
                      longestRun = std::max(longestRun, run);
                      mostFruit = std::max(mostFruit, fruit);
                      lastFruit = fruit;
                      return basket.Amount() == 30;
                  },
                  Frames(20.0)),
              0);
    EXPECT_GE(longestRun, 5) << "a fruit a frame";
    EXPECT_LE(mostFruit, 15);
    EXPECT_GT(filledBasket, 0);

    // --- 6. Selling at the scales. ---
    EXPECT_GT(player.FramesUntil([] { return Shown("ScalesArrow"); }, 10), 0);
    const Vector3 scalesAt = Engine::GameObject::Find("Scales")->transform().position();
    int selling = -1;
    ASSERT_TRUE(player.WalkTo({scalesAt}, [&] { return basket.Amount() < 30 && (selling = player.frame()) > 0; }))
        << "never reached the scales";
    Pomvale::ScalesIncome& income = Only<Pomvale::ScalesIncome>(engine);
    std::vector<std::string> incomeShown;
    int landed = -1;
    float fillAtPayout = -1.0f;
    income.ValuesChanged.AddListener([&] {
        const std::string shown = income.text->text;
        if (incomeShown.empty() || incomeShown.back() != shown) incomeShown.push_back(shown);
        if (landed < 0 && shown == "30") landed = player.frame() + 1 - selling;
        if (fillAtPayout < 0.0f && shown == "60") fillAtPayout = Pomvale::Scales::instance()->FillAmount();
    });
    std::vector<int> moneySteps;
    root().money->AmountChanged.AddListener([&moneySteps](int amount) { moneySteps.push_back(amount); });
    // On to the scales' front, away from the tree, whose fruit would follow the sale onto the pan.
    ASSERT_TRUE(player.WalkTo({scalesAt + Vector3{0.0f, 0.0f, -1.4f}}, {}));
    EXPECT_GT(player.FramesUntil([this] { return Money() == 60; }, Frames(10.0)), 0);
    EXPECT_NEAR(landed, Frames(29 * 0.1 + 0.4), slack) << "30 fruits every 0.1 s, each flying 0.4 s";
    incomeShown.erase(incomeShown.begin(), std::find(incomeShown.begin(), incomeShown.end(), "1"));
    std::vector<std::string> counted;
    for (int i = 1; i <= 30; ++i) counted.push_back(std::to_string(i));
    ASSERT_GE(incomeShown.size(), 31U);
    EXPECT_EQ(std::vector<std::string>(incomeShown.begin(), incomeShown.begin() + 30), counted);
    EXPECT_EQ(incomeShown[30], "60") << "a full pan doubles the income";
    EXPECT_FLOAT_EQ(fillAtPayout, 1.0f);
    std::vector<int> coins;
    for (int i = 1; i <= 15; ++i) coins.push_back(4 * i);
    EXPECT_EQ(moneySteps, coins) << "15 coins of 4";
    EXPECT_EQ(Only<Pomvale::CoinsTarget>(engine).Depot()->Amount(), 0);
    EXPECT_EQ(ShownChapter(), nullptr);
    EXPECT_TRUE(Only<HalvernTools::ECSGame::Tutorial::TutorialManager>(engine).completed());

    // --- 7. Two more seeds: west round the stall into the store, out of the tree's reach (its fruit
    // picked within the scales' reach would go onto them too). ---
    IntoTheStore({Vector3{-5.9f, 0.0f, 2.6f}, Vector3{-5.975f, 0.0f, -3.2f}, storeFront});
    Buy(InventoryItemType::AppleSeed);
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(Entry(InventoryItemType::AppleSeed).priceTxt->text, "40");
    EXPECT_EQ(Beds().back(), (BedSeen{PlantSlotPhase::Empty, {0, 0, 6}, 0, 10}));
    Buy(InventoryItemType::AppleSeed);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Entry(InventoryItemType::AppleSeed).priceTxt->text, "80");
    EXPECT_EQ(Beds().back(), (BedSeen{PlantSlotPhase::Empty, {3, 0, 9}, 0, 10}));
    EXPECT_EQ(Beds().size(), 4U);

    // --- 8. A while at the store, a few apples picked and carried off, then quit and start again. ---
    player.Frames(Frames(4.0));
    EXPECT_GT(tree.Depot()->Amount(), 0) << "the tree has ripened fruit again";
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, -1.2f}}, {})) << "never reached the tree";
    EXPECT_GT(player.FramesUntil([&basket] { return basket.Amount() >= 4; }, Frames(15.0)), 0);
    // Off where the scan finds no depot; the apples in flight land and the harvest ends.
    const Vector3 gardenersStart{0.0f, 0.0f, -3.5f};
    ASSERT_TRUE(player.WalkTo({gardenersStart}, {}));
    EXPECT_GT(player.FramesUntil([&] { return !basket.Locked() && !tree.Depot()->Locked(); }, Frames(2.0)), 0);
    player.Frames(Frames(1.0));
    const int carried = basket.Amount();
    const std::vector<HcUtils::ResourceType> carriedKinds = basket.FruitKinds();
    EXPECT_EQ(carriedKinds,
              std::vector<HcUtils::ResourceType>(static_cast<std::size_t>(carried), HcUtils::ResourceType::Apple));
    const std::vector<BedSeen> bedsAtQuit = Beds();
    const std::vector<std::string> pricesAtQuit = Prices();
    EXPECT_EQ(refilled.Amount(), 10);
    Restart(60.0);
    player.Frames(1);
    EXPECT_EQ(Beds(), bedsAtQuit);
    EXPECT_EQ(Prices(), pricesAtQuit);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(gardener().canDepot->gameObject().activeInHierarchy());
    EXPECT_TRUE(gardener().basketDepot->gameObject().activeInHierarchy());
    EXPECT_EQ(gardener().canDepot->Amount(), 0) << "the can starts with the scene's amount";
    // The apples he carried are back in his basket, laid as they were; the can starts empty.
    Pomvale::BasketDepot& carrying = *gardener().basketDepot;
    EXPECT_EQ(carrying.Amount(), carried);
    EXPECT_EQ(carrying.FruitKinds(), carriedKinds);
    for (std::size_t i = 0; i < carrying.stack.size(); ++i) {
        const Vector3 at = carrying.stack[i]->Transform().localPosition();
        EXPECT_NEAR((at - carrying.GetUnitPosition(static_cast<int>(i) + 1)).Magnitude(), 0.0f, 1e-5f)
            << "apple " << i + 1;
    }
    player.Frames(10);
    EXPECT_EQ(ShownChapter(), nullptr) << "the tutorial is done";
    for (const char* arrow : {"StoreArrow", "BedArrow", "WellArrow", "TreeArrow", "ScalesArrow"})
        EXPECT_FALSE(Shown(arrow)) << arrow;
    EXPECT_TRUE(Only<HalvernTools::ECSGame::MainMenuWindow>(engine).shown());
    EXPECT_EQ(Reminders(), 1);
    Play();
    EXPECT_EQ(devices.analytics->calls, (std::vector<std::string>{"GameStarted 0"})) << "this run's level start";

    // --- 9. The apples carried over the restart sold: west round the stall, out of the tree's reach. ---
    const Vector3 scales = Engine::GameObject::Find("Scales")->transform().position();
    ASSERT_TRUE(
        player.WalkTo({Vector3{-1.0f, 0.0f, -4.6f}, Vector3{-5.8f, 0.0f, -4.6f}, Vector3{-5.8f, 0.0f, 1.2f}, scales},
                      [&] { return carrying.Amount() != carried; }))
        << "never reached the scales";
    EXPECT_LT(carrying.Amount(), carried) << "nothing picked on the way";
    EXPECT_GT(player.FramesUntil([&] { return Money() == carried; }, Frames(10.0)), 0) << "an apple's price each";
    player.Frames(Frames(2.0));
    EXPECT_EQ(Money(), carried) << "paid once";
    EXPECT_EQ(carrying.Amount(), 0);
    EXPECT_TRUE(root().character->SavedBasket().empty());

    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// Quits in the middle of a harvest and of a sale, with fruit and coins in the air: after each
// restart the fruit on the tree and in the basket and the money add up to what they were at the
// quit, every fruit in the air counted (in the basket, or sold at its price), and nothing is paid
// twice. The game is a few sales on: a full-grown apple tree with 15 apples, the tutorial done.
TEST_F(GardenPlay, AQuitWithFruitAndCoinsInTheAirLosesNothingAndPaysNothingTwice) {
    tutorial = false;
    Start();
    const Engine::Entity bedRecord = root().slots->GetSlots().front();
    const Engine::Entity treeRecord = root().plants->CreatePlant(Pomvale::PlantType::AppleTree, bedRecord);
    const int treeId = ECSUtils::GetComponentData<Pomvale::PlantData>(treeRecord).id;
    ECSUtils::ModifyComponent<Pomvale::PlantData>(treeRecord, [](Pomvale::PlantData& data) { data.level = 3; });
    Pomvale::SimpleDepotsController::SetAmount(treeRecord, 15);
    ECSUtils::ModifyComponent<Pomvale::PlantSlotData>(bedRecord, [treeId](Pomvale::PlantSlotData& data) {
        data.phase = PlantSlotPhase::Active;
        data.plantId = treeId;
    });
    root().slots->CreateSlot();
    Restart(0.0);
    player.Frames(1);

    auto tree = [] {
        return dynamic_cast<Pomvale::TreePlant*>(Pomvale::PlantSlotsView::instance()->slots.at(0)->Plant())->Depot();
    };
    auto basket = [this]() -> Pomvale::BasketDepot& { return *gardener().basketDepot; };
    // Apples in the air: those shown neither on the tree, nor in the basket, nor on the pan.
    auto applesInTheAir = [&] {
        int shown = 0;
        for (const HcUtils::Apple* apple : engine.runtime().FindObjectsOfType<HcUtils::Apple>())
            shown += apple->gameObject().activeInHierarchy();
        return shown - static_cast<int>(tree()->stack.size() + basket().stack.size() +
                                        Pomvale::Scales::instance()->depot->fruits.size());
    };
    auto coinsInTheAir = [this] {
        int flying = 0;
        for (const HcUtils::Coin* coin : engine.runtime().FindObjectsOfType<HcUtils::Coin>())
            flying += coin->gameObject().activeInHierarchy();
        return flying;
    };
    ASSERT_EQ(tree()->Amount(), 15);
    ASSERT_EQ(basket().Amount(), 0);
    const Vector3 underTheTree{0.0f, 0.0f, -1.2f};
    const Vector3 scalesAt = Engine::GameObject::Find("Scales")->transform().position();
    const std::vector<Vector3> roundTheStall{Vector3{-1.0f, 0.0f, -4.6f}, Vector3{-5.8f, 0.0f, -4.6f},
                                             Vector3{-5.8f, 0.0f, 1.2f}, scalesAt};

    // --- The harvest: quit with the first apple in the air, with tree 9 and basket 2 (4 in the air), with the last in
    // the air. ---
    struct Harvest {
        const char* name;
        int firedAtQuit;  // of this harvest
        int landedAtQuit;  // at most
    };
    const Harvest harvests[] = {{"the first apple in the air", 1, 0},
                                {"tree 9, basket 2", 6, 2},
                                {"the last apple in the air", 8, 7}};
    for (const Harvest& h : harvests) {
        SCOPED_TRACE(h.name);
        Play();
        const int onTree = tree()->Amount();
        const int inBasket = basket().Amount();
        ASSERT_TRUE(player.WalkTo({underTheTree}, [&] { return tree()->Amount() < onTree; }))
            << "never reached the tree";
        ASSERT_GT(player.FramesUntil([&] { return onTree - tree()->Amount() >= h.firedAtQuit; }, Frames(2.0)), 0);
        EXPECT_LE(basket().Amount() - inBasket, h.landedAtQuit);
        const int inTheAir = applesInTheAir();
        EXPECT_GT(inTheAir, 0);
        const int atQuit = tree()->Amount() + basket().Amount() + inTheAir;
        Restart(0.0);
        player.Frames(1);
        EXPECT_EQ(tree()->Amount() + basket().Amount(), atQuit)
            << "tree " << tree()->Amount() << ", basket " << basket().Amount();
        EXPECT_EQ(basket().Amount(), inBasket + h.firedAtQuit) << "the apples in the air are in the basket";
    }
    ASSERT_EQ(basket().Amount(), 15);

    // --- The sale: quit with apples in the air and on the pan, then with coins in the air. ---
    struct Sale {
        const char* name;
        std::function<bool(int moneyBefore)> quitWhen;
    };
    const Sale sales[] = {
        {"apples in the air and on the pan",
         [&](int /*moneyBefore*/) {
             return applesInTheAir() > 0 && !Pomvale::Scales::instance()->depot->fruits.empty();
         }},
        {"coins in the air, some paid and some not fired yet",
         [&](int moneyBefore) {
             return basket().Amount() == 0 && coinsInTheAir() > 0 && Money() > moneyBefore &&
                    Only<Pomvale::ScalesIncome>(engine).Amount() > 0;
         }},
    };
    for (const Sale& sale : sales) {
        SCOPED_TRACE(sale.name);
        Play();
        const int before = Money() + basket().Amount();  // an apple's price is 1
        const int moneyBefore = Money();
        const int carried = basket().Amount();
        ASSERT_TRUE(player.WalkTo(roundTheStall, [&] { return basket().Amount() < carried; }))
            << "never reached the scales";
        ASSERT_GT(player.FramesUntil([&] { return sale.quitWhen(moneyBefore); }, Frames(6.0)), 0);
        Restart(0.0);
        player.Frames(1);
        EXPECT_EQ(Money() + basket().Amount(), before) << "money " << Money() << ", basket " << basket().Amount();
        player.Frames(Frames(2.0));
        EXPECT_EQ(Money() + basket().Amount(), before) << "paid once";
    }
    EXPECT_EQ(Money(), 10 + 15);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// Faults caught: a sale stopped when he walked on out of the scales' reach, or near a bed or a
// tree nearer than the scales, so fruit stayed in the basket after the sale (and over a restart)
// with nothing on the screen to tell why. With the first tree grown and a full basket, he walks
// round the stall to its back, a few steps along it into the scales' reach, and at once back the
// way he came, out of their reach: the whole basket goes onto the pan (the tree he passes fills
// it again afterwards).
TEST_F(GardenPlay, AFullBasketWalkedPastTheScalesGoesOntoThemWhole) {
    Start();
    Play();
    AppTests::GardenSteps::GrowBedsTo(2);
    root().character->UnlockBasket();
    gardener().ShowBasket(true);
    Pomvale::BasketDepot& basket = *gardener().basketDepot;
    while (!basket.IsFull()) basket.Add(HcUtils::ResourceType::Apple);
    const int full = basket.Amount();
    int landed = 0;
    Pomvale::Scales::instance()->depot->FruitAdded.AddListener(
        [&landed](HcUtils::FruitResource& /*fruit*/) { ++landed; });
    ASSERT_TRUE(player.WalkTo(
        {{-1.6f, 0.0f, -3.2f}, {-1.6f, 0.0f, 2.6f}, {-3.0f, 0.0f, 2.6f}, {-1.6f, 0.0f, 2.6f}, {-1.6f, 0.0f, -3.2f}},
        {}))
        << "held on the way";
    EXPECT_GT(landed, 0) << "no sale on the way past the scales";
    EXPECT_GE(player.FramesUntil([&landed, full] { return landed >= full; }, Frames(4.0)), 0)
        << landed << " of " << full << " fruit went onto the pan";
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// Faults caught: a chapter's arrow hung so high or so far off that, from the game camera, it
// stands over another place (the well's over the bed behind it), beside its target, or off the
// screen (then it only hovers by the gardener). Each arrow is seen as the gardener comes up to its
// target, walked there with the pointer; the first one from where a new game starts.
TEST_F(GardenPlay, EachChaptersArrowStandsOverWhatItAsksFor) {
    Start();
    auto& manager = Only<HalvernTools::ECSGame::Tutorial::TutorialManager>(engine);
    const auto& arrows = Only<Pomvale::TutorialView>(engine).arrows;
    auto at = [](const char* name) { return Engine::GameObject::Find(name)->transform().position(); };
    const Vector3 stall = at("SeedStore");
    const Vector3 well = at("Well");
    const Vector3 scales = at("Scales");
    // Every place an arrow could be taken to mark: the stall, the well, the scales and the beds of
    // the first loop (the tutorial's and the one the first purchase adds).
    const Vector3 bed = Pomvale::PlantSlotsView::instance()->transform().TransformPoint({0, 0, 0});
    const Vector3 nextBed = Pomvale::PlantSlotsView::instance()->transform().TransformPoint(
        Pomvale::PlantSlotsView::instance()->GetSlotPosition(1));
    const std::vector<Vector3> places{stall, well, scales, bed, nextBed};
    struct Chapter {
        const char* asks;
        Vector3 target;
        std::vector<Vector3> way;  // walked before looking: to a few steps in front of the target
    };
    const Vector3 front{0.0f, 0.0f, -2.5f};
    const Chapter chapters[] = {
        {"buy a seed at the stall (seen from the start)", stall, {}},
        {"dig the bed", bed, {bed + front}},
        {"fill the can at the well", well, {well + front}},
        {"water the bed", bed, {bed + front}},
        {"harvest the tree on the bed", bed, {bed + front}},
        // Round the crates behind the stall, which keep him out of its shadow.
        {"sell at the scales",
         scales,
         {Vector3{-1.2f, 0.0f, 0.8f}, Vector3{-1.2f, 0.0f, 2.6f}, scales + Vector3{0.0f, 0.0f, -1.6f}}},
    };
    ASSERT_EQ(manager.chapters.size(), std::size(chapters));
    // The points the arrows mark: where each stands before it is first shown.
    std::vector<Vector3> marked;
    for (const auto& chapter : manager.chapters) {
        const auto* game = dynamic_cast<const Pomvale::PomvaleTutorialChapter*>(chapter.Get());
        ASSERT_NE(game, nullptr);
        marked.push_back(arrows.at(static_cast<std::size_t>(game->arrowIndex))->transform().position());
    }
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    Play();
    for (std::size_t i = 0; i < std::size(chapters); ++i) {
        const Chapter& chapter = chapters[i];
        SCOPED_TRACE(chapter.asks);
        if (!chapter.way.empty()) {
            ASSERT_TRUE(player.WalkTo(chapter.way, {}, 1200)) << "never got in front of it";
        }
        const Engine::Camera& camera = *Engine::Camera::main();
        auto screen = [&camera](Vector3 point) {
            const Vector3 p = camera.WorldToScreenPoint(point);
            return Engine::Vector2{p.x, p.y};
        };
        const Engine::Vector2 arrow = screen(marked[i]);
        const Engine::Vector2 target = screen(chapter.target);
        // On the screen as the arrow itself judges it, so it hangs over its point.
        EXPECT_TRUE(arrow.x > 0.1f * width && arrow.x < 0.9f * width && arrow.y > 0.0f && arrow.y < height)
            << arrow.x << ", " << arrow.y;
        EXPECT_GT(arrow.y, target.y) << "not above its target";
        EXPECT_LT(std::fabs(arrow.x - target.x), 0.06f * width) << "beside its target";
        const float own = (arrow - target).Magnitude();
        for (const Vector3 place : places) {
            if ((place - chapter.target).Magnitude() < 0.01f) continue;
            EXPECT_LT(own, (arrow - screen(place)).Magnitude()) << "nearer (" << place.x << ", " << place.z << ")";
        }
    }
}

// Each chapter's arrow with the gardener put where its point is on the screen and where it is off
// the screen at each side: on the screen the arrow hangs over its point; off it the arrow hovers by
// him and, as the screen shows it, points at where the point is, within a degree. Fault caught:
// the hover arrow pointed along the ground, which the camera's tilt turned on the screen away from
// the point by up to several degrees.
TEST_F(GardenPlay, EachChaptersArrowPointsAtItsPointFromEverySide) {
    tutorial = false;  // the arrows are shown here one by one
    Start();
    Play();
    auto& view = Only<Pomvale::TutorialView>(engine);
    const Engine::Camera& camera = *Engine::Camera::main();
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    auto screen = [&camera](Vector3 point) {
        const Vector3 p = camera.WorldToScreenPoint(point);
        return Engine::Vector2{p.x, p.y};
    };
    // Where he stands, from the marked point: in front of it, and far enough to each side that it
    // leaves the screen there; the first of a side's places where nothing pushes him away.
    struct Side {
        const char* name;
        std::vector<Vector3> from;
        bool onScreen;
    };
    const Side sides[] = {
        {"seen from in front", {{0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, -4.0f}}, true},
        {"off the left of the screen", {{13.0f, 0.0f, -3.0f}, {7.0f, 0.0f, -3.0f}}, false},
        {"off the right of the screen", {{-13.0f, 0.0f, -3.0f}, {-7.0f, 0.0f, -3.0f}}, false},
        {"off the top of the screen", {{0.0f, 0.0f, -40.0f}, {1.5f, 0.0f, -40.0f}}, false},
        {"off the bottom of the screen", {{0.0f, 0.0f, 9.0f}, {1.5f, 0.0f, 9.0f}}, false},
        {"off the top left", {{6.0f, 0.0f, -40.0f}, {7.5f, 0.0f, -40.0f}}, false},
        {"off the bottom right", {{-13.0f, 0.0f, 9.0f}, {-7.0f, 0.0f, 9.0f}}, false},
    };
    const auto stays = [this](Vector3 at) {
        gardener().transform().SetPosition(at);
        player.Frames(5);
        return (gardener().transform().position() - at).Magnitude() < 0.2f;
    };
    std::vector<Vector3> marked;
    for (const auto& arrow : view.arrows) marked.push_back(arrow->transform().position());
    for (std::size_t index = 0; index < view.arrows.size(); ++index) {
        const Pomvale::TutorialArrow& arrow = *view.arrows[index];
        SCOPED_TRACE(arrow.gameObject().name());
        view.ShowArrow(static_cast<int>(index));
        for (const Side& side : sides) {
            SCOPED_TRACE(side.name);
            const auto place = std::find_if(side.from.begin(), side.from.end(), [&](Vector3 from) {
                return stays(Vector3{marked[index].x + from.x, 0.0f, marked[index].z + from.z});
            });
            ASSERT_NE(place, side.from.end()) << "no place there where he stays";
            player.Frames(AppTests::FramesOf(6.0));  // the arrow glides up to 55 units
            const Vector3 seen = camera.WorldToScreenPoint(marked[index]);
            ASSERT_GT(seen.z, 0.0f);
            const bool inside = seen.x > 0.1f * width && seen.x < 0.9f * width && seen.y > 0.0f && seen.y < height;
            ASSERT_EQ(inside, side.onScreen) << "the point is at " << seen.x << ", " << seen.y;
            if (side.onScreen) {
                EXPECT_LT((arrow.transform().position() - marked[index]).Magnitude(), 1e-3f);
                EXPECT_LT(Vector3::Angle(arrow.transform().forward(), Vector3::down), 1.0f);
                continue;
            }
            const Vector3 hover = arrow.transform().position();
            EXPECT_LT((hover - gardener().transform().position()).Magnitude(), 2.5f) << "not beside him";
            const Engine::Vector2 pointing = screen(hover + arrow.transform().forward() * 0.5f) - screen(hover);
            const Engine::Vector2 toPoint = screen(marked[index]) - screen(hover);
            EXPECT_LT(Engine::Vector2::Angle(pointing, toPoint), 1.0f)
                << "points (" << pointing.x << ", " << pointing.y << "), the point is at (" << toPoint.x << ", "
                << toPoint.y << ")";
        }
    }
}

// Where a part of a figure stands in the figure's own space (x right, y up, z forward).
Vector3 PartAt(const Engine::Transform& figure, const char* path) {
    const Engine::Transform* part = figure.Find(path);
    if (part == nullptr) throw std::runtime_error(std::string("no part ") + path);
    return figure.InverseTransformPoint(part->position());
}

// Each state the game puts the gardener in, reached by the pointer, shows in his parts: his boots
// swing forth and back while he walks and stand under him when he stops, his head goes forward
// over the bed he digs, his hands go up as he climbs into the well and move only while he climbs,
// and the seller's hands go up in her dance after a purchase and come down after it. Faults
// caught: the view's triggers and speeds not reaching the clips, a state whose clip is not
// played, a climb that moves while he hangs still.
TEST_F(GardenPlay, EveryStateOfTheGardenerAndTheSellerShowsInTheirParts) {
    Start();
    Play();
    const Engine::Transform& figure = *Engine::GameObject::Find("Player")->transform().Find("Figure");
    const auto boot = [&figure] { return PartAt(figure, "Hips/LeftLeg/Boot").z; };
    const auto hand = [&figure] { return PartAt(figure, "Hips/LeftArm/Hand"); };
    const auto shoulder = [&figure] { return PartAt(figure, "Hips/LeftArm").y; };
    // The tap on the play button also reached the joystick: a frame's step, blended back to standing.
    player.Frames(Frames(0.5));
    const float standingBoot = boot();

    // Walking to the store, the boot is seen well in front of the hip and well behind it.
    float front = standingBoot;
    float back = standingBoot;
    const Vector3 storeFront{-3.6f, 0.0f, -2.6f};
    (void)player.WalkTo({storeFront}, [&] {
        front = std::max(front, boot());
        back = std::min(back, boot());
        return false;
    });
    IntoTheStore({storeFront});
    EXPECT_GT(front, 0.2f) << "the stride forward";
    EXPECT_LT(back, -0.1f) << "the stride back";
    player.Frames(Frames(0.5));
    EXPECT_NEAR(boot(), standingBoot, 0.02f) << "standing, the boots are under him";

    const Engine::Transform& seller = Store().sellerAnim->transform();
    const auto sellerHand = [&seller] { return PartAt(seller, "Figure/Hips/LeftArm/Hand").y; };
    const float sellerShoulder = PartAt(seller, "Figure/Hips/LeftArm").y;
    EXPECT_LT(sellerHand(), sellerShoulder);
    Buy(InventoryItemType::AppleSeed);
    float highest = sellerHand();
    player.FramesUntil([&] { return (highest = std::max(highest, sellerHand())) > sellerShoulder + 0.3f; },
                       Frames(1.0));
    EXPECT_GT(highest, sellerShoulder + 0.3f) << "the seller dances with her hands up";
    player.Frames(Frames(3.0));
    EXPECT_LT(sellerHand(), sellerShoulder) << "and puts them down when the dance is over";

    float forward = 0.0f;
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, 0.0f}}, [this] { return !HasControl(); }))
        << "never reached the dig target";
    player.FramesUntil([&] { return (forward = std::max(forward, PartAt(figure, "Hips/Neck/Head").z)) > 0.3f; },
                       Frames(2.0));
    EXPECT_GT(forward, 0.3f) << "he bends over the bed he digs";
    ASSERT_GT(player.FramesUntil([this] { return HasControl(); }, Frames(3.0)), 0);

    ClimbIn();
    EXPECT_GT(hand().y, shoulder()) << "his hands up on the climb";
    const Vector3 hanging = hand();
    player.Frames(10);
    EXPECT_EQ(hand(), hanging) << "hanging still, he does not move";
    for (int i = 0; i < 10; ++i) {
        player.Push({0.0f, -1.0f});
        player.Frames(1);
    }
    EXPECT_GT(Vector3::Distance(hand(), hanging), 0.05f) << "climbing down, his arms move";
    player.LetGo();
    ClimbOut();
    player.Frames(Frames(0.5));
    EXPECT_LT(hand().y, shoulder()) << "out of the well, his hands are down";
    EXPECT_NEAR(boot(), standingBoot, 0.02f);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_FALSE(log.Contains("Animator")) << "every part the clips move is found";
}

// A flick: the gardener hears a drag begin and end between two frames (the stick polls once a
// frame, so the pointer alone brings them a frame apart) and is asked to walk and to stand within
// one frame; standing, and after a walk too, he stays standing. Fault caught: the walk asked for
// first left pending behind the stand and taken a frame later, so that he walks in place while
// idle.
TEST_F(GardenPlay, AFlickBetweenTwoFramesLeavesTheGardenerStanding) {
    Start();
    Play();
    const Engine::Transform& figure = *Engine::GameObject::Find("Player")->transform().Find("Figure");
    Engine::Animator& animator = *gardener().view->animator.Get();
    const auto boot = [&figure] { return PartAt(figure, "Hips/LeftLeg/Boot").z; };
    const auto flick = [this] {
        gardener().OnDragged({1.0f, 0.0f});
        gardener().OnDragEnded();
        player.Frames(1);
    };
    const auto stillFor = [&](double seconds) {
        float lowest = boot();
        float highest = lowest;
        for (int i = 0; i < Frames(seconds); ++i) {
            player.Frames(1);
            lowest = std::min(lowest, boot());
            highest = std::max(highest, boot());
        }
        return highest - lowest;
    };
    player.Frames(Frames(0.5));

    const int moves = animator.TriggerCount("Move");
    flick();
    ASSERT_GT(animator.TriggerCount("Move"), moves) << "the flick asked for no walk";
    EXPECT_LT(stillFor(1.0), 0.01f) << "standing after a flick, his legs swing";
    EXPECT_EQ(animator.TriggerCount("Move"), moves + 1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    player.Push({1.0f, 0.0f});
    player.Frames(Frames(0.5));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Move"));
    player.LetGo();
    player.Frames(Frames(0.5));
    flick();
    EXPECT_LT(stillFor(1.0), 0.01f) << "after a walk and a flick, his legs swing";
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// --- The developer panel's reset and money buttons, and what a player does in one frame. ---

// The index of the one active object among these; -1 for none or several.
int ActiveIndex(const std::vector<Engine::Handle<Engine::GameObject>>& objects) {
    int found = -1;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i] || !objects[i]->activeSelf()) continue;
        if (found >= 0) return -1;
        found = static_cast<int>(i);
    }
    return found;
}

// What the garden shows of a game, as text to compare whole: the beds, the trees on them and the
// bed objects in the scene, the store's entries, the gardener with his can, basket and looks, the
// money counter, the well, the scales, the tutorial's arrows and the main menu.
std::string GardenShown(EngineFixture& engine) {
    std::ostringstream out;
    for (const BedSeen& bed : Beds()) out << bed << "\n";
    for (const auto& handle : Pomvale::PlantSlotsView::instance()->slots) {
        out << "trees " << handle->gameObject().GetComponentsInChildren<Pomvale::TreePlant>(true).size() << "\n";
    }
    out << "bed objects " << engine.runtime().FindObjectsOfType<Pomvale::PlantSlot>().size() << "\n";
    const Pomvale::InventoryView& panel = Only<Pomvale::InventoryView>(engine);
    out << "store panel " << (panel.Shown ? "shown" : "hidden") << "\n";
    for (const auto& entry : panel.items) {
        const auto* seed = dynamic_cast<const Pomvale::SeedStoreItemUI*>(entry.Get());
        if (seed == nullptr) continue;
        out << "entry " << seed->priceTxt->text << (seed->button->interactable ? " pressable" : " greyed") << "\n";
    }
    const Pomvale::PlayerCharacter& gardener = *Pomvale::PlayerCharacter::instance();
    const Vector3 at = gardener.transform().position();
    char where[96];
    std::snprintf(where, sizeof where, "gardener at (%.2f, %.2f, %.2f) facing %.1f, area %d\n", at.x, at.y, at.z,
                  gardener.transform().eulerAngles().y, static_cast<int>(gardener.activeArea));
    out << where;
    out << "can " << (gardener.canDepot->gameObject().activeInHierarchy() ? "shown " : "hidden ")
        << gardener.canDepot->Amount() << (gardener.canDepot->Locked() ? " locked" : "") << "\n";
    out << "basket " << (gardener.basketDepot->gameObject().activeInHierarchy() ? "shown " : "hidden ")
        << gardener.basketDepot->Amount() << " with " << gardener.basketDepot->stack.size() << " fruit laid"
        << (gardener.basketDepot->Locked() ? " locked" : "") << "\n";
    out << "looks " << ActiveIndex(gardener.view->skins) << " "
        << ActiveIndex(gardener.view->gameObject().GetComponent<Pomvale::PomvaleSkinView>()->skins) << "\n";
    out << "money " << HalvernTools::ECSGame::Player::Money::PlayerMoneyView::instance()->money->text << "\n";
    out << "well " << Only<Pomvale::WellDepot>(engine).Amount() << "\n";
    out << "scales " << Pomvale::Scales::instance()->FillAmount() << "\n";
    for (const char* arrow : {"StoreArrow", "BedArrow", "WellArrow", "TreeArrow", "ScalesArrow"}) {
        if (Shown(arrow)) out << arrow << "\n";
    }
    out << "main menu " << (Only<HalvernTools::ECSGame::MainMenuWindow>(engine).shown() ? "shown" : "hidden") << "\n";
    return out.str();
}

// Every object in play, by its name and the types of its components, and every fruit object of
// the scene in any state: what a reset must leave as a new game has it. A fruit the reset missed
// hangs where its tree stood, or lies on where the pan was.
std::map<std::string, int> ObjectsInPlay(EngineFixture& engine) {
    std::map<std::string, int> counts;
    for (const Engine::GameObject* object : engine.runtime().AllGameObjects()) {
        if (object->GetComponent<HcUtils::FruitResource>() != nullptr) ++counts["a fruit object"];
        if (!object->activeInHierarchy()) continue;
        std::string key = object->name();
        for (const auto& owned : object->components()) {
            const Engine::Component& component = *owned;
            key += " " + Engine::TypeNameOf(typeid(component));
        }
        ++counts[key];
    }
    return counts;
}

// The entries whose counts differ, one a line; empty when none does.
std::string ObjectsThatDiffer(const std::map<std::string, int>& seen, const std::map<std::string, int>& expected) {
    std::map<std::string, std::pair<int, int>> both;
    for (const auto& [key, count] : seen) both[key].first = count;
    for (const auto& [key, count] : expected) both[key].second = count;
    std::ostringstream out;
    for (const auto& [key, counts] : both) {
        if (counts.first != counts.second)
            out << key << ": " << counts.first << " where a new game has " << counts.second << "\n";
    }
    return out.str();
}

class GardenPanel : public GardenPlay {
protected:
    // Three taps in the top-left corner, as a developer opens and closes the panel.
    void CornerTaps() {
        const Engine::Vector2 corner{20.0f, static_cast<float>(Engine::Screen::height()) - 20.0f};
        for (int i = 0; i < 3; ++i) player.Tap(corner);
    }
    void OpenPanel() {
        CornerTaps();
        ASSERT_TRUE(HalvernTools::DebugTools::DebugPanel::instance()->shown());
    }
    void ClosePanel() {
        CornerTaps();
        ASSERT_FALSE(HalvernTools::DebugTools::DebugPanel::instance()->shown());
    }
    // Taps the panel's shown button of that name.
    void PressInPanel(const std::string& name) { player.Tap(AppTests::PanelCentreOf(name)); }
    // Both fingers down in one frame, both up in the next.
    void TwoFingers(Engine::Vector2 first, Engine::Vector2 second) {
        engine.FingerDown(1, first.x, first.y);
        engine.FingerDown(2, second.x, second.y);
        player.Frames(1);
        engine.FingerUp(1, first.x, first.y);
        engine.FingerUp(2, second.x, second.y);
        player.Frames(1);
    }
    static Engine::Vector2 OnScreen(const Engine::Component& element) {
        return GardenPlayer::ScreenPointOf(dynamic_cast<const Engine::RectTransform&>(element.transform()));
    }
    // The loop of the tutorial, played to its end: a seed bought, the bed dug, the can filled,
    // the tree watered until it bears, the basket filled and the fruit sold.
    void PlayTheTutorial();
};

void GardenPanel::PlayTheTutorial() {
    const Vector3 storeFront{-3.6f, 0.0f, -2.6f};
    IntoTheStore({storeFront});
    Buy(InventoryItemType::AppleSeed);
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, 0.0f}}, [this] { return !HasControl(); })) << "never dug";
    ASSERT_GT(player.FramesUntil([this] { return HasControl(); }, Frames(3.0)), 0);
    ClimbIn();
    FillTheCan();
    ClimbOut();
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, -1.2f}}, {})) << "never reached the bed";
    ASSERT_GT(player.FramesUntil([this] { return Bed(0).Plant()->Level() == 3; }, Frames(8.0)), 0);
    Pomvale::BasketDepot& basket = *gardener().basketDepot;
    ASSERT_GT(player.FramesUntil([&basket] { return basket.Amount() == 30; }, Frames(20.0)), 0);
    const Vector3 scalesAt = Engine::GameObject::Find("Scales")->transform().position();
    ASSERT_TRUE(player.WalkTo({scalesAt}, [&basket] { return basket.Amount() < 30; })) << "never reached the scales";
    ASSERT_GT(player.FramesUntil([this] { return Money() == 60; }, Frames(10.0)), 0);
    ASSERT_EQ(ShownChapter(), nullptr);
}

TEST_F(GardenPanel, AResetThroughThePanelLeavesTheGardenAsANewGameShowsItAndTheTutorialStartsAgain) {
    Start();
    player.Frames(Frames(1.5));
    const std::string newGame = GardenShown(engine);
    const std::map<std::string, int> newGameObjects = ObjectsInPlay(engine);
    Play();
    PlayTheTutorial();
    // More of a game: money from the panel, two more seeds, the gardener's next look, a few fruit
    // picked again, and some water in the can.
    OpenPanel();
    PressInPanel("ECSTabButton");
    PressInPanel("X10");
    EXPECT_EQ(Money(), 600);
    PressInPanel("HCTabButton");
    PressInPanel("ChangeSkin");
    ClosePanel();
    IntoTheStore({Vector3{-1.2f, 0.0f, 0.8f}, Vector3{-1.5f, 0.0f, -2.6f}, Vector3{-3.6f, 0.0f, -2.6f}});
    Buy(InventoryItemType::AppleSeed);
    Buy(InventoryItemType::LemonSeed);
    EXPECT_EQ(Beds().size(), 4U);
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, -1.2f}}, {})) << "never reached the tree";
    Pomvale::BasketDepot& basket = *gardener().basketDepot;
    ASSERT_GT(player.FramesUntil([&basket] { return basket.Amount() >= 3; }, Frames(15.0)), 0);
    ASSERT_NE(GardenShown(engine), newGame);
    // Away from the tree, so that it ripens fruit that nobody picks.
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, -3.5f}}, {})) << "never got away from the tree";
    const auto* tree = dynamic_cast<const Pomvale::TreePlant*>(Bed(0).Plant());
    ASSERT_NE(tree, nullptr);
    ASSERT_GT(player.FramesUntil([tree] { return tree->Depot()->stack.size() >= 2; }, Frames(8.0)), 0)
        << "no fruit on the tree";

    OpenPanel();
    PressInPanel("ECSTabButton");
    PressInPanel("Reset");
    ClosePanel();
    player.Frames(Frames(1.5));
    EXPECT_EQ(GardenShown(engine), newGame);
    EXPECT_EQ(ObjectsThatDiffer(ObjectsInPlay(engine), newGameObjects), "");
    EXPECT_TRUE(root().firstLaunch());

    // Chapter 1 of the tutorial, played to its end with the new game's money.
    Play();
    EXPECT_TRUE(Shown("StoreArrow"));
    IntoTheStore({Vector3{-3.6f, 0.0f, -2.6f}});
    EXPECT_TRUE(Entry(InventoryItemType::AppleSeed).button->interactable);
    Buy(InventoryItemType::AppleSeed);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Beds(), (std::vector<BedSeen>{{PlantSlotPhase::Inactive, {0, 0, 0}, 0, 10, 0, 0},
                                            {PlantSlotPhase::Empty, {3, 0, 3}, 0, 10}}));
    EXPECT_GT(player.FramesUntil([] { return Shown("BedArrow"); }, Frames(1.0)), 0) << "chapter 2 follows";
    EXPECT_FALSE(Shown("StoreArrow"));
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(GardenPanel, TheMoneyButtonsReachTheStoreAndTwoFingersBuyTwoSeedsInOneFrame) {
    Start();
    player.Frames(3);
    // Two fingers on the main menu's tap area in one frame start one level.
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    TwoFingers({w * 0.25f, h * 0.3f}, {w * 0.75f, h * 0.3f});
    EXPECT_TRUE(
        HalvernTools::ECSGame::Controller::Get<HalvernTools::ECSGame::WinnableLocationsController>()->isPlaying());
    EXPECT_EQ(devices.analytics->calls, (std::vector<std::string>{"GameStarted 0"}));

    player.Frames(1);  // the level begins before the walk
    IntoTheStore({Vector3{-3.6f, 0.0f, -2.6f}});
    struct Step {
        const char* button;
        int money;
        bool lemon;
        bool cherry;
    };
    const Step steps[] = {{"X10", 100, true, false},
                          {"X10", 1000, true, true},
                          {"Div10", 100, true, false},
                          {"X10", 1000, true, true}};
    OpenPanel();
    PressInPanel("ECSTabButton");
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.button << " to " << step.money);
        PressInPanel(step.button);
        EXPECT_EQ(Money(), step.money);
        EXPECT_TRUE(Entry(InventoryItemType::AppleSeed).button->interactable);
        EXPECT_EQ(Entry(InventoryItemType::LemonSeed).button->interactable, step.lemon);
        EXPECT_EQ(Entry(InventoryItemType::CherrySeed).button->interactable, step.cherry);
    }
    ClosePanel();

    TwoFingers(OnScreen(Entry(InventoryItemType::AppleSeed)), OnScreen(Entry(InventoryItemType::LemonSeed)));
    EXPECT_EQ(Money(), 1000 - 10 - 99);
    player.Frames(3);
    ASSERT_EQ(Beds().size(), 3U);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bed(i).Phase(), PlantSlotPhase::Inactive);
        EXPECT_EQ(Bed(i).gameObject().GetComponentsInChildren<Pomvale::TreePlant>(true).size(), 1U) << "one tree a bed";
    }
    EXPECT_EQ(Bed(2).gameObject().GetComponentsInChildren<Pomvale::TreePlant>(true).size(), 0U);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(GardenPanel, AfterABalanceChangeTheStallChargesThePriceItShows) {
    enum class Way { Typed, Pasted, Loaded };
    struct Case {
        const char* name;
        Way way;
        int basePrice;
        int level;  // the apple seed's purchase level when the price is changed
        const char* shown;  // base price x 2^(level - 1)
    };
    const Case cases[] = {
        {"typed on the Config page", Way::Typed, 7, 1, "7"},
        {"pasted from the clipboard", Way::Pasted, 3, 2, "6"},
        {"typed on the Config page, then saved", Way::Typed, 5, 3, "20"},
        {"loaded from the balance file", Way::Loaded, 12, 4, "96"},
    };
    Start();
    Play();
    IntoTheStore({Vector3{-3.6f, 0.0f, -2.6f}});
    root().money->AddMoney(10000, false);
    Pomvale::SeedStoreController& stock = *root().Get<Pomvale::SeedStoreController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int level = stock.GetCount(InventoryItemType::AppleSeed);
        ASSERT_LE(level, c.level);
        stock.AddCount(InventoryItemType::AppleSeed, c.level - level);

        OpenPanel();
        PressInPanel("ConfigTabButton");
        HalvernTools::DebugTools::ConfigDebugView* page = HalvernTools::DebugTools::ConfigDebugView::instance();
        ASSERT_NE(page, nullptr);
        const std::string text =
            AppTests::WithAppleSeedBasePrice(HalvernTools::ConfigExportImport::Export(), c.basePrice);
        if (c.way == Way::Typed) {
            Engine::InputField* input = nullptr;
            for (std::size_t tab = 0; tab < page->configEditors.size(); ++tab) {
                const auto& editor = page->configEditors[tab];
                if (editor->config->GetTypeInfo()->shortName != "TreesConfig") continue;
                player.Tap(AppTests::CentreOf(page->tabsView->tabButtons.at(tab)->transform()));
                for (const auto& row : editor->editors) {
                    auto* whole = dynamic_cast<HalvernTools::DebugTools::DebugPanelIntEditor*>(row.Get());
                    if (whole != nullptr && whole->title->text == "Apple_Seed_BasePrice") input = whole->input.Get();
                }
            }
            ASSERT_NE(input, nullptr) << "the trees config's sub-tab has a row for the apple seed's base price";
            input->ActivateInputField();
            input->SetText(std::to_string(c.basePrice));
            input->DeactivateInputField();
            PressInPanel("SaveButton");
        } else if (c.way == Way::Pasted) {
            HalvernTools::StringUtils::CopyToClipboard(text);
            PressInPanel("PasteButton");
        } else {
            ASSERT_EQ(Engine::Files::WriteAtomically(HalvernTools::ConfigExportImport::path(), text), "");
            PressInPanel("LoadButton");
        }
        ClosePanel();

        const std::string shown = Entry(InventoryItemType::AppleSeed).priceTxt->text;
        EXPECT_EQ(shown, c.shown);
        const int before = Money();
        Buy(InventoryItemType::AppleSeed);
        EXPECT_EQ(std::to_string(before - Money()), shown) << "the money drops by the price shown";
        EXPECT_EQ(stock.GetCount(InventoryItemType::AppleSeed), c.level + 1);
    }
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(GardenPanel, AfterARestartBetweenItsSignAndItsCountAChapterCompletesFromTheSave) {
    // The app stops in the frame of the sign, after the autosave of that frame: the save holds the
    // purchase (or the dig) but not the chapter's count.
    const std::filesystem::path save = engine.dataDir() / "SaveWorld.dat";
    const auto stopAfterThisFramesSave = [this, &save] {
        root().remainingToAutoSave = 0.0f;
        std::vector<char> bytes;
        player.Frames(1);
        std::ifstream in(save, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        engine.Relaunch();
        std::ofstream(save, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Start();
        player.Frames(1);
    };
    Start();
    Play();
    IntoTheStore({Vector3{-3.6f, 0.0f, -2.6f}});
    bool bought = false;
    root().Get<Pomvale::SeedStoreController>()->Modified.AddListener([&bought] { bought = true; });
    const Engine::Vector2 apple = OnScreen(Entry(InventoryItemType::AppleSeed));
    hands.Press(apple);
    player.Frames(1);
    hands.Lift(apple);
    stopAfterThisFramesSave();
    ASSERT_TRUE(bought);
    EXPECT_EQ(Money(), 0) << "the save holds the purchase";
    EXPECT_GT(player.FramesUntil([] { return Shown("BedArrow"); }, Frames(1.0)), 0) << "chapter 1 never completed";

    Play();
    bool dug = false;
    gardener().Digged.AddListener([&dug] { dug = true; });
    ASSERT_TRUE(player.WalkTo({Vector3{0.0f, 0.0f, 0.0f}}, [this] { return !HasControl(); })) << "never dug";
    ASSERT_GT(player.FramesUntil([&dug] { return dug; }, Frames(3.0)), 0);
    stopAfterThisFramesSave();
    EXPECT_EQ(Bed(0).Phase(), PlantSlotPhase::Active) << "the save holds the dig";
    EXPECT_GT(player.FramesUntil([] { return Shown("WellArrow"); }, Frames(1.0)), 0) << "chapter 2 never completed";
    EXPECT_TRUE(gardener().canDepot->gameObject().activeInHierarchy());
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(GardenPanel, TheFilesOfAPlayedGameHoldTheBytesTheyHeldBefore) {
    // The garden's scene form at the start, and the save, the preferences and the reminders after the
    // tutorial's loop and a quit, against what the same play wrote when they were stored. A change of
    // a type's name, a field or their order changes these bytes; a change meant to alter them stores
    // the new files by running this test once with POMVALE_STORE_TEST_FILES set.
    std::map<std::string, std::string> written;
    Start();
    std::vector<const Engine::GameObject*> roots;
    for (const Engine::GameObject* object : engine.runtime().AllGameObjects()) {
        if (object->transform().parent() == nullptr && object->sceneHandle() == engine.runtime().activeSceneHandle())
            roots.push_back(object);
    }
    written["Garden.scene.json"] = Engine::SceneSerializer::Write(roots, [](const Engine::Object& target) {
                                       return nlohmann::ordered_json(target.name());
                                   }).dump(1);
    Play();
    PlayTheTutorial();
    engine.Relaunch();
    const auto bytesOf = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const auto& entry : std::filesystem::directory_iterator(engine.dataDir())) {
        if (entry.is_regular_file()) written[entry.path().filename().string()] = bytesOf(entry.path());
    }

    const std::filesystem::path stored = std::filesystem::path(POMVALE_APP_TEST_DATA) / "AfterTheTutorial";
    if (TestSupport::StoringTestFiles()) {
        std::filesystem::remove_all(stored);
        std::filesystem::create_directories(stored);
        for (const auto& [name, bytes] : written)
            std::ofstream(stored / name, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> storedNames;
    for (const auto& entry : std::filesystem::directory_iterator(stored))
        storedNames.push_back(entry.path().filename().string());
    std::sort(storedNames.begin(), storedNames.end());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : written) names.push_back(name);
    EXPECT_EQ(names, storedNames);
    for (const auto& [name, bytes] : written) {
        SCOPED_TRACE(name);
        if (!std::filesystem::exists(stored / name)) continue;
        const std::string difference = AppTests::FirstDifference(bytesOf(stored / name), bytes);
        EXPECT_TRUE(difference.empty()) << (stored / name) << " differs at " << difference;
    }
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
