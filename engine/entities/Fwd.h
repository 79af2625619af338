#pragma once

// Forward declarations of the entity store's types.

namespace Engine {

struct Entity;
class EntityStore;
template <class T>
class EntityBuffer;
class BoxedValue;
class EntitySystem;
class World;

}  // namespace Engine
