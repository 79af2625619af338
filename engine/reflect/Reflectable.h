#pragma once

// Root of every class the type registry can create and inspect at run time: engine objects
// (game objects, components, settings assets) and the framework's controllers. Value types
// (entity components, serialisable records) are registered too, but are plain structs.

#include "engine/reflect/Fwd.h"

namespace Engine {

class Reflectable {
public:
    virtual ~Reflectable() = default;
    // The registered type of this object's run-time class; nullptr when that class was never registered.
    [[nodiscard]] const TypeInfo* GetTypeInfo() const;
};

}  // namespace Engine
