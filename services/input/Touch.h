#pragma once

// One tracked pointer: a finger by the engine's finger id, or the mouse as id -1.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace HalvernTools {

class Touch final {
public:
    Touch(int touchId, Engine::Vector2 screenPoint, Engine::Vector3 worldPoint) noexcept
        : id(touchId), startWorldCoo(worldPoint), startScreenCoo(screenPoint), currScreenCoo(screenPoint) {}

    int id;
    Engine::Vector3 startWorldCoo;    // where it went down, in the world (depth 0 from the world camera)
    Engine::Vector2 startScreenCoo;   // where it went down, screen pixels
    Engine::Vector2 deltaScreenCoo;   // movement since the previous frame; zero in its first frame
    Engine::Vector2 currScreenCoo;    // where it is now
    bool exists = false;              // seen in this frame's update
    bool began = false;               // it went down in this frame (not only made again)

    void ChangeCurrScreenCoo(Engine::Vector2 point) noexcept {
        deltaScreenCoo = point - currScreenCoo;
        currScreenCoo = point;
    }
};

}  // namespace HalvernTools
