#pragma once

// Run-time descriptions of the program's own types, filled by hand at start-up in one explicit
// list (TypeRegistry). They replace the reflection a managed runtime would give: names, base
// chain, factory, ordered fields with accessors, enumeration tables, static operations by name,
// and update-after/update-before declarations.
//
// A field accessor maps a pointer to the declaring type's object (a Reflectable subobject for
// classes, the raw struct for value types) to the address of the field. Values are described by
// a ValueType: a primitive, an enumeration, a registered struct, a list of values, a reference to
// an engine object, or a custom kind with its own JSON conversion.
//
// Besides fields a class may record static fields, properties (getter and setter callbacks over
// values held in std::any), methods (invoked with a list of std::any arguments) and tags: objects
// of classes derived from Attribute, found by their class. Every type belongs to one registration
// group, the registry's code modules.

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Fwd.h"
#include "engine/reflect/Fwd.h"

namespace Engine {

enum class TypeKind { Class, Struct, Enum, Interface };

enum class ValueKind {
    Bool,
    Byte,
    SByte,
    Char,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    String,
    Enum,         // stored as its underlying integer (int32 unless said otherwise); enumType names it
    Struct,       // a registered value type, structType
    List,         // std::vector of element
    ObjectRef,    // Handle<T> to an engine object (game object or component) of refType
    Pointer,      // T* to a Reflectable of refType that is not an engine object (a controller); never serialised
    Custom,       // anything else, with its own JSON conversion (sprites, templates, curves)
    Nullable,  // std::shared_ptr<E> owning an element value that may be absent (a list or record that may be null)
};

// Nullable is the last kind; a new kind gets its row in valueKindTraits below.
inline constexpr std::size_t valueKindCount = static_cast<std::size_t>(ValueKind::Nullable) + 1;

// What the code that reads, writes, stores and names values needs to know of a kind, written once.
struct ValueKindTraits {
    ValueKind kind = ValueKind::Int32;
    const char* systemName = nullptr;  // the name of a primitive or a string in the managed runtime ("Int32")
    int bytes = 0;  // a primitive: bytes of its value
    bool primitive = false;  // a boolean, character or number
    bool whole = false;  // a character or integer, read and written as a whole number
    bool isSigned = false;  // a primitive: whether it holds negative values
    bool fixedWidth = false;  // its bytes are the whole value, so an entity store can hold it
};

inline constexpr std::array<ValueKindTraits, valueKindCount> valueKindTraits = {{
    {ValueKind::Bool, "Boolean", 1, true, false, false, true},
    {ValueKind::Byte, "Byte", 1, true, true, false, true},
    {ValueKind::SByte, "SByte", 1, true, true, true, true},
    {ValueKind::Char, "Char", 2, true, true, false, true},
    {ValueKind::Int16, "Int16", 2, true, true, true, true},
    {ValueKind::UInt16, "UInt16", 2, true, true, false, true},
    {ValueKind::Int32, "Int32", 4, true, true, true, true},
    {ValueKind::UInt32, "UInt32", 4, true, true, false, true},
    {ValueKind::Int64, "Int64", 8, true, true, true, true},
    {ValueKind::UInt64, "UInt64", 8, true, true, false, true},
    {ValueKind::Single, "Single", 4, true, false, true, true},
    {ValueKind::Double, "Double", 8, true, false, true, true},
    {ValueKind::String, "String", 0, false, false, false, false},
    {ValueKind::Enum, nullptr, 0, false, false, false, true},
    {ValueKind::Struct, nullptr, 0, false, false, false, false},
    {ValueKind::List, nullptr, 0, false, false, false, false},
    {ValueKind::ObjectRef, nullptr, 0, false, false, false, false},
    {ValueKind::Pointer, nullptr, 0, false, false, false, false},
    {ValueKind::Custom, nullptr, 0, false, false, false, false},
    {ValueKind::Nullable, nullptr, 0, false, false, false, false},
}};

// Every row stands at its own kind's index, so that a kind missing from the table or a row out of
// place does not compile.
constexpr bool ValueKindTableInOrder() {
    for (std::size_t i = 0; i < valueKindTraits.size(); ++i) {
        if (static_cast<std::size_t>(valueKindTraits[i].kind) != i) return false;
    }
    return true;
}
static_assert(ValueKindTableInOrder(), "valueKindTraits needs one row per ValueKind, in the enumeration's order");

[[nodiscard]] constexpr const ValueKindTraits& TraitsOf(ValueKind kind) noexcept {
    return valueKindTraits[static_cast<std::size_t>(kind)];
}
[[nodiscard]] constexpr bool IsPrimitiveKind(ValueKind kind) noexcept { return TraitsOf(kind).primitive; }
[[nodiscard]] constexpr bool IsWholeNumberKind(ValueKind kind) noexcept { return TraitsOf(kind).whole; }
[[nodiscard]] constexpr bool IsFixedWidthKind(ValueKind kind) noexcept { return TraitsOf(kind).fixedWidth; }

// Type-erased operations on a std::vector<E>.
struct ListOps {
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*element)(void* list, std::size_t index) = nullptr;
};

// Type-erased operations on a Handle<T>.
struct RefOps {
    Object* (*get)(const void* handle) = nullptr;
    // Returns false when the object is not of the handle's type (the handle is then cleared).
    bool (*set)(void* handle, Object* target) = nullptr;
    // Whether set would take the object; nullptr is always taken.
    bool (*accepts)(const Object* target) = nullptr;
};

// Type-erased operations on a T* to a Reflectable (refType).
struct PointerOps {
    Reflectable* (*get)(const void* pointer) = nullptr;
    // Returns false when the target is not a refType (the pointer is then set to null).
    bool (*set)(void* pointer, Reflectable* target) = nullptr;
};

// Type-erased operations on a std::shared_ptr<E> (Nullable).
struct NullableOps {
    void* (*get)(const void* holder) = nullptr;  // the element's address; nullptr when absent
    void* (*emplace)(void* holder) = nullptr;  // makes a default element when absent; its address
    void (*reset)(void* holder) = nullptr;  // makes it absent
};

// JSON conversion of a custom value kind.
struct CustomOps {
    std::string typeName;
    std::function<void(const void* value, nlohmann::ordered_json& out)> toJson;
    // Returns an error text, empty on success.
    std::function<std::string(void* value, const nlohmann::ordered_json& in)> fromJson;
    // Optional: the error fromJson would return for in, found without writing anything (empty when
    // it would succeed). Readers run it before they write any field, so that a value this kind
    // refuses leaves the whole object as it was.
    std::function<std::string(const nlohmann::ordered_json& in)> check;
};

struct ValueType {
    ValueKind kind = ValueKind::Int32;
    std::size_t size = 0;  // bytes of the value in memory
    std::type_index storedType = typeid(void);  // the C++ type of the value itself (std::vector<int>, Handle<T> ...)
    // A copy of the value at an address as an any of storedType; writing one back (false when the
    // any holds another type). Missing for a type that cannot be copied.
    std::any (*load)(const void* at) = nullptr;
    bool (*store)(void* at, const std::any& value) = nullptr;
    std::type_index cppType = typeid(void);  // Enum, Struct, ObjectRef: resolved by the registry
    const TypeInfo* enumType = nullptr;  // Enum
    int enumBytes = 4;  // Enum: size of the underlying integer
    bool enumSigned = true;  // Enum: whether the underlying integer is signed
    const TypeInfo* structType = nullptr;  // Struct
    const TypeInfo* refType = nullptr;  // ObjectRef: the target class (GameObject or a component)
    std::shared_ptr<const ValueType> element;  // List, Nullable
    ListOps list;  // List
    NullableOps nullable;  // Nullable
    RefOps ref;  // ObjectRef
    PointerOps pointer;  // Pointer
    std::shared_ptr<const CustomOps> custom;  // Custom
};

// Base of every tag that a type or a member can carry.
class Attribute {
public:
    virtual ~Attribute() = default;
};
using AttributeList = std::vector<std::shared_ptr<const Attribute>>;

enum class Visibility { Public, Protected, Private, Internal };

struct FieldInfo {
    std::string name;
    ValueType type;
    // Address of the field inside an object of the declaring type (see the header comment); a
    // static field ignores the owner.
    std::function<void*(void* owner)> address;
    bool serialized = true;  // false: reachable by name, but not part of the JSON form
    bool isStatic = false;
    Visibility visibility = Visibility::Public;
    AttributeList attributes;
};

// A property: a getter and a setter, either of which may be missing. Values travel as std::any
// holding the property's C++ type (type.storedType). The owner is the object's Reflectable base,
// ignored for a static property. An indexer ("Item") takes one int index as well.
struct PropertyInfo {
    std::string name;
    ValueType type;
    bool isStatic = false;
    Visibility getterVisibility = Visibility::Public;
    Visibility setterVisibility = Visibility::Public;
    std::function<std::any(const void* owner)> get;
    std::function<void(void* owner, const std::any& value)> set;
    // The address of the value inside an any of the property's type.
    void* (*valueAddress)(std::any& value) = nullptr;
    // An indexer: the C++ types of its parameters, and its callbacks with the index.
    std::vector<std::type_index> indexParameters;
    std::function<std::any(const void* owner, int index)> getAt;
    std::function<void(void* owner, int index, const std::any& value)> setAt;
    AttributeList attributes;

    [[nodiscard]] bool canRead() const noexcept { return static_cast<bool>(get) || static_cast<bool>(getAt); }
    [[nodiscard]] bool canWrite() const noexcept { return static_cast<bool>(set) || static_cast<bool>(setAt); }
};

struct ParameterInfo {
    std::string name;
    ValueType type;
};

// A method. Arguments travel as std::any values of the parameters' C++ types; the result is an
// empty any for a method without one. The target is the object's Reflectable base, ignored for a
// static method. A generic method (hasGenericParameters) is called through invokeGeneric with its
// one type argument.
struct MethodInfo {
    std::string name;
    bool isStatic = false;
    bool isVirtual = false;
    bool isAbstract = false;
    Visibility visibility = Visibility::Public;
    bool returnsValue = false;
    ValueType returnType;
    std::vector<ParameterInfo> parameters;
    bool hasGenericParameters = false;
    std::function<std::any(void* target, std::vector<std::any>& arguments)> invoke;
    std::function<std::any(const TypeInfo& typeArgument, std::vector<std::any>& arguments)> invokeGeneric;
    AttributeList attributes;
};

// How a member is declared, for the registration of properties and methods.
struct MemberFlags {
    Visibility visibility = Visibility::Public;
    Visibility setterVisibility = Visibility::Public;
    bool isVirtual = false;
    bool isAbstract = false;
};

struct EnumValue {
    std::string name;
    std::int64_t value = 0;
};

// A static operation called by name; returns the object it made or found, or nullptr.
using StaticOperation = std::function<Reflectable*()>;

// A registration group: the registry's code module. The platform's group (the engine's) holds no
// code of the program itself, so the program's type searches pass it by.
struct TypeGroup {
    std::string name;
    bool platform = false;
    std::vector<const TypeInfo*> types;  // in registration order
};

class TypeInfo {
public:
    std::string shortName;  // "Level" for a nested type: its own name
    std::string fullName;  // "HalvernTools.ECSGame.Level+State"
    TypeKind kind = TypeKind::Class;
    std::type_index cppType = typeid(void);
    std::size_t size = 0;  // Struct: bytes of the value
    bool triviallyCopyable = false;  // Struct: its bytes are the whole value (copy is a byte copy)
    std::size_t registryIndex = 0;  // its position in its registry's order (TypeRegistry::Types)
    const TypeInfo* base = nullptr;  // Class: the registered base class, if any
    std::vector<const TypeInfo*> interfaces;
    bool isAbstract = false;
    bool isGenericDefinition = false;  // stands for an open generic base (matches every closed form)
    const TypeInfo* genericDefinition = nullptr;  // a closed generic type: its open definition
    const TypeGroup* group = nullptr;  // the registration group it belongs to
    Visibility visibility = Visibility::Public;

    // Class: a new default object; empty for abstract classes.
    std::function<std::unique_ptr<Reflectable>()> create;
    // Class: the address of this class's subobject inside a Reflectable of this class (a downcast).
    std::function<void*(Reflectable*)> fromReflectable;
    // Struct: construct a default value in place / copy one over another.
    std::function<void(void*)> construct;
    std::function<void(void* to, const void* from)> copy;

    std::vector<FieldInfo> fields;  // declared by this type only, in declaration order
    std::vector<FieldInfo> staticFields;  // declared by this type only
    std::vector<PropertyInfo> properties;  // declared by this type only, instance and static
    std::vector<MethodInfo> methods;  // declared by this type only, instance and static
    AttributeList attributes;  // the type's own tags
    std::vector<EnumValue> enumValues;  // Enum: in declaration order
    std::vector<std::type_index> updateAfter;  // ordering declarations, by C++ type
    std::vector<std::type_index> updateBefore;

    // Queries.
    [[nodiscard]] bool IsSubclassOf(const TypeInfo& other) const;  // other is a proper ancestor or interface
    [[nodiscard]] bool Is(const TypeInfo& other) const { return this == &other || IsSubclassOf(other); }
    [[nodiscard]] bool CanCreateInstance() const {
        return kind == TypeKind::Class && !isAbstract && !isGenericDefinition && static_cast<bool>(create);
    }
    // Fields of the whole base chain, base classes first, as (declaring type, field) pairs.
    [[nodiscard]] std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
    [[nodiscard]] const FieldInfo* FindField(const std::string& name) const;  // this type only
    [[nodiscard]] const EnumValue* FindEnumValue(const std::string& name) const;
    [[nodiscard]] const EnumValue* FindEnumValue(std::int64_t value) const;
};

}  // namespace Engine
