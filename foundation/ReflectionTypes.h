#pragma once

// Run-time type information about the program's own classes, over the type registry: its types
// and its code modules. The registry's registration groups are the modules: one per top-level
// folder, in the order they were first named. The engine's group is the platform's; every other
// group is the game's code, and the type searches walk only those, in registration order (the
// "declaration order" in which types are discovered). Nothing is cached; failures are thrown as
// ToolkitError. Main thread, as the registry is filled once at start-up.

#include <any>
#include <functional>
#include <memory>
#include <string>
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
template <class T>
[[nodiscard]] std::vector<const TypeInfo*> GetAllDerivedTypes() {
    return GetAllDerivedTypes(Engine::TypeRegistry::Current().Get<T>());
}
void ForEachDerivedType(const TypeInfo& base, const std::function<void(const TypeInfo&)>& action);
template <class T>
void ForEachDerivedType(const std::function<void(const TypeInfo&)>& action) {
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
    created.release();   // NOLINT(bugprone-unused-return-value): the object is handed on through typed.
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

}  // namespace HalvernTools::ReflectionUtils
