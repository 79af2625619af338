#pragma once

// Base of data assets that are not scene components (settings assets). The resource service owns
// loaded ones for the whole run; code may also create them itself.

#include "engine/core/Object.h"

namespace Engine {

class ScriptableObject : public Object {
public:
    ScriptableObject() = default;
};

}  // namespace Engine
