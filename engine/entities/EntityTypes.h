#pragma once

// Registration of the store's record types. A struct registered through these helpers is marked
// as an entity component or as a buffer element type (an interface entry on its TypeInfo), which
// is how the save schema tells the kinds apart; the store itself accepts any registered record.
//
//   Engine::RegisterComponentType<Id>(registry, "HalvernTools.ECSGame.Id").Field(HT_MEMBER(Id, id));
//   Engine::RegisterBufferElementType<StringChar>(registry, "HalvernTools.ECSGame.StringChar")
//       .Field(HT_MEMBER(StringChar, charInt));
//
// The helpers return the builders of engine/reflect/Registration.h, which the registration lists
// that call them include; the queries below need only the registry.

#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"

namespace Engine {

// The two marks, registered as interfaces on first use.
struct ComponentTypeMark {};
struct BufferElementTypeMark {};

namespace detail {
const TypeInfo& ComponentMark(TypeRegistry& registry);
const TypeInfo& BufferElementMark(TypeRegistry& registry);
}  // namespace detail

template <class T>
TypeRegistry::StructBuilder<T> RegisterComponentType(TypeRegistry& registry, std::string shortName,
                                                     std::string fullName) {
    const TypeInfo& mark = detail::ComponentMark(registry);
    auto builder = registry.Struct<T>(std::move(shortName), std::move(fullName));
    builder.Info().interfaces.push_back(&mark);
    return builder;
}

template <class T>
TypeRegistry::StructBuilder<T> RegisterBufferElementType(TypeRegistry& registry, std::string shortName,
                                                         std::string fullName) {
    const TypeInfo& mark = detail::BufferElementMark(registry);
    auto builder = registry.Struct<T>(std::move(shortName), std::move(fullName));
    builder.Info().interfaces.push_back(&mark);
    return builder;
}

// The same two, given the full name alone (its last part is the short name).
template <class T>
TypeRegistry::StructBuilder<T> RegisterComponentType(TypeRegistry& registry, std::string fullName) {
    std::string shortName = ShortNameOf(fullName);
    return RegisterComponentType<T>(registry, std::move(shortName), std::move(fullName));
}

template <class T>
TypeRegistry::StructBuilder<T> RegisterBufferElementType(TypeRegistry& registry, std::string fullName) {
    std::string shortName = ShortNameOf(fullName);
    return RegisterBufferElementType<T>(registry, std::move(shortName), std::move(fullName));
}

[[nodiscard]] bool IsComponentType(const TypeInfo& type);
[[nodiscard]] bool IsBufferElementType(const TypeInfo& type);
// The marked types of a registry, in registration order.
[[nodiscard]] std::vector<const TypeInfo*> ComponentTypes(const TypeRegistry& registry);
[[nodiscard]] std::vector<const TypeInfo*> BufferElementTypes(const TypeRegistry& registry);

}  // namespace Engine
