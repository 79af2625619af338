#pragma once

// The game's small scene components: the scene-start loader, the game manager bindings, the UI
// camera mark, the large tap area of the play button and a rotator.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "foundation/ComponentHasInstance.h"

namespace Pomvale {

// Loads the game scene (build index 1) the moment it is created.
class Loader final : public Engine::Component {
public:
    void Awake() override;
};

// Scene controls may bind to it; no code calls it.
class GameManager final : public HalvernTools::ComponentHasInstance<GameManager> {
public:
    void OnPlay() {}
    // DoWin / DoLose of the root's levels controller; nothing without one.
    void DoWin();
    void DoLose();
};

// Marks the object that carries the UI camera (the coin target turns the money icon's position into
// screen space with it).
class UICamera final : public HalvernTools::ComponentHasInstance<UICamera> {};

// A large tap area that presses the play button: every pointer-down on this component's own area
// is handed to the play button's object as its own pointer-down, with the same event data. The
// button's own graphic stops taking ray casts when this component is created.
class PointerDownTransfer final : public Engine::Component, public Engine::IPointerDownHandler {
public:
    Engine::Handle<Engine::Button> playButton;

    void Awake() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
};

// Turns target every frame by rotation (degrees per second about x, y, z) times the frame's delta.
class TransformRotator final : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> target;
    Engine::Vector3 rotation;

    void Update() override;
};

}  // namespace Pomvale
