/*
 * Allocates the object's handle-table slot on construction, releases it on destruction, and maps
 * null to an empty id.
 */
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace Engine {
namespace detail {

ObjectId ObjectIdOf(const Object* object) noexcept { return object != nullptr ? object->Id() : ObjectId{}; }

}  // namespace detail

Object::Object() : id(detail::ObjectTable::Allocate(this)) {}

Object::~Object() { detail::ObjectTable::Release(id); }

}  // namespace Engine
