// The game's own scenes as they ship: loaded from the project's assets with the program's type
// list, stepped as the game steps them, and checked for what the game's code expects of them.

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ECSGame/levels/MainMenuWindow.h"
#include "debug/DebugPanel.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "game/GameConfig.h"
#include "game/GameSettings.h"
#include "game/GardenTags.h"
#include "game/beds/PlantSlotsView.h"
#include "game/depots/CoinsTarget.h"
#include "game/depots/ScalesConfig.h"
#include "game/depots/ScalesIncome.h"
#include "game/depots/Well.h"
#include "game/depots/WellDepot.h"
#include "game/plants/TreesConfig.h"
#include "game/player/CharacterView.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerConfig.h"
#include "game/store/SeedStore.h"
#include "kit/input/HCJoystick.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/app/GameSceneOptions.h"
#include "ui/Windows.h"
#include "PomvaleBuildPaths.h"

namespace {

using Pomvale::GardenTags;
using TestSupport::EngineFixture;
using TestSupport::LogCapture;

constexpr const char* gameSceneFile = "Scenes/Garden.json";

// The game as it starts: the first scene of the build list, then the frames that follow.
class GameScenes : public testing::Test {
protected:
    void StartGame() {
        ASSERT_GT(engine.runtime().scenes().sceneCountInBuildSettings(), 0);
        ASSERT_TRUE(engine.runtime().scenes().LoadSceneNow(0));
        engine.StepFrames(30);
    }

    LogCapture log;
    EngineFixture engine{AppTests::GameSceneOptions()};
};

TEST_F(GameScenes, EverySceneOfTheBuildListLoadsAndRunsWithoutAnError) {
    const int count = engine.runtime().scenes().sceneCountInBuildSettings();
    ASSERT_GT(count, 0);
    for (int index = 0; index < count; ++index) {
        SCOPED_TRACE(testing::Message() << "build index " << index);
        EXPECT_TRUE(engine.runtime().scenes().LoadSceneNow(index));
        engine.StepFrames(30);
    }
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(GameScenes, TheBootSceneLoadsTheGameScene) {
    StartGame();
    EXPECT_EQ(engine.runtime().scenes().activeScene().buildIndex, 1);
    EXPECT_EQ(engine.runtime().scenes().activeScene().name, "Garden");
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

TEST_F(GameScenes, TheMainMenuIsTheWindowTheBackdropRuleLooksUp) {
    StartGame();
    HalvernTools::Windows* windows = HalvernTools::Windows::instance();
    ASSERT_NE(windows, nullptr);
    auto* menu = windows->Get<HalvernTools::ECSGame::MainMenuWindow>(nullptr, false);
    ASSERT_NE(menu, nullptr) << "no window of exactly the main menu's class";
    ASSERT_TRUE(menu->shown());
    ASSERT_TRUE(windows->backParent);
    EXPECT_FALSE(windows->backParent->activeSelf()) << "the backdrop shows over the main menu";

    // Any other window brings the backdrop back.
    menu->SetShown(false);
    HalvernTools::Window* skins = windows->Get("Skins");
    ASSERT_NE(skins, nullptr);
    skins->SetShown(true);
    engine.StepFrame();
    EXPECT_TRUE(windows->backParent->activeSelf());
}

// A drag from the middle of the screen, as a player steers: whether the joystick took it.
bool JoystickTakesADrag(EngineFixture& engine) {
    const Engine::Vector2 middle{static_cast<float>(Engine::Screen::width()) * 0.5f,
                                 static_cast<float>(Engine::Screen::height()) * 0.4f};
    engine.MouseDown(middle.x, middle.y);
    engine.StepFrame();
    engine.input().QueueMouseMove({middle.x + 80.0f, middle.y + 80.0f});
    engine.StepFrames(2);
    const HcUtils::HCJoystick* joystick = HcUtils::HCJoystick::instance();
    const bool steered = joystick != nullptr && joystick->isDragging() && joystick->dragDir.sqrMagnitude() > 0.0f;
    engine.MouseUp(middle.x + 80.0f, middle.y + 80.0f);
    engine.StepFrame();
    return steered;
}

void TapTheCornerThreeTimes(EngineFixture& engine) {
    for (int tap = 0; tap < 3; ++tap) engine.Click(10.0f, static_cast<float>(Engine::Screen::height()) - 10.0f);
}

TEST_F(GameScenes, TheClosedPanelLeavesTheJoystickItsDragsAndTheOpenPanelTakesThem) {
    StartGame();
    // Playing the level brings the joystick.
    auto* menu = HalvernTools::Windows::instance()->Get<HalvernTools::ECSGame::MainMenuWindow>(nullptr, false);
    ASSERT_NE(menu, nullptr);
    menu->OnPlayPressed();
    engine.StepFrames(5);
    ASSERT_NE(HcUtils::HCJoystick::instance(), nullptr);
    ASSERT_TRUE(HcUtils::HCJoystick::instance()->isActiveAndEnabled()) << "the level is being played";
    auto* panel = HalvernTools::DebugTools::DebugPanel::instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->shown());
    EXPECT_TRUE(JoystickTakesADrag(engine)) << "the closed panel lets drags through";

    TapTheCornerThreeTimes(engine);
    ASSERT_TRUE(panel->shown()) << "the joystick does not swallow the corner gesture";
    EXPECT_FALSE(JoystickTakesADrag(engine)) << "a drag on the open panel does not steer the gardener";

    TapTheCornerThreeTimes(engine);
    ASSERT_FALSE(panel->shown());
    EXPECT_TRUE(JoystickTakesADrag(engine)) << "closed again, the panel lets drags through";
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// The templates the game scene makes its pieces from at run time.
const char* const gameTemplates[] = {"PlantSlot",     "AppleTree",         "LemonTree",  "CherryTree", "WaterUnit",
                                     "AppleUnit",     "LemonUnit",         "CherryUnit", "CoinUnit",   "SeedStoreItem",
                                     "MoneySkinItem", "FruitIncomeEffect", "DustEffect"};

struct PlacedCollider {
    const Engine::Collider* collider;
    std::string where;   // "scene" or the template's name
};

// Every collider of the running scene, inactive ones included, then every collider of the templates.
std::vector<PlacedCollider> AllColliders(const Engine::Runtime& runtime) {
    std::vector<PlacedCollider> found;
    for (const Engine::Collider* collider : runtime.FindObjectsOfType<Engine::Collider>(true))
        found.push_back({collider, "scene"});
    for (const char* name : gameTemplates) {
        const Engine::GameObject* made = Engine::Resources::Load<Engine::GameObject>(name);
        EXPECT_NE(made, nullptr) << "no template " << name;
        if (made == nullptr) continue;
        for (const Engine::Collider* collider : made->GetComponentsInChildren<Engine::Collider>(true))
            found.push_back({collider, name});
    }
    return found;
}

// The scan trades with colliders by their tags: a tag renamed in the scene data alone would leave
// the gardener nobody of that kind to trade with.
TEST_F(GameScenes, EveryTagTheScanTradesWithHasAColliderOnTheDepotMaskAndNoOtherTagHas) {
    StartGame();
    const int mask = GameSettings::instance().depotMask;
    ASSERT_NE(mask, 0);
    const auto& traded = GardenTags::traded;
    std::map<std::string, int> tradedColliders;
    for (const PlacedCollider& placed : AllColliders(engine.runtime())) {
        const Engine::GameObject& object = placed.collider->gameObject();
        SCOPED_TRACE(testing::Message() << placed.where << ": collider on '" << object.name() << "' tagged "
                                        << object.tag());
        const bool onMask = (mask & (1 << object.layer())) != 0;
        const bool isTraded = std::find(traded.begin(), traded.end(), object.tag()) != traded.end();
        EXPECT_EQ(onMask, isTraded);
        if (onMask && isTraded) ++tradedColliders[object.tag()];
    }
    for (const char* tag : traded) {
        EXPECT_GT(tradedColliders[tag], 0) << "no collider of the garden or its templates is tagged " << tag;
    }
}

struct TaggedPlace {
    const char* tag;
    const char* where;       // "scene" or the template that holds it
    const char* object;      // the object that must carry it
    bool trigger;            // its collider is a trigger
    const char* component;   // the class the game looks up from the collider (on it or above it); none: nullptr
};

// Whether the object or one of its parents has a component of exactly that class.
bool HasComponentAbove(const Engine::GameObject& object, const std::string& shortName) {
    for (const Engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        for (const auto& component : at->gameObject().components()) {
            const Engine::TypeInfo* type = component->GetTypeInfo();
            if (type != nullptr && type->shortName == shortName) return true;
        }
    }
    return false;
}

TEST_F(GameScenes, TheTagsTheGameTestsForStandOnTheirColliders) {
    StartGame();
    const TaggedPlace places[] = {
        {GardenTags::player, "scene", "Trigger", true, nullptr},
        {GardenTags::plantSlot, "PlantSlot", "Water", true, "PlantWaterDepot"},
        {GardenTags::digTarget, "PlantSlot", "DigTarget", true, "PlantSlot"},
        {GardenTags::treeDepot, "AppleTree", "Fruits", true, "TreeDepot"},
        {GardenTags::treeDepot, "LemonTree", "Fruits", true, "TreeDepot"},
        {GardenTags::treeDepot, "CherryTree", "Fruits", true, "TreeDepot"},
        {GardenTags::scales, "scene", "Pan", true, "ScalesDepot"},
        {GardenTags::well, "scene", "Entry", true, "Well"},
        {GardenTags::wellDepot, "scene", "WaterSurface", false, "WellDepot"},
    };
    const std::vector<PlacedCollider> colliders = AllColliders(engine.runtime());
    for (const TaggedPlace& place : places) {
        SCOPED_TRACE(place.tag);
        // Every collider with the tag is the expected one (a copy of a template counts too), and the
        // place that must hold it does.
        int inPlace = 0;
        for (const PlacedCollider& placed : colliders) {
            const Engine::GameObject& object = placed.collider->gameObject();
            if (object.tag() != place.tag) continue;
            if (placed.where == place.where) ++inPlace;
            EXPECT_EQ(object.name(), place.object) << "in " << placed.where;
            EXPECT_EQ(placed.collider->isTrigger, place.trigger) << "in " << placed.where;
            if (place.component != nullptr) {
                EXPECT_TRUE(HasComponentAbove(object, place.component))
                    << "in " << placed.where << ": no " << place.component;
            }
        }
        EXPECT_GE(inPlace, 1) << "no collider tagged " << place.tag << " in " << place.where;
    }
}

// The scene's income counter and coin target hold the largest payout the configs allow: a full
// basket of the dearest fruit, doubled, and the most coins a payout is cut into (29 coins of 1 for
// an income of 29; from 30 on at most 22). A smaller capacity would clamp money away.
TEST_F(GameScenes, TheIncomeAndTheCoinTargetHoldTheLargestPayout) {
    StartGame();
    const auto* player = Pomvale::PlayerConfig::instance();
    const auto* trees = Pomvale::TreesConfig::instance();
    const auto* scales = Pomvale::ScalesConfig::instance();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(trees, nullptr);
    ASSERT_NE(scales, nullptr);
    const int dearest = std::max({trees->Apple_Fruit_Price, trees->Lemon_Fruit_Price, trees->Cherry_Fruit_Price});
    const auto largest =
        static_cast<int>(scales->Scales_x2_Multiplier * static_cast<float>(player->FruitsBasketVolume * dearest));
    EXPECT_EQ(largest, 6000);
    const std::vector<Pomvale::ScalesIncome*> incomes = engine.runtime().FindObjectsOfType<Pomvale::ScalesIncome>(true);
    ASSERT_EQ(incomes.size(), 1U);
    EXPECT_GE(incomes[0]->Capacity(), largest);
    ASSERT_NE(Pomvale::CoinsTarget::instance(), nullptr);
    const HcUtils::IDepot* target = Pomvale::CoinsTarget::instance()->Depot();
    ASSERT_NE(target, nullptr);
    EXPECT_GE(target->Capacity(), 29);
}

// A stand-in for a scanned collider of a template, where a copy of the template made under a bed
// standing at bedAt would have it: the same layer, tag, shape, scale and place (the game makes
// beds and trees that way, neither turned nor scaled).
void PlaceLike(const Engine::Collider& original, const Engine::GameObject& templateRoot, Engine::Vector3 bedAt) {
    const Engine::Transform& from = original.transform();
    Engine::GameObject& copy = Engine::GameObject::Create(original.gameObject().name());
    copy.SetTag(original.gameObject().tag());
    copy.SetLayer(original.gameObject().layer());
    copy.transform().SetPosition(bedAt + templateRoot.transform().localPosition() +
                                 templateRoot.transform().InverseTransformPoint(from.position()));
    copy.transform().SetLocalScale(from.lossyScale());
    if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(&original)) {
        auto& made = copy.AddComponent<Engine::BoxCollider>();
        made.center = box->center;
        made.size = box->size;
        made.isTrigger = box->isTrigger;
    } else if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(&original)) {
        auto& made = copy.AddComponent<Engine::SphereCollider>();
        made.center = sphere->center;
        made.radius = sphere->radius;
        made.isTrigger = sphere->isTrigger;
    } else {
        ADD_FAILURE() << "a scanned collider of a shape the test does not copy on '" << original.gameObject().name()
                      << "'";
    }
}

// Wherever the gardener is while in the well or stepping out of it (the climb from the water up to
// the rim, from the rim down inside, and from the rim out to the exit), his depot scan reaches no
// bed and no tree: else the can would start pouring, or fruit moving, straight out of the well.
TEST_F(GameScenes, NoPointOfTheWellIsWithinTheScanOfABedOrATree) {
    StartGame();
    const int mask = GameSettings::instance().depotMask;
    const float reach = Pomvale::GameConfig<Pomvale::PlayerConfig>().ScanningRadius;
    const Pomvale::PlantSlotsView* beds = Pomvale::PlantSlotsView::instance();
    ASSERT_NE(beds, nullptr);
    // Every later bed stands farther from the well (the pattern goes on away from it).
    constexpr int bedPlaces = 24;
    int copies = 0;
    for (const char* name : {"PlantSlot", "AppleTree", "LemonTree", "CherryTree"}) {
        const Engine::GameObject* made = Engine::Resources::Load<Engine::GameObject>(name);
        ASSERT_NE(made, nullptr) << name;
        for (const Engine::Collider* collider : made->GetComponentsInChildren<Engine::Collider>(true)) {
            const std::string& tag = collider->gameObject().tag();
            if (tag != GardenTags::plantSlot && tag != GardenTags::treeDepot) continue;
            for (int bed = 0; bed < bedPlaces; ++bed) {
                PlaceLike(*collider, *made, beds->transform().TransformPoint(beds->GetSlotPosition(bed)));
                ++copies;
            }
        }
    }
    ASSERT_EQ(copies, 4 * bedPlaces) << "one scanned collider a bed and one a tree";

    const auto* well = engine.runtime().FindObjectsOfType<Pomvale::Well>(true).front();
    const auto* water = engine.runtime().FindObjectsOfType<Pomvale::WellDepot>(true).front();
    ASSERT_TRUE(well->GetEntrance() && well->GetMiddle() && well->GetExit());
    const Engine::Vector3 rim = well->GetMiddle()->position();
    const struct {
        const char* name;
        Engine::Vector3 from, to;
    } ways[] = {
        {"up from the water", water->transform().position(), rim},
        {"down inside", rim, well->GetEntrance()->position()},
        {"out to the exit", rim, well->GetExit()->position()},
    };
    for (const auto& way : ways) {
        for (int step = 0; step <= 20; ++step) {
            const Engine::Vector3 at = Engine::Vector3::Lerp(way.from, way.to, static_cast<float>(step) / 20.0f);
            for (const Engine::Collider* hit : Engine::Physics::OverlapSphere(at, reach, mask)) {
                ADD_FAILURE() << way.name << ", at (" << at.x << ", " << at.y << ", " << at.z << "): the scan reaches '"
                              << hit->gameObject().name() << "' at (" << hit->transform().position().x << ", "
                              << hit->transform().position().z << ")";
            }
        }
    }
}

// The figures' controllers declare everything the game sets on them (the character view's
// triggers, climbing flag and speeds; the store's dance), so no state the game asks for goes
// unseen, and every curve of theirs finds the part of the figure it moves.
TEST_F(GameScenes, TheFiguresControllersAnswerTheGameAndFindTheirParts) {
    StartGame();
    using Type = Engine::AnimatorParameterType;
    struct Figure {
        const char* name;
        const Engine::Animator* animator;
        std::vector<std::pair<std::string, Type>> parameters;
    };
    const auto stores = engine.runtime().FindObjectsOfType<Pomvale::SeedStore>(true);
    ASSERT_EQ(stores.size(), 1U);
    ASSERT_NE(Pomvale::PlayerCharacter::instance(), nullptr);
    const Figure figures[] = {
        {"gardener",
         Pomvale::PlayerCharacter::instance()->view->animator.Get(),
         {{"Idle", Type::Trigger},
          {"Move", Type::Trigger},
          {"StartClimbing", Type::Trigger},
          {"EndClimbing", Type::Trigger},
          {"Dig", Type::Trigger},
          {"isClimbing", Type::Bool},
          {"ClimbSpeed", Type::Float},
          {"MoveSpeed", Type::Float}}},
        {"seller", stores.front()->sellerAnim.Get(), {{"Dance", Type::Trigger}}},
    };
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.name);
        ASSERT_NE(figure.animator, nullptr);
        const Engine::RuntimeAnimatorController* controller = figure.animator->runtimeAnimatorController();
        ASSERT_NE(controller, nullptr);
        for (const auto& [name, type] : figure.parameters) {
            const Engine::AnimatorParameter* declared = controller->FindParameter(name);
            EXPECT_TRUE(declared != nullptr && declared->type == type) << name;
        }
        for (const Engine::AnimationClip* clip : controller->animationClips()) {
            for (const Engine::AnimationCurve& curve : clip->curves) {
                EXPECT_NE(figure.animator->transform().Find(curve.path), nullptr) << clip->name() << ": " << curve.path;
            }
        }
    }
    EXPECT_FALSE(log.Contains("Animator")) << testing::PrintToString(log.Warnings());
}

// A misspelt type, field or reference in the game scene or in a template it is made from is refused
// with the file and the place, and the scene is not built. Each case breaks one name in a copy of
// the assets.
TEST(GameSceneFile, AMisspeltNameIsAnErrorNamingTheFileAndThePlace) {
    struct Case {
        const char* name;
        const char* file;    // under the assets folder
        const char* from;
        const char* to;
        const char* place;   // what the error must name besides the file
    };
    const Case cases[] = {
        {"type", gameSceneFile, R"("type": "PomvaleRoot")", R"("type": "PomvaleRooot")", "PomvaleRooot"},
        {"field", gameSceneFile, R"("_buttonPlay")", R"("_buttonPlai")", "_buttonPlai"},
        {"reference", gameSceneFile, R"("backParent": {"ref": )", R"("backParent": {"ref": 9999)", "backParent"},
        {"template", gameSceneFile, R"({"template": "AppleTree"})", R"({"template": "AppleTre"})", "AppleTre"},
        {"enumeration value", gameSceneFile, R"("mesh": "Cylinder")", R"("mesh": "Cylindre")", "Cylindre"},
        {"game field", gameSceneFile, R"("slotTemplate")", R"("slotTemplat")", "slotTemplat"},
        {"type in a template", "Resources/PlantSlot.json", R"("type": "PlantWaterDepot")",
         R"("type": "PlantWaterDepo")", "PlantWaterDepo"},
        {"reference in a template", "Resources/PlantSlot.json", R"("drynessIndicator": {"ref": )",
         R"("drynessIndicator": {"ref": 9999)", "drynessIndicator"},
        {"clip of the gardener's animator", "Resources/GardenerAnimator.json", R"("clip": "Walk")", R"("clip": "Wlak")",
         "states[1].clip: no clip named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir assets;
        std::filesystem::copy(POMVALE_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
        std::string text = assets.ReadFile(c.file);
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        assets.WriteFile(c.file, text);

        LogCapture log;
        TestSupport::EngineFixtureOptions options = AppTests::GameSceneOptions();
        options.assetsDir = assets.Path();
        EngineFixture engine(std::move(options));
        EXPECT_FALSE(engine.runtime().scenes().LoadSceneNow(1));
        const std::vector<std::string> errors = log.Errors();
        ASSERT_FALSE(errors.empty());
        const std::string all = testing::PrintToString(errors);
        EXPECT_NE(all.find(c.file), std::string::npos) << all;
        EXPECT_NE(all.find(c.place), std::string::npos) << all;
        EXPECT_EQ(Engine::GameObject::Find("Root"), nullptr) << "a refused scene leaves nothing behind";
    }
}

}  // namespace
