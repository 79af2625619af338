#pragma once

// Base of every engine object: game objects, components and settings assets. It owns the
// object's slot in the handle table (see Handle.h) for its whole life.

#include <string>

#include "engine/base/Handle.h"
#include "engine/reflect/Reflectable.h"

namespace Engine {

class Object : public Reflectable {
public:
    Object();
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId Id() const noexcept { return id; }
    [[nodiscard]] virtual const std::string& name() const { return objectName; }
    virtual void SetName(std::string value) { objectName = std::move(value); }

    // True from Destroy until the object is gone at the end of the frame.
    [[nodiscard]] bool IsDestroyPending() const noexcept { return destroyPending; }

    // The engine's liveness test: false for null and for destroyed objects.
    [[nodiscard]] static bool IsAlive(const Object* object) noexcept {
        return object != nullptr && detail::ObjectTable::Lookup(object->id) == object;
    }

protected:
    friend class ObjectStore;
    bool destroyPending = false;

private:
    ObjectId id;
    std::string objectName;
};

}  // namespace Engine
