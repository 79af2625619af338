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

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Object;
class Reflectable;
class TypeInfo;

enum class TypeKind { Class, Struct, Enum, Interface };

enum class ValueKind {
    Bool, Byte, SByte, Char, Int16, UInt16, Int32, UInt32, Int64, UInt64, Single, Double,
    String,
    Enum,         // stored as its underlying integer (int32 unless said otherwise); enumType names it
    Struct,       // a registered value type, structType
    List,         // std::vector of element
    ObjectRef,    // Handle<T> to an engine object (game object or component) of refType
    Pointer,      // T* to a Reflectable of refType that is not an engine object (a controller); never serialised
    Custom,       // anything else, with its own JSON conversion (sprites, templates, curves)
};

struct ValueType;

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

// JSON conversion of a custom value kind.
struct CustomOps {
    std::string typeName;
    std::function<void(const void* value, nlohmann::ordered_json& out)> toJson;
    // Returns an error text, empty on success.
    std::function<std::string(void* value, const nlohmann::ordered_json& in)> fromJson;
};

struct ValueType {
    ValueKind kind = ValueKind::Int32;
    std::size_t size = 0;                       // bytes of the value in memory
    std::type_index cppType = typeid(void);     // Enum, Struct, ObjectRef: resolved by the registry
    const TypeInfo* enumType = nullptr;         // Enum
    int enumBytes = 4;                          // Enum: size of the underlying integer
    bool enumSigned = true;                     // Enum: whether the underlying integer is signed
    const TypeInfo* structType = nullptr;       // Struct
    const TypeInfo* refType = nullptr;          // ObjectRef: the target class (GameObject or a component)
    std::shared_ptr<const ValueType> element;   // List
    ListOps list;                               // List
    RefOps ref;                                 // ObjectRef
    PointerOps pointer;                         // Pointer
    std::shared_ptr<const CustomOps> custom;    // Custom
};

struct FieldInfo {
    std::string name;
    ValueType type;
    // Address of the field inside an object of the declaring type (see the header comment).
    std::function<void*(void* owner)> address;
    bool serialized = true;   // false: reachable by name, but not part of the JSON form
};

struct EnumValue {
    std::string name;
    std::int64_t value = 0;
};

// A static operation called by name; returns the object it made or found, or nullptr.
using StaticOperation = std::function<Reflectable*()>;

class TypeInfo {
public:
    std::string shortName;                 // "Level" for a nested type: its own name
    std::string fullName;                  // "HalvernTools.ECSGame.Level+State"
    TypeKind kind = TypeKind::Class;
    std::type_index cppType = typeid(void);
    std::size_t size = 0;                  // Struct: bytes of the value
    bool triviallyCopyable = false;        // Struct: its bytes are the whole value (copy is a byte copy)
    std::size_t registryIndex = 0;         // its position in its registry's order (TypeRegistry::Types)
    const TypeInfo* base = nullptr;        // Class: the registered base class, if any
    std::vector<const TypeInfo*> interfaces;
    bool isAbstract = false;
    bool isGenericDefinition = false;      // stands for an open generic base (matches every closed form)
    const TypeInfo* genericDefinition = nullptr;   // a closed generic type: its open definition

    // Class: a new default object; empty for abstract classes.
    std::function<std::unique_ptr<Reflectable>()> create;
    // Class: the address of this class's subobject inside a Reflectable of this class (a downcast).
    std::function<void*(Reflectable*)> fromReflectable;
    // Struct: construct a default value in place / copy one over another.
    std::function<void(void*)> construct;
    std::function<void(void* to, const void* from)> copy;

    std::vector<FieldInfo> fields;         // declared by this type only, in declaration order
    std::vector<EnumValue> enumValues;     // Enum: in declaration order
    std::vector<std::pair<std::string, StaticOperation>> staticOperations;
    std::vector<std::type_index> updateAfter;    // ordering declarations, by C++ type
    std::vector<std::type_index> updateBefore;

    // Queries.
    [[nodiscard]] bool IsSubclassOf(const TypeInfo& other) const;   // other is a proper ancestor or interface
    [[nodiscard]] bool Is(const TypeInfo& other) const { return this == &other || IsSubclassOf(other); }
    [[nodiscard]] bool CanCreateInstance() const {
        return kind == TypeKind::Class && !isAbstract && !isGenericDefinition && static_cast<bool>(create);
    }
    // Fields of the whole base chain, base classes first, as (declaring type, field) pairs.
    [[nodiscard]] std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
    [[nodiscard]] const FieldInfo* FindField(const std::string& name) const;   // this type only
    [[nodiscard]] const EnumValue* FindEnumValue(const std::string& name) const;
    [[nodiscard]] const EnumValue* FindEnumValue(std::int64_t value) const;
    // Walks up the base chain; nullptr when no class declares it.
    [[nodiscard]] const StaticOperation* FindStaticOperation(const std::string& name) const;
};

}  // namespace Engine
