#pragma once

// The list of active pointers, rebuilt every frame: every finger the engine reports (a finger in
// its ending frame still counts), or, when no finger touches, the mouse (id -1) while its primary
// button is held. When any tracked pointer is no longer reported, the whole list is dropped: the
// pointers still down come back in the next frame as new touches with new start points, and
// onInputDown is raised for each pointer added. A pointer that goes down starts where it went
// down, also when it moved on within that frame. A persistent singleton, made on first use.

#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "foundation/ComponentSingleton.h"
#include "services/input/Touch.h"

namespace HalvernTools {

class TouchesManager final : public ComponentSingleton<TouchesManager> {
public:
    Engine::Handle<Engine::Camera> worldCamera;   // the main camera when unset at start
    Engine::Event<> onInputDown;
    // In order of addition. Shared, so a caller holding a touch keeps a valid (stale) one.
    std::vector<std::shared_ptr<Touch>> touches;
    bool inputEnabled = true;

    // The first tracked touch with that id, or nullptr.
    [[nodiscard]] Touch* GetTouch(int touchId) const;

    void Start() override;
    void Update() override;

private:
    // The pointer of that id is at `at` this frame: its touch moves there, or a new one is made
    // (raising onInputDown), starting at downAt when it went down in this frame.
    void Track(int touchId, Engine::Vector2 at, bool wentDown, Engine::Vector2 downAt);
};

}  // namespace HalvernTools
