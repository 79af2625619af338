#pragma once

// Shows one object of a list, picked when created: index (a random one when it is negative) taken
// modulo the number of objects; every other object is switched off. Without objects it does nothing.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace HcUtils {

class ObjectSelector final : public Engine::Component {
public:
    int index = -1;   // below 0: random; after creation, the object shown
    std::vector<Engine::Handle<Engine::GameObject>> objects;

    void Awake() override;
};

}  // namespace HcUtils
