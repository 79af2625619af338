/*
 * Lets a header name reflection types through pointers and references without their definitions;
 * the enumerations, declared with the default int underlying type, can even be held by value.
 */
#pragma once

// Forward declarations of the reflection facility's types.

namespace Engine {

class Attribute;
class Reflectable;
class TypeInfo;
class TypeRegistry;
struct CustomOps;
struct EnumValue;
struct FieldInfo;
struct ListOps;
struct MemberFlags;
struct MethodInfo;
struct NullableOps;
struct ParameterInfo;
struct PointerOps;
struct PropertyInfo;
struct RefOps;
struct TypeGroup;
struct ValueKindTraits;
struct ValueType;
template <class T>
struct ValueTraits;
enum class TypeKind;
enum class ValueKind;
enum class Visibility;

}  // namespace Engine
