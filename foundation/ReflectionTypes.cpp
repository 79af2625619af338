#include "foundation/ReflectionTypes.h"

#include <cctype>

namespace HalvernTools::ReflectionUtils {
namespace {

const Engine::TypeRegistry& Registry() { return Engine::TypeRegistry::Current(); }

bool IsGameCode(const Assembly& assembly) { return !assembly.platform; }

}  // namespace

// --- Section: types ---

// In registration order across the modules, not module by module: a module may be registered in
// parts with other modules in between (the kit's enumerations lead the list, its classes follow
// the framework's), and that one order is the controllers' discovery order.
std::vector<const TypeInfo*> GetAllGameAssemblyTypes() {
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* type : Registry().Types()) {
        if (IsGameCode(*type->group)) types.push_back(type);
    }
    return types;
}

namespace {
// A closed form of a generic type: marked as one, or named with its type arguments
// ("Ns.IComparer`1[System.Int32]"), as the registry writes the full names of closed forms.
bool IsClosedGeneric(const TypeInfo& type) {
    if (type.genericDefinition != nullptr) return true;
    const std::string& name = type.fullName;
    const auto tick = name.rfind('`');
    if (tick == std::string::npos) return false;
    std::size_t at = tick + 1;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) != 0) ++at;
    return at > tick + 1 && at < name.size() && name[at] == '[';
}
}  // namespace

// A generic base, open or closed, is looked for along the given type's base classes, and among
// their interfaces only by open definition. So a closed generic class matches itself and its
// subclasses, while a closed generic interface matches no class that implements it.
bool IsAssignableFromAllowingGenerics(const TypeInfo& base, const TypeInfo& given) {
    if (!base.isGenericDefinition && !IsClosedGeneric(base)) return given.Is(base);
    for (const TypeInfo* at = &given; at != nullptr; at = at->base) {
        for (const TypeInfo* implemented : at->interfaces) {
            if (implemented->genericDefinition == &base) return true;
        }
        if (at == &base || at->genericDefinition == &base) return true;
    }
    return false;
}

namespace {
std::vector<const TypeInfo*> DerivedAmong(const TypeInfo& base, const std::vector<const TypeInfo*>& types) {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* type : types) {
        if (type != &base && IsAssignableFromAllowingGenerics(base, *type)) result.push_back(type);
    }
    return result;
}
}  // namespace

std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base) {
    return DerivedAmong(base, GetAllGameAssemblyTypes());
}

std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base, const Assembly& assembly) {
    return DerivedAmong(base, assembly.types);
}

void ForEachDerivedType(const TypeInfo& base, const std::function<void(const TypeInfo&)>& action) {
    for (const TypeInfo* type : GetAllDerivedTypes(base)) action(*type);
}

bool CanCreateInstance(const TypeInfo& type) { return type.CanCreateInstance(); }

std::unique_ptr<Engine::Reflectable> CreateInstance(const TypeInfo& type, const std::vector<std::any>& arguments) {
    if (!arguments.empty()) {
        throw ToolkitError("Constructor on type " + type.fullName + " taking " + std::to_string(arguments.size()) +
                           " arguments not found");
    }
    if (!type.CanCreateInstance()) throw ToolkitError("Cannot create an instance of " + type.fullName);
    return type.create();
}

namespace {
const TypeInfo* LastMatch(const std::string& name, const std::vector<const TypeInfo*>& types, bool fullName) {
    const TypeInfo* match = nullptr;
    for (const TypeInfo* type : types) {
        if ((fullName ? type->fullName : type->shortName) == name) match = type;
    }
    return match;
}
}  // namespace

const TypeInfo* GetTypeByName(const std::string& name, bool allAssemblies, bool fullName) {
    return allAssemblies ? LastMatch(name, Registry().Types(), fullName)
                         : LastMatch(name, GetAllGameAssemblyTypes(), fullName);
}

const TypeInfo* GetTypeByName(const std::string& name, const Assembly& assembly, bool fullName) {
    return LastMatch(name, assembly.types, fullName);
}

void IterateTypes(const std::function<void(const TypeInfo&)>& action, bool allAssemblies) {
    for (const Assembly* assembly : Registry().Groups()) {
        if (allAssemblies || IsGameCode(*assembly)) IterateTypes(action, *assembly);
    }
}

void IterateTypes(const std::function<void(const TypeInfo&)>& action, const Assembly& assembly) {
    for (const TypeInfo* type : assembly.types) action(*type);
}

void IterateNestedTypesRecursively(const TypeInfo& type, const std::function<void(const TypeInfo&)>& action) {
    action(type);
    const std::string prefix = type.fullName + "+";
    for (const TypeInfo* candidate : Registry().Types()) {
        const std::string& name = candidate->fullName;
        // Directly nested: the outer name, "+", then a name without a further "+".
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.find('+', prefix.size()) == std::string::npos) {
            IterateNestedTypesRecursively(*candidate, action);
        }
    }
}

bool DoesClassExist(const std::string& fullName) { return GetTypeByName(fullName, true, true) != nullptr; }

bool DoesClassExistInGameAssembly(const std::string& fullName) {
    return !fullName.empty() && GetTypeByName(fullName, false, true) != nullptr;
}

// --- Section: modules ---

void ForEachGameAssembly(const std::function<void(const Assembly&)>& action) {
    for (const Assembly* assembly : Registry().Groups()) {
        if (IsGameCode(*assembly)) action(*assembly);
    }
}

const Assembly* GetAssemblyByName(const std::string& name) {
    const Assembly* found = nullptr;
    for (const Assembly* assembly : Registry().Groups()) {
        if (assembly->name != name) continue;
        if (found != nullptr) throw ToolkitError("Sequence contains more than one assembly named " + name);
        found = assembly;
    }
    return found;
}

bool DoesAssemblyExist(const std::string& name) { return GetAssemblyByName(name) != nullptr; }
const Assembly* GetExecutingAssembly() { return GetAssemblyByName(executingAssemblyName); }
const Assembly* GetEditorAssembly() { return GetAssemblyByName(editorAssemblyName); }
const Assembly* GetFirstPassAssembly() { return GetAssemblyByName(firstPassAssemblyName); }
const Assembly* GetEditorFirstPassAssembly() { return GetAssemblyByName(editorFirstPassAssemblyName); }

}  // namespace HalvernTools::ReflectionUtils
