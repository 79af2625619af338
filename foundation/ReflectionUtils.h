#pragma once

// The toolkit's gateway to run-time type information about the program's own classes, over the
// type registry: the registry's registration order is the "module declaration order" in which
// types are discovered. Nothing is cached; callers use these at start-up and when building a
// schema or an editor page. Failures are thrown to the caller (ToolkitError with the texts below).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/Errors.h"

namespace HalvernTools::ReflectionUtils {

using Engine::TypeInfo;

// Every registered type, in registration order.
[[nodiscard]] std::vector<const TypeInfo*> GetAllGameAssemblyTypes();
// Every type for which IsAssignableFromAllowingGenerics(base, type) holds, the base excluded;
// abstract classes, interfaces and generic definitions included.
[[nodiscard]] std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base);
template <class T> [[nodiscard]] std::vector<const TypeInfo*> GetAllDerivedTypes() {
    return GetAllDerivedTypes(Engine::TypeRegistry::Current().Get<T>());
}
void ForEachDerivedType(const TypeInfo& base, const std::function<void(const TypeInfo&)>& action);
// An open generic base matches every class derived from any closed form of it; an interface
// matches its implementers; a plain class matches itself and its subclasses.
[[nodiscard]] bool IsAssignableFromAllowingGenerics(const TypeInfo& base, const TypeInfo& given);
[[nodiscard]] bool CanCreateInstance(const TypeInfo& type);
// A new object of the type; throws ToolkitError when it cannot be created.
[[nodiscard]] std::unique_ptr<Engine::Reflectable> CreateInstance(const TypeInfo& type);
// The same, as T; an object of another class is an invalid-cast failure.
template <class T> [[nodiscard]] std::unique_ptr<T> CreateInstance(const TypeInfo& type) {
    std::unique_ptr<Engine::Reflectable> created = CreateInstance(type);
    T* typed = dynamic_cast<T*>(created.get());
    if (typed == nullptr) throw ToolkitError("Specified cast is not valid: " + type.fullName);
    created.release();
    return std::unique_ptr<T>(typed);
}
// Compares with the full name or the short name; the last match wins.
[[nodiscard]] const TypeInfo* GetTypeByName(const std::string& name, bool fullName);
[[nodiscard]] bool DoesClassExist(const std::string& fullName);
[[nodiscard]] bool DoesClassExistInGameAssembly(const std::string& fullName);
[[nodiscard]] std::string GetName(const TypeInfo& type, bool fullName);
// The full name with the nested-type separator "+" written as ".".
[[nodiscard]] std::string FullNameInCode(const TypeInfo& type);
// A user structure: a registered value type that is not an enumeration.
[[nodiscard]] bool IsStruct(const TypeInfo& type);
// The value of a name (or a decimal number) of the enumeration.
[[nodiscard]] std::optional<std::int64_t> TryParseEnum(const std::string& text, const TypeInfo& enumType);
// The registered short name of a C++ class, else its C++ name without namespaces.
[[nodiscard]] std::string ShortNameOf(const std::type_info& type);
// Not empty; first a letter or "_", then letters, digits or "_".
[[nodiscard]] bool CanBeIdentifier(const std::string& text);

// A field of the object's class or its bases, by name; nullptr when there is none.
[[nodiscard]] const Engine::FieldInfo* GetFieldInfo(const Engine::Reflectable& object, const std::string& name);
// The field's address inside the object; throws ToolkitError for a missing field.
[[nodiscard]] void* FieldAddress(Engine::Reflectable& object, const std::string& name);

// Calls the static operation of that name found first up the class chain; throws ToolkitError
// "static method <name> not found in <short name>" when no class declares it.
Engine::Reflectable* CallStaticMethod(const TypeInfo& type, const std::string& name);

}  // namespace HalvernTools::ReflectionUtils
