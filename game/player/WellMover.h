#pragma once

// The well mover: climbs the character straight up or down inside the well, at the steering
// direction's height times PlayerConfig.ClimbSpeed (pushing down climbs down). While it climbs in
// a well, it never takes the character above that well's middle point nor below its bottom point
// (a well without a bottom point bounds the climb only from above); a character already beyond a
// bound is not pulled back, it only stops going further.
//
// It also runs the character's well visit: climbing in and out takes control away until the last
// move is done and ends in the well's or the garden's area; a well without the points of a climb is
// logged and nobody climbs. Inside, the well's water the character runs into fills its can.

#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/Tween.h"
#include "game/depots/Well.h"
#include "game/player/CharacterMover.h"

namespace Pomvale {

class PlayerCharacter;

class WellMover final : public CharacterMover {
public:
    Engine::Handle<Engine::CharacterController> characterController;   // looked up when created
    Engine::Vector3 _direction;
    Engine::Handle<Pomvale::Well> well;   // the well it climbs in, set as the character climbs in; none: unbounded

    [[nodiscard]] Pomvale::Area Area() const override { return Pomvale::Area::Well; }

    // The base step; the controller looked up.
    void Awake() override;
    // The base Move; _direction = direction; _speed = direction.y x ClimbSpeed, but no climb up
    // while the drag that walked him into the well is still held up: he climbs up once that drag
    // has ended or turned down.
    void Move(Engine::Vector3 direction) override;
    // The base Stop; a drag held up since the garden has ended.
    void Stop() override;
    // While moving: up x _speed x frame delta, held within the well's bounds; otherwise _speed = 0
    // and, unless a climb is on its way, the controller moves by nothing, so that what rose into
    // him (the well's water) lifts him.
    void Update() override;

    // The climbing choreographies of the character this mover climbs for: into the well (1 s,
    // then "Enter Well" in the log), which makes it the well this mover keeps the climb in, and
    // out of it (1 s). Only from the garden into the well and from the well out of it, one climb at
    // a time: asked while a climb is on its way or from the other area, it does nothing.
    void ClimbIn(PlayerCharacter& character, Pomvale::Well& shaft);
    void ClimbOut(PlayerCharacter& character, Pomvale::Well& shaft);
    // A climb in or out is on its way.
    [[nodiscard]] bool Climbing() const noexcept;
    // A climb on its way stops where it is, and nothing more of it runs.
    void CancelClimb();
    // The character's can asked to fill from the well's water it ran into (an object tagged
    // "WellDepot"); while a transfer from the well runs, the ask is refused.
    static void FillCan(PlayerCharacter& character, Engine::GameObject& water);

private:
    // The height change rise cut short at the well's bounds.
    [[nodiscard]] float WithinBounds(float rise) const;
    // Moves the character to first in firstSeconds, then to second in secondSeconds (where it is
    // when second is gone), then calls done.
    void MoveThrough(PlayerCharacter& character, Engine::Transform& first, float firstSeconds,
                     Engine::Handle<Engine::Transform> second, float secondSeconds,
                     void (WellMover::*done)(PlayerCharacter&));
    void Entered(PlayerCharacter& character);
    void Left(PlayerCharacter& character);

    bool upHeldSinceTheGarden = false;   // the drag held up when he came into the well goes on
    Engine::TweenHandle climbStep;   // the running step of a climb
    Engine::TweenHandle climbTurn;   // the turn into the well
};

}  // namespace Pomvale
