#pragma once

// The names and kinds of registered types and of the values they hold, as the toolkit writes
// them ("Int32" / "System.Int32", "Outer.Inner"). Main thread, as the registry is filled once at
// start-up.

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/reflect/TypeInfo.h"

namespace HalvernTools::ReflectionUtils {

using Engine::TypeInfo;

[[nodiscard]] std::string GetName(const TypeInfo& type, bool fullName);
// The full name with the nested-type separator "+" written as ".".
[[nodiscard]] std::string FullNameInCode(const TypeInfo& type);
// The name of a value's type, for the developer tools and the save file's schema alike: "Int32" /
// "System.Int32", "List`1" / "System.Collections.Generic.List`1[System.Int32]", a registered type's
// name, a nullable value by its element's. Without typeArguments (the schema's form) a list is
// "System.Collections.Generic.List`1" and a nullable value, which only its element names,
// "System.Object". A type left unregistered is "Enum", "ValueType" or "Object" (with "System." in
// a full name).
[[nodiscard]] std::string ValueTypeName(const Engine::ValueType& type, bool fullName, bool typeArguments = true);
// A primitive number, bool or character (this registry has no decimal type).
[[nodiscard]] bool IsPrimitiveOrDecimal(const Engine::ValueType& type);
// A user structure: a registered value type that is not an enumeration.
[[nodiscard]] bool IsStruct(const TypeInfo& type);
// The value of a name of the enumeration, or of a decimal number that is one of its values.
[[nodiscard]] std::optional<std::int64_t> TryParseEnum(const std::string& text, const TypeInfo& enumType);
// The registered short name of a C++ class, the system name of a built-in kind without
// "System." ("Int32"), else the readable C++ name without namespaces.
[[nodiscard]] std::string ShortNameOf(const std::type_info& type);
// Not empty; first a letter or "_", then letters, digits or "_"; letters and digits of any script.
[[nodiscard]] bool CanBeIdentifier(const std::string& text);

}  // namespace HalvernTools::ReflectionUtils
