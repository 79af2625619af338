#pragma once

// The player character as the game's scene has it, built in code around the game fixture: the
// character object (tagged GardenTags::player, on a layer of its own outside the depot mask) with
// its character controller, its trigger, a garden mover and a well mover, the watering can, the
// basket and the view with its animator; the kit's joystick (maxDistance 100) with its link to the
// character; the camera rig looking along +z; an effects manager with a dust effect. Depots built
// here stand on the default layer, which is the depot mask. Pointer input steers as a player
// would: a finger goes down at the screen's middle and drags from there.

#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "game/depots/Well.h"
#include "game/depots/WellDepot.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/SimpleCharacterMover.h"
#include "game/player/WellMover.h"
#include "kit/depots/PlantWaterDepot.h"
#include "kit/depots/TreeDepot.h"
#include "kit/effects/EffectsManager.h"
#include "kit/input/HCJoystick.h"
#include "kit/input/JoystickCharacterController.h"
#include "kit/scene/CameraSwitch.h"
#include "tests/game/GameFixture.h"
#include "tests/game/GardenScene.h"

namespace GameTests {

// The layer of the character's own colliders (not in the depot mask).
constexpr int characterLayer = 2;

// The well as the scene has it: a GardenTags::well trigger round its opening at (0, 1, 5), the
// climbing points (middle above the opening, entrance inside the well, exit in front of it), the
// water near the bottom, a solid box tagged GardenTags::wellDepot with the well's depot (its top
// at -4.5), and the bottom point below it.
struct WellSetup {
    Engine::Handle<Pomvale::Well> well;
    Engine::Handle<Engine::SphereCollider> opening;
    Engine::Handle<Pomvale::WellDepot> water;
    Engine::Vector3 middle{0.0f, 2.0f, 5.0f};
    Engine::Vector3 entrance{0.0f, -3.0f, 5.0f};
    Engine::Vector3 exit{0.0f, 0.0f, 2.0f};
    Engine::Vector3 bottom{0.0f, -5.0f, 5.0f};
};

struct PlayerSetup {
    bool canUnlocked = false;
    bool basketUnlocked = false;
    int canAmount = 0;
    // Scene parts that must exist when the world is made (the tutorial manager), made before the
    // root at every start.
    std::function<void()> beforeRoot;
    // Scene parts made after the character at every start (a garden, a tutorial view).
    std::function<void()> afterCharacter;
};

// A setup with those unlock flags on a new game and that much water in the can.
[[nodiscard]] PlayerSetup Unlocked(bool can, bool basket, int canAmount = 0);

class PlayerScene {
public:
    explicit PlayerScene(PlayerSetup setup = {});
    // Saves, relaunches and builds the scene again from the same setup (the unlock flags only on
    // a new game), as the app's next start would.
    void Restart();

    // A fruit tree's depot (tagged GardenTags::treeDepot, open) at that place, holding fruit apples.
    HcUtils::TreeDepot& Tree(Engine::Vector3 at, int fruit, const std::string& name = "Tree");
    // A bed's water (tagged GardenTags::plantSlot, open) at that place.
    HcUtils::PlantWaterDepot& BedWater(Engine::Vector3 at, int amount, int capacity, const std::string& name = "Bed");
    WellSetup& Well();

    // Steering by pointer: a finger down at the screen's middle (one frame), moved by offset
    // pixels from there (one frame each), lifted (two frames).
    void Press();
    void Drag(Engine::Vector2 offset);
    void Release();

    void Step(int frames = 1) { game.Step(frames); }
    void StepSeconds(float seconds) { game.engine.StepSeconds(seconds, GameFixture::frame); }
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 400) {
        return game.StepUntil(condition, maxFrames);
    }
    [[nodiscard]] Engine::Vector3 Position() const { return character->transform().position(); }
    // The control the character last gave its joystick link.
    [[nodiscard]] bool HasControl() const { return link->CanControl(); }

    GameFixture game;
    Pomvale::PomvaleRoot* root = nullptr;
    Pomvale::PlayerCharacter* character = nullptr;
    Engine::CharacterController* controller = nullptr;
    Pomvale::SimpleCharacterMover* walker = nullptr;
    Pomvale::WellMover* climber = nullptr;
    Pomvale::WaterCanDepot* can = nullptr;
    Pomvale::BasketDepot* basket = nullptr;
    Pomvale::CharacterView* view = nullptr;
    Engine::Animator* animator = nullptr;
    HcUtils::HCJoystick* stick = nullptr;
    HcUtils::JoystickCharacterController* link = nullptr;
    HcUtils::CameraSwitch* cameras = nullptr;
    HcUtils::EffectsManager* effects = nullptr;
    Engine::GameObject* dust = nullptr;   // the dust effect's template

private:
    void Build();

    PlayerSetup setup;
    WellSetup well;
    bool wellMade = false;
    Engine::Vector2 finger;
};

// The player scene with the garden's parts (beds, plants, the seed store) whose beds view stands at
// bedsAt; the garden's own stand-in player trigger is taken away.
struct GardenPlayer {
    explicit GardenPlayer(PlayerSetup setup = {}, Engine::Vector3 bedsAt = {20.0f, 0.0f, 0.0f});

    // Plants a seed into the newest bed, as a purchase does, and returns that bed.
    Pomvale::PlantSlot& Plant();
    // The trigger of a bed's dig target.
    [[nodiscard]] Engine::Collider& DigTarget(std::size_t bed) const;

    Garden garden;   // made before the scene, filled while the scene is built
    PlayerScene scene;
};

}  // namespace GameTests
