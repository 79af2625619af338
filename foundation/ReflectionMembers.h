#pragma once

// Fields, properties and their tags, found by name on an object's class or on a type.
//
// Member sets: an object's instance members are those its class declares, of any visibility, and
// those its base classes declare that are not private; a type's static members are its own of any
// visibility and its bases' public and protected ones. Values travel as std::any holding the
// member's C++ type. Failures are thrown to the caller as ToolkitError, each naming the type and
// the member; a lookup the registry cannot answer (an unregistered class) is such an error too.
// Main thread, as the registry is filled once at start-up.

#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/Errors.h"

namespace HalvernTools::ReflectionUtils {

using Engine::TypeInfo;

enum class MemberKind { Field, Property, Method };

// A member description: one of a field, a property or a method, and the type declaring it.
struct MemberInfo {
    MemberKind kind = MemberKind::Field;
    const Engine::FieldInfo* field = nullptr;
    const Engine::PropertyInfo* property = nullptr;
    const Engine::MethodInfo* method = nullptr;
    const TypeInfo* declaringType = nullptr;

    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] bool isStatic() const;
    [[nodiscard]] const Engine::AttributeList& attributes() const;
};

// Members of the object's class by name, among its instance members; nullptr when there is none.
[[nodiscard]] const Engine::FieldInfo* GetFieldInfo(const Engine::Reflectable& object, const std::string& name);
[[nodiscard]] const Engine::PropertyInfo* GetPropertyInfo(const Engine::Reflectable& object, const std::string& name);
// The same over a type, with the declaring type.
[[nodiscard]] std::optional<MemberInfo> FindInstanceField(const TypeInfo& type, const std::string& name);
[[nodiscard]] std::optional<MemberInfo> FindInstanceProperty(const TypeInfo& type, const std::string& name);
// The field's address inside the object; throws ToolkitError for a missing field.
[[nodiscard]] void* FieldAddress(Engine::Reflectable& object, const std::string& name);

// The value of an instance property; a missing or unreadable property is a failure.
[[nodiscard]] std::any GetProperty(const Engine::Reflectable& object, const std::string& name);
// Cast to T: an empty value gives T's zero value; a value of another type is an invalid-cast failure.
template <class T>
[[nodiscard]] T GetProperty(const Engine::Reflectable& object, const std::string& name);
template <class T>
[[nodiscard]] T GetField(const Engine::Reflectable& object, const std::string& name);
template <class T>
void SetField(Engine::Reflectable& object, const std::string& name, T value);
void SetProperty(Engine::Reflectable& object, const std::string& name, const std::any& value);
template <class T>
void SetProperty(Engine::Reflectable& object, const std::string& name, T value) {
    SetProperty(object, name, std::any(std::move(value)));
}

// Static members: the first of that name walking from the type up its base chain.
[[nodiscard]] const Engine::FieldInfo* GetStaticFieldInfo(const TypeInfo& type, const std::string& name);
[[nodiscard]] const Engine::PropertyInfo* GetStaticPropertyInfo(const TypeInfo& type, const std::string& name);
// The value of the static field, else of the static property. When neither exists: an empty value,
// or with fail a failure "<short name> has no static field or property with name <name>".
[[nodiscard]] std::any GetStaticField(const TypeInfo& type, const std::string& name, bool fail);
template <class T>
[[nodiscard]] T GetStaticField(const TypeInfo& type, const std::string& name);
template <class T>
void SetStaticField(const TypeInfo& type, const std::string& name, T value);
// The indexer "Item" of the type (or a base) whose value is itemType and whose one parameter is an int.
[[nodiscard]] const Engine::PropertyInfo* GetIndexerInfo(const TypeInfo& type, std::type_index itemType);

// Read or write a field or property; any other member (or none) is a caller error, thrown.
[[nodiscard]] std::any GetValue(const MemberInfo& member, const Engine::Reflectable* object);
void SetValue(const MemberInfo& member, Engine::Reflectable* object, const std::any& value);
// The declared type of a field or property; nullptr for none and for a method.
[[nodiscard]] const Engine::ValueType* GetFieldPropertyType(const MemberInfo* member);

// --- Attributes (tags) ---

// Every tag of class T on the type and its base classes, the type's own first.
template <class T>
[[nodiscard]] std::vector<const T*> GetAllAttributeInstances(const TypeInfo& type);
template <class T>
[[nodiscard]] bool HasAttribute(const TypeInfo& type) {
    return !GetAllAttributeInstances<T>(type).empty();
}
template <class T>
[[nodiscard]] bool HasAttribute(const MemberInfo& member);
// The first tag of class T, inherited ones included; result is set to it (nullptr when false).
template <class T>
[[nodiscard]] bool TryGetAttribute(const TypeInfo& type, const T*& result);
// The public fields, then the public properties, instance and static, that carry a tag of class T.
template <class T>
[[nodiscard]] std::vector<MemberInfo> GetMembersWithAttribute(const TypeInfo& type);
[[nodiscard]] std::vector<MemberInfo> GetPublicFieldsAndProperties(const TypeInfo& type);

// --- Templates ---

namespace detail {
[[nodiscard]] const TypeInfo& TypeOf(const Engine::Reflectable& object, const std::string& member);
[[nodiscard]] std::string CastError(const std::string& what, const std::type_info& wanted,
                                    const Engine::ValueType& type);
[[nodiscard]] std::string HeldCastError(const std::string& what, const std::any& value, const std::type_info& wanted);
template <class T>
T FromAny(const std::any& value, const std::string& what) {
    if (!value.has_value()) return T{};
    if (const T* typed = std::any_cast<T>(&value)) return *typed;
    throw ToolkitError(HeldCastError(what, value, typeid(T)));
}
}  // namespace detail

template <class T>
T GetProperty(const Engine::Reflectable& object, const std::string& name) {
    return detail::FromAny<T>(GetProperty(object, name), "property " + name);
}

template <class T>
T GetField(const Engine::Reflectable& object, const std::string& name) {
    const TypeInfo& type = detail::TypeOf(object, name);
    const Engine::FieldInfo* field = GetFieldInfo(object, name);
    if (field == nullptr) throw ToolkitError("Field " + name + " not found in " + type.shortName);
    if (field->type.storedType != typeid(T))
        throw ToolkitError(detail::CastError("field " + name, typeid(T), field->type));
    return *static_cast<const T*>(field->address(const_cast<Engine::Reflectable*>(&object)));
}

template <class T>
void SetField(Engine::Reflectable& object, const std::string& name, T value) {
    const TypeInfo& type = detail::TypeOf(object, name);
    const Engine::FieldInfo* field = GetFieldInfo(object, name);
    if (field == nullptr) throw ToolkitError("Field " + name + " not found in " + type.shortName);
    if (field->type.storedType != typeid(T))
        throw ToolkitError(detail::CastError("field " + name, typeid(T), field->type));
    *static_cast<T*>(field->address(&object)) = std::move(value);
}

template <class T>
T GetStaticField(const TypeInfo& type, const std::string& name) {
    return detail::FromAny<T>(GetStaticField(type, name, true), "static member " + name);
}

template <class T>
void SetStaticField(const TypeInfo& type, const std::string& name, T value) {
    const Engine::FieldInfo* field = GetStaticFieldInfo(type, name);
    if (field == nullptr) throw ToolkitError(type.shortName + " has no static field with name " + name);
    if (field->type.storedType != typeid(T))
        throw ToolkitError(detail::CastError("static field " + name, typeid(T), field->type));
    *static_cast<T*>(field->address(nullptr)) = std::move(value);
}

template <class T>
std::vector<const T*> GetAllAttributeInstances(const TypeInfo& type) {
    std::vector<const T*> found;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        for (const auto& attribute : at->attributes) {
            if (const T* typed = dynamic_cast<const T*>(attribute.get())) found.push_back(typed);
        }
    }
    return found;
}

template <class T>
bool HasAttribute(const MemberInfo& member) {
    for (const auto& attribute : member.attributes()) {
        if (dynamic_cast<const T*>(attribute.get()) != nullptr) return true;
    }
    return false;
}

template <class T>
bool TryGetAttribute(const TypeInfo& type, const T*& result) {
    const std::vector<const T*> all = GetAllAttributeInstances<T>(type);
    result = all.empty() ? nullptr : all.front();
    return result != nullptr;
}

template <class T>
std::vector<MemberInfo> GetMembersWithAttribute(const TypeInfo& type) {
    std::vector<MemberInfo> members = GetPublicFieldsAndProperties(type);
    std::erase_if(members, [](const MemberInfo& member) { return !HasAttribute<T>(member); });
    return members;
}

}  // namespace HalvernTools::ReflectionUtils
