/*
 * Builds a complete playable scene in code, so that tests can drive a player character with a
 * simulated finger. Build makes the root, camera, effects, joystick, character and the link
 * between the last two, then runs one step; the constructor and Restart both go through it. Trees,
 * bed water stores and the well are added on request afterwards. Press, Drag and Release feed
 * finger 0 to the engine and step the game, sharing the last finger position. GardenPlayer puts a
 * garden into the same scene through the setup's hook that runs before that first step.
 */
#include "tests/game/player/PlayerScene.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "game/GameSettings.h"
#include "game/GardenTags.h"
#include "game/player/PlayerCharacterController.h"
#include "services/input/TouchesManager.h"

namespace GameTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using HcUtils::ResourceType;

GameObject& NewChild(const std::string& name, GameObject& parent) {
    return GameObject::Create(name, &parent.transform());
}

Engine::Vector2 ScreenMiddle() {
    return {static_cast<float>(Engine::Screen::width()) / 2.0f, static_cast<float>(Engine::Screen::height()) / 2.0f};
}

}  // namespace

PlayerSetup Unlocked(bool can, bool basket, int canAmount) {
    PlayerSetup setup;
    setup.canUnlocked = can;
    setup.basketUnlocked = basket;
    setup.canAmount = canAmount;
    return setup;
}

// The setup is stored, not just used here, because Restart builds again from the same values and
// hooks.
PlayerScene::PlayerScene(PlayerSetup sceneSetup) : setup(std::move(sceneSetup)) { Build(); }

// Build assigns the scene's pointers anew, so take character, can, basket and the like from the
// members again after this call. Clearing wellMade lets the next Well() make a well in the new
// scene; otherwise it would hand back the previous one.
void PlayerScene::Restart() {
    game.Restart();
    wellMade = false;
    Build();
}

void PlayerScene::Build() {
    game.MakeScene();
    // Runs after the scene is made but before the root, for state that must be in place when the
    // root is created.
    if (setup.beforeRoot) setup.beforeRoot();
    root = &game.MakeRoot();
    // The setup unlocks the can and basket on a first launch only. When the root reports a later
    // launch, the setup's flags change nothing.
    if (root->firstLaunch()) {
        if (setup.canUnlocked) root->character->UnlockCan();
        if (setup.basketUnlocked) root->character->UnlockBasket();
    }
    // Made first, so that the joystick reads the pointers of the frame it runs in.
    static_cast<void>(HalvernTools::TouchesManager::instance());
    GameSettings::instance().depotMask = 1;

    GameObject& rig = GameObject::Create("CameraRig");
    rig.transform().SetPosition({0.0f, 2.0f, -10.0f});
    rig.AddComponent<Engine::Camera>();
    cameras = &rig.AddComponent<HcUtils::CameraSwitch>();

    GameObject& effectsObject = GameObject::Create("Effects");
    effects = &effectsObject.AddComponent<HcUtils::EffectsManager>();
    dust = &GameObject::Create("Dust");
    dust->SetActive(false);
    effects->dustEffect.effectTemplate = dust;
    effects->dustEffect.parent = &effectsObject.transform();

    GameObject& stickObject = GameObject::Create("Joystick");
    stick = &stickObject.AddComponent<HcUtils::HCJoystick>();
    stick->maxDistance = 100.0f;

    GameObject& object = GameObject::Create("Character");
    // Stays inactive until the can, basket and view are assigned below, so the character is not
    // active while half wired.
    object.SetActive(false);
    object.SetTag(Pomvale::GardenTags::player);
    object.SetLayer(characterLayer);
    controller = &object.AddComponent<Engine::CharacterController>();
    controller->center = {0.0f, 1.0f, 0.0f};
    auto& trigger = object.AddComponent<Engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.center = {0.0f, 1.0f, 0.0f};
    walker = &object.AddComponent<Pomvale::SimpleCharacterMover>();
    climber = &object.AddComponent<Pomvale::WellMover>();
    GameObject& canObject = NewChild("Can", object);
    can = &canObject.AddComponent<Pomvale::WaterCanDepot>();
    can->type = ResourceType::Water;
    // Written straight into the field with no limit applied here, so canAmount should fit the
    // capacity of 30 set on the next line.
    can->_amount = setup.canAmount;
    can->_capacity = 30;
    GameObject& basketObject = NewChild("Basket", object);
    basket = &basketObject.AddComponent<Pomvale::BasketDepot>();
    basket->originTr = &NewChild("Origin", basketObject).transform();
    basket->_amount = 0;
    basket->_capacity = 30;
    GameObject& viewObject = NewChild("View", object);
    view = &viewObject.AddComponent<Pomvale::CharacterView>();
    animator = &viewObject.AddComponent<Engine::Animator>();
    view->animator = animator;
    character = &object.AddComponent<Pomvale::PlayerCharacter>();
    character->canDepot = can;
    character->basketDepot = basket;
    character->view = view;
    object.SetActive(true);

    GameObject& linkObject = GameObject::Create("JoystickLink");
    linkObject.SetActive(false);
    link = &linkObject.AddComponent<HcUtils::JoystickCharacterController>();
    link->target = character;
    linkObject.SetActive(true);
    // The character and its link are already active here, and no frame has run yet, so objects
    // made by the hook take part in the first step.
    if (setup.afterCharacter) setup.afterCharacter();
    game.Step();   // start steps: the character shows its can and basket, gives control, scans
}

// The depot starts empty and fruit goes in through Add once the object is active, so the count
// comes from the depot's own handling rather than from a preset field. Zero fruit leaves it empty.
HcUtils::TreeDepot& PlayerScene::Tree(Vector3 at, int fruit, const std::string& name) {
    GameObject& object = GameObject::Create(name);
    object.SetActive(false);
    object.SetTag(Pomvale::GardenTags::treeDepot);
    object.transform().SetPosition(at);
    auto& depot = object.AddComponent<HcUtils::TreeDepot>();
    depot.resourceType = ResourceType::Apple;
    depot._amount = 0;
    depot._capacity = 15;
    GameObject& points = NewChild("Points", object);
    // The points stand one above another at local heights 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        NewChild("Point" + std::to_string(i), points)
            .transform()
            .SetLocalPosition({0.0f, 1.0f + static_cast<float>(i), 0.0f});
    depot.positionsTransform = &points.transform();
    auto& collider = object.AddComponent<Engine::SphereCollider>();
    collider.isTrigger = true;
    collider.radius = 0.3f;
    depot.collider = &collider;
    object.SetActive(true);
    for (int i = 0; i < fruit; ++i) depot.Add(ResourceType::Apple);
    return depot;
}

// Unlike Tree, the starting amount is set directly in the field before activation, without going
// through the depot's adding. Water is aimed at the bed object's own transform.
HcUtils::PlantWaterDepot& PlayerScene::BedWater(Vector3 at, int amount, int capacity, const std::string& name) {
    GameObject& object = GameObject::Create(name);
    object.SetActive(false);
    object.SetTag(Pomvale::GardenTags::plantSlot);
    object.transform().SetPosition(at);
    auto& depot = object.AddComponent<HcUtils::PlantWaterDepot>();
    depot.type = ResourceType::Water;
    depot._amount = amount;
    depot._capacity = capacity;
    depot.waterTarget = &object.transform();
    auto& collider = object.AddComponent<Engine::SphereCollider>();
    collider.isTrigger = true;
    collider.radius = 0.3f;
    object.SetActive(true);
    return depot;
}

// Makes the well on the first call and returns the same one until Restart, so tests may call it
// repeatedly.
WellSetup& PlayerScene::Well() {
    if (wellMade) return well;
    wellMade = true;
    GameObject& object = GameObject::Create("Well");
    object.SetActive(false);
    object.SetTag(Pomvale::GardenTags::well);
    object.SetLayer(characterLayer);
    object.transform().SetPosition({0.0f, 1.0f, 5.0f});
    well.opening = &object.AddComponent<Engine::SphereCollider>();
    well.opening->isTrigger = true;
    well.opening->radius = 1.0f;
    well.well = &object.AddComponent<Pomvale::Well>();
    // Markers are children of the well but are placed with SetPosition, so the WellSetup points
    // are world positions, not offsets from the well at (0, 1, 5). The well must be positioned
    // before they are made, as moving it later would carry them along.
    const auto point = [&object](const char* name, Vector3 at) {
        GameObject& marker = GameObject::Create(name, &object.transform());
        marker.transform().SetPosition(at);
        return Engine::Handle<Engine::Transform>(&marker.transform());
    };
    well.well->middleTransform = point("Middle", well.middle);
    well.well->entranceTransform = point("Entrance", well.entrance);
    well.well->exitTransform = point("Exit", well.exit);
    well.well->bottomTransform = point("Bottom", well.bottom);
    well.well->entranceTransform->SetRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    object.SetActive(true);

    GameObject& waterObject = GameObject::Create("WellWater");
    waterObject.SetActive(false);
    waterObject.SetTag(Pomvale::GardenTags::wellDepot);
    waterObject.SetLayer(characterLayer);
    waterObject.transform().SetPosition({0.0f, -5.0f, 5.0f});
    waterObject.AddComponent<Engine::BoxCollider>().size = {2.0f, 1.0f, 2.0f};
    well.water = &waterObject.AddComponent<Pomvale::WellDepot>();
    well.water->type = ResourceType::Water;
    well.water->_amount = 0;
    well.water->_capacity = 100000;
    waterObject.SetActive(true);
    return well;
}

void PlayerScene::Press() {
    finger = ScreenMiddle();
    game.engine.FingerDown(0, finger.x, finger.y);
    game.Step();
}

// The offset counts from the screen middle, not from the last position: two drags by (50, 0) leave
// the finger 50 right of the middle, not 100. Call Press first so that the finger is down.
void PlayerScene::Drag(Engine::Vector2 offset) {
    finger = ScreenMiddle() + offset;
    game.engine.FingerMove(0, finger.x, finger.y);
    game.Step();
}

// Lifts the finger where Press or Drag last left it, then runs two frames.
void PlayerScene::Release() {
    game.engine.FingerUp(0, finger.x, finger.y);
    game.Step(2);
}

namespace {

// The caller's own hook is copied before being replaced, and runs last, when the beds are already
// moved. The garden is captured by reference and filled while PlayerScene is being constructed, so
// it must already exist then and outlive the scene, since Restart fills it again.
PlayerSetup WithGarden(PlayerSetup setup, Garden& garden, Vector3 bedsAt) {
    std::function<void()> more = setup.afterCharacter;
    setup.afterCharacter = [&garden, bedsAt, more] {
        garden = MakeGarden();
        garden.beds->transform().SetPosition(bedsAt);
        // MakeGarden brings its own player. It is removed at once, before the first step, leaving
        // the scene's character as the player.
        Engine::Runtime::Current().DestroyImmediate(&garden.player->gameObject());
        if (more) more();
    };
    return setup;
}

}  // namespace

GardenPlayer::GardenPlayer(PlayerSetup setup, Vector3 bedsAt) : scene(WithGarden(std::move(setup), garden, bedsAt)) {}

// The last slot is read before planting, so the result is the bed that was last at that moment,
// even if planting changes which one is last. A slot must exist, as the pointer is dereferenced
// unchecked.
Pomvale::PlantSlot& GardenPlayer::Plant() {
    Pomvale::PlantSlot& bed = *garden.beds->GetLastSlot();
    garden.beds->PlantSeed(Pomvale::InventoryItemType::AppleSeed);
    scene.Step();
    return bed;
}

Engine::Collider& GardenPlayer::DigTarget(std::size_t bed) const {
    Engine::Collider* touch = garden.Bed(bed).digTarget->GetComponent<Engine::Collider>();
    // Throwing here gives a test a clear message instead of a null reference.
    if (touch == nullptr) throw std::runtime_error("the bed's dig target has no trigger");
    return *touch;
}

}  // namespace GameTests
