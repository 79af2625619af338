/*
 * Formats an entity as text, with one fixed name for null entities.
 */
#include "engine/entities/Entity.h"

namespace Engine {

std::string ToString(Entity entity) {
    if (entity.IsNull()) return "Entity.Null";
    return "Entity(" + std::to_string(entity.index) + ":" + std::to_string(entity.version) + ")";
}

}  // namespace Engine
