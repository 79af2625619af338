/*
 * Tells which registered types carry the component or buffer element mark, and registers each mark
 * on demand. A mark is an entry in a type's interfaces list, so the queries scan that list and
 * keep no table of their own.
 */
#include "engine/entities/EntityTypes.h"

#include <typeinfo>

#include "engine/reflect/Registration.h"

namespace Engine {
namespace {

// Matches on the C++ type, not on a descriptor's address, so callers need no registry and an empty
// interfaces list simply gives false.
bool HasMark(const TypeInfo& type, const std::type_info& mark) {
    for (const TypeInfo* implemented : type.interfaces) {
        if (implemented->cppType == std::type_index(mark)) return true;
    }
    return false;
}

template <class Mark>
std::vector<const TypeInfo*> MarkedTypes(const TypeRegistry& registry) {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* type : registry.Types()) {
        // The kind test applies only here: IsComponentType and IsBufferElementType look at the
        // mark alone.
        if (type->kind == TypeKind::Struct && HasMark(*type, typeid(Mark))) result.push_back(type);
    }
    return result;
}

}  // namespace

namespace detail {

// Looks before registering, so a second component type shares the mark the first one created.
const TypeInfo& ComponentMark(TypeRegistry& registry) {
    if (const TypeInfo* found = registry.Find<ComponentTypeMark>()) return *found;
    return registry.Interface<ComponentTypeMark>("Engine.ComponentTypeMark");
}

const TypeInfo& BufferElementMark(TypeRegistry& registry) {
    if (const TypeInfo* found = registry.Find<BufferElementTypeMark>()) return *found;
    return registry.Interface<BufferElementTypeMark>("Engine.BufferElementTypeMark");
}

}  // namespace detail

bool IsComponentType(const TypeInfo& type) { return HasMark(type, typeid(ComponentTypeMark)); }

bool IsBufferElementType(const TypeInfo& type) { return HasMark(type, typeid(BufferElementTypeMark)); }

std::vector<const TypeInfo*> ComponentTypes(const TypeRegistry& registry) {
    return MarkedTypes<ComponentTypeMark>(registry);
}

std::vector<const TypeInfo*> BufferElementTypes(const TypeRegistry& registry) {
    return MarkedTypes<BufferElementTypeMark>(registry);
}

}  // namespace Engine
