#pragma once

// The toolkit's gateway to run-time type information about the program's own classes, over the
// type registry. The registry's registration groups are the code modules: one per top-level
// folder, in the order they were first named. The engine's group is the platform's; every other
// group is the game's code, and the type searches walk only those, in registration order (the
// "declaration order" in which types are discovered). Nothing is cached; callers use these at
// start-up and when building a schema or an editor page.
//
// Member sets: an object's instance members are those its class declares, of any visibility, and
// those its base classes declare that are not private; a type's static members are its own of any
// visibility and its bases' public and protected ones. Values travel as std::any holding the
// member's C++ type. Failures are thrown to the caller as ToolkitError, each naming the type and
// the member; a lookup the registry cannot answer (an unregistered class) is such an error too.
// Main thread, as the registry is filled once at start-up.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/Errors.h"

namespace HalvernTools::ReflectionUtils {

using Engine::TypeInfo;
using Assembly = Engine::TypeGroup;

// The fixed names of the four code modules: the game's own folder, the editor's (none here), the
// first-compiled module everything stands on (the foundation) and the editor's first-compiled one.
inline constexpr const char* executingAssemblyName = "Pomvale";
inline constexpr const char* editorAssemblyName = "Pomvale.Editor";
inline constexpr const char* firstPassAssemblyName = "HalvernTools.Foundation";
inline constexpr const char* editorFirstPassAssemblyName = "HalvernTools.Editor";

// --- Types ---

// Every type of the game's code, in registration order.
[[nodiscard]] std::vector<const TypeInfo*> GetAllGameAssemblyTypes();
// Every type of the game's code (or of one module) for which IsAssignableFromAllowingGenerics(base,
// type) holds, the base excluded; abstract classes, interfaces and generic definitions included.
[[nodiscard]] std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base);
[[nodiscard]] std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base, const Assembly& assembly);
template <class T> [[nodiscard]] std::vector<const TypeInfo*> GetAllDerivedTypes() {
    return GetAllDerivedTypes(Engine::TypeRegistry::Current().Get<T>());
}
void ForEachDerivedType(const TypeInfo& base, const std::function<void(const TypeInfo&)>& action);
template <class T> void ForEachDerivedType(const std::function<void(const TypeInfo&)>& action) {
    ForEachDerivedType(Engine::TypeRegistry::Current().Get<T>(), action);
}
// An open generic base matches every class derived from any closed form of it (and an open
// generic interface every implementer of a closed form); a plain class or interface matches
// itself and its subclasses or implementers; a closed generic class (one marked as a closed form,
// or whose full name carries its type arguments, "Ns.IPool`1[System.Int32]") matches itself and
// its subclasses; a closed generic interface matches no other type, not even its implementers.
[[nodiscard]] bool IsAssignableFromAllowingGenerics(const TypeInfo& base, const TypeInfo& given);
[[nodiscard]] bool CanCreateInstance(const TypeInfo& type);
// A new object through the constructor that takes the arguments; the registry records only the
// default constructor, so arguments are a failure. Throws ToolkitError when it cannot be created.
[[nodiscard]] std::unique_ptr<Engine::Reflectable> CreateInstance(const TypeInfo& type,
                                                                  const std::vector<std::any>& arguments = {});
// The same, as T; an object of another class is an invalid-cast failure.
template <class T>
[[nodiscard]] std::unique_ptr<T> CreateInstance(const TypeInfo& type, const std::vector<std::any>& arguments = {}) {
    std::unique_ptr<Engine::Reflectable> created = CreateInstance(type, arguments);
    T* typed = dynamic_cast<T*>(created.get());
    if (typed == nullptr) throw ToolkitError("Specified cast is not valid: " + type.fullName);
    created.release();
    return std::unique_ptr<T>(typed);
}
// Compares with the full name or the short name, over every module or the game's code only (or
// one module); the last match wins.
[[nodiscard]] const TypeInfo* GetTypeByName(const std::string& name, bool allAssemblies, bool fullName);
[[nodiscard]] const TypeInfo* GetTypeByName(const std::string& name, const Assembly& assembly, bool fullName);
// Every type of every module (or the game's code only, or one module), module by module.
void IterateTypes(const std::function<void(const TypeInfo&)>& action, bool allAssemblies);
void IterateTypes(const std::function<void(const TypeInfo&)>& action, const Assembly& assembly);
// The type, then each type nested in it ("Outer+Inner"), depth first.
void IterateNestedTypesRecursively(const TypeInfo& type, const std::function<void(const TypeInfo&)>& action);
[[nodiscard]] bool DoesClassExist(const std::string& fullName);
[[nodiscard]] bool DoesClassExistInGameAssembly(const std::string& fullName);

// --- Modules ---

// Runs the action on each module of the game's code.
void ForEachGameAssembly(const std::function<void(const Assembly&)>& action);
// The one module of that name; nullptr when there is none (the registry keeps one group per name,
// so two of a name cannot arise; the check stays for a registry that would allow it).
[[nodiscard]] const Assembly* GetAssemblyByName(const std::string& name);
[[nodiscard]] bool DoesAssemblyExist(const std::string& name);
[[nodiscard]] const Assembly* GetExecutingAssembly();
[[nodiscard]] const Assembly* GetEditorAssembly();
[[nodiscard]] const Assembly* GetFirstPassAssembly();
[[nodiscard]] const Assembly* GetEditorFirstPassAssembly();

// --- Names and kinds ---

[[nodiscard]] std::string GetName(const TypeInfo& type, bool fullName);
// The full name with the nested-type separator "+" written as ".".
[[nodiscard]] std::string FullNameInCode(const TypeInfo& type);
// The name of a value's type: "Int32" / "System.Int32", "List`1", a registered type's name.
[[nodiscard]] std::string ValueTypeName(const Engine::ValueType& type, bool fullName);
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

// --- Members ---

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
template <class T> [[nodiscard]] T GetProperty(const Engine::Reflectable& object, const std::string& name);
template <class T> [[nodiscard]] T GetField(const Engine::Reflectable& object, const std::string& name);
template <class T> void SetField(Engine::Reflectable& object, const std::string& name, T value);
void SetProperty(Engine::Reflectable& object, const std::string& name, const std::any& value);
template <class T> void SetProperty(Engine::Reflectable& object, const std::string& name, T value) {
    SetProperty(object, name, std::any(std::move(value)));
}

// Static members: the first of that name walking from the type up its base chain.
[[nodiscard]] const Engine::FieldInfo* GetStaticFieldInfo(const TypeInfo& type, const std::string& name);
[[nodiscard]] const Engine::PropertyInfo* GetStaticPropertyInfo(const TypeInfo& type, const std::string& name);
// The value of the static field, else of the static property. When neither exists: an empty value,
// or with fail a failure "<short name> has no static field or property with name <name>".
[[nodiscard]] std::any GetStaticField(const TypeInfo& type, const std::string& name, bool fail);
template <class T> [[nodiscard]] T GetStaticField(const TypeInfo& type, const std::string& name);
template <class T> void SetStaticField(const TypeInfo& type, const std::string& name, T value);
// The indexer "Item" of the type (or a base) whose value is itemType and whose one parameter is an int.
[[nodiscard]] const Engine::PropertyInfo* GetIndexerInfo(const TypeInfo& type, std::type_index itemType);

// Read or write a field or property; any other member (or none) is a caller error, thrown.
[[nodiscard]] std::any GetValue(const MemberInfo& member, const Engine::Reflectable* object);
void SetValue(const MemberInfo& member, Engine::Reflectable* object, const std::any& value);
// The declared type of a field or property; nullptr for none and for a method.
[[nodiscard]] const Engine::ValueType* GetFieldPropertyType(const MemberInfo* member);

// --- Attributes (tags) ---

// Every tag of class T on the type and its base classes, the type's own first.
template <class T> [[nodiscard]] std::vector<const T*> GetAllAttributeInstances(const TypeInfo& type);
template <class T> [[nodiscard]] bool HasAttribute(const TypeInfo& type) { return !GetAllAttributeInstances<T>(type).empty(); }
template <class T> [[nodiscard]] bool HasAttribute(const MemberInfo& member);
// The first tag of class T, inherited ones included; result is set to it (nullptr when false).
template <class T> [[nodiscard]] bool TryGetAttribute(const TypeInfo& type, const T*& result);
// The public fields, then the public properties, instance and static, that carry a tag of class T.
template <class T> [[nodiscard]] std::vector<MemberInfo> GetMembersWithAttribute(const TypeInfo& type);
[[nodiscard]] std::vector<MemberInfo> GetPublicFieldsAndProperties(const TypeInfo& type);

// --- Calls ---

// The first class up the chain from type that declares a static method of that name wins; none
// is a failure "static method <name> not found in <short name of type>".
std::any CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments = {});
template <class R> R CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments = {});
// The static generic method of that name and parameter types declared by the type, with the one
// type argument.
std::any CallStaticGenericMethod(const TypeInfo& type, const std::string& name, const TypeInfo& typeArgument,
                                 const std::vector<std::type_index>& parameterTypes, std::vector<std::any> arguments);
// The method of that name of the object's class (instance or static, any visibility; two of the
// name are an ambiguous-match failure), invoked on the object.
std::any CallMethod(Engine::Reflectable& object, const std::string& name, std::vector<std::any> arguments = {});
// The public method of that name whose parameter types are the pairs' types in order, invoked
// with the pairs' values; the result is dropped.
void CallMethodExplicitParamTypes(Engine::Reflectable& object, const std::string& name,
                                  std::vector<std::pair<std::type_index, std::any>> arguments);

// --- Description dump (a developer aid) ---

[[nodiscard]] std::string GetAllAssembliesDescription();
// The types whose lower-cased full name contains the lower-cased name filter and whose
// lower-cased description contains the lower-cased description filter (empty passes all).
[[nodiscard]] std::string GetAssemblyDescription(const Assembly& assembly, const std::string& nameFilter = "",
                                                 const std::string& descriptionFilter = "");
[[nodiscard]] std::string GetTypeDescription(const TypeInfo& type);
[[nodiscard]] std::string GetMembersDescription(const TypeInfo& type);
[[nodiscard]] std::string GetFieldDescription(const Engine::FieldInfo& field);
[[nodiscard]] std::string GetPropertyDescription(const Engine::PropertyInfo& property);
[[nodiscard]] std::string GetMethodDescription(const Engine::MethodInfo& method);
[[nodiscard]] std::string GetNameWithBaseTypes(const TypeInfo& type);
[[nodiscard]] std::string GetVisibilityString(Engine::Visibility visibility);
[[nodiscard]] inline std::string Desc(bool flag, const std::string& name) { return flag ? name : std::string(); }

// --- Templates ---

namespace detail {
[[nodiscard]] const TypeInfo& TypeOf(const Engine::Reflectable& object, const std::string& member);
[[nodiscard]] std::string CastError(const std::string& what, const std::type_info& wanted, const Engine::ValueType& type);
[[nodiscard]] std::string HeldCastError(const std::string& what, const std::any& value, const std::type_info& wanted);
template <class T> T FromAny(const std::any& value, const std::string& what) {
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
    if (field->type.storedType != typeid(T)) throw ToolkitError(detail::CastError("field " + name, typeid(T), field->type));
    return *static_cast<const T*>(field->address(const_cast<Engine::Reflectable*>(&object)));
}

template <class T>
void SetField(Engine::Reflectable& object, const std::string& name, T value) {
    const TypeInfo& type = detail::TypeOf(object, name);
    const Engine::FieldInfo* field = GetFieldInfo(object, name);
    if (field == nullptr) throw ToolkitError("Field " + name + " not found in " + type.shortName);
    if (field->type.storedType != typeid(T)) throw ToolkitError(detail::CastError("field " + name, typeid(T), field->type));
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
    if (field->type.storedType != typeid(T)) throw ToolkitError(detail::CastError("static field " + name, typeid(T), field->type));
    *static_cast<T*>(field->address(nullptr)) = std::move(value);
}

template <class R>
R CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments) {
    return detail::FromAny<R>(CallStaticMethod(type, name, std::move(arguments)), "the result of " + name);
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
