#pragma once

// A resource unit: the small scene object a depot fires during a transfer (a water drop, a fruit, a
// coin). It flies to its target depot and tells the firing depot when it has landed. BaseResource
// is the kit's implementation; the registry's pools make and reuse the units.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "kit/resources/ResourceType.h"

namespace HcUtils {

class IDepot;

class IResource {
public:
    virtual ~IResource() = default;

    [[nodiscard]] virtual ResourceType Type() const = 0;
    [[nodiscard]] virtual Engine::Transform& Transform() = 0;
    // Raised by Dispose, with the unit.
    Engine::Event<IResource&> Disposed;
    // Flies to target and runs onCompleted(unit) once it has landed.
    virtual void Jump(IDepot& target, std::function<void(IResource&)> onCompleted) = 0;
    virtual void Dispose() = 0;
    virtual void Init() = 0;
    // The depot the unit is meant for; nullptr when none is set or it is destroyed.
    [[nodiscard]] virtual IDepot* Depot() const = 0;
    [[nodiscard]] virtual float JumpDuration() const = 0;   // seconds
    [[nodiscard]] virtual float JumpHeight() const = 0;
    virtual void SetDepot(IDepot* depot) = 0;
    virtual void EnablePhysics(bool enabled) = 0;
};

}  // namespace HcUtils
