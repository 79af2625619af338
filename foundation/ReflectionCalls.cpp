#include "foundation/ReflectionCalls.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "foundation/detail/MemberVisibility.h"

namespace HalvernTools::ReflectionUtils {
namespace {

using detail::SeenAsInstanceMember;
using detail::SeenAsStaticMember;
using Engine::MethodInfo;
using Engine::Visibility;

// Which methods up a class's chain a lookup sees: those the class sees (instance ones by the instance-member
// rule, static ones by the static-member rule), those any class of the chain declares, or the public ones.
enum class Seen { ByTheClass, Declared, Public };

// A method of the name as the walk meets it, with where it is declared (depth 0: the class itself).
struct NamedMethod {
    const MethodInfo* method;
    const TypeInfo* owner;
    int depth;
};

bool ParametersAre(const MethodInfo& method, const std::vector<std::type_index>& types) {
    if (method.parameters.size() != types.size()) return false;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (method.parameters[i].type.storedType != types[i]) return false;
    }
    return true;
}

bool SameParameters(const MethodInfo& a, const MethodInfo& b) {
    if (a.hasGenericParameters != b.hasGenericParameters || a.parameters.size() != b.parameters.size()) return false;
    for (std::size_t i = 0; i < a.parameters.size(); ++i) {
        if (a.parameters[i].type.storedType != b.parameters[i].type.storedType) return false;
    }
    return true;
}

bool Admitted(const MethodInfo& method, int depth, Seen seen) {
    switch (seen) {
        case Seen::ByTheClass:
            return method.isStatic ? SeenAsStaticMember(method.visibility, depth)
                                   : SeenAsInstanceMember(method.visibility, depth);
        case Seen::Declared: return true;
        case Seen::Public: return method.visibility == Visibility::Public;
    }
    return false;
}

// The one walk over the registry's methods by name, which every call by name goes through: each method of the name
// from the class up its bases, the nearest first, that the rule admits. One with the parameters of a nearer one is
// hidden by it (an override, or a static redeclared in a subclass).
std::vector<NamedMethod> MethodsNamed(const TypeInfo& type, const std::string& name, Seen seen) {
    std::vector<NamedMethod> found;
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const MethodInfo& method : at->methods) {
            if (method.name != name || !Admitted(method, depth, seen)) continue;
            const bool hidden = std::any_of(found.begin(), found.end(), [&](const NamedMethod& nearer) {
                return nearer.depth < depth && SameParameters(*nearer.method, method);
            });
            if (!hidden) found.push_back({&method, at, depth});
        }
    }
    return found;
}

std::any Invoke(const MethodInfo& method, Engine::Reflectable* target, std::vector<std::any>& arguments,
                const std::string& where) {
    if (!method.invoke) throw ToolkitError("The method " + where + " cannot be invoked without its type argument");
    try {
        return method.invoke(method.isStatic ? nullptr : target, arguments);
    } catch (const Engine::EngineError& error) {
        // Argument mismatches come from the registry's unpacking; they are the caller's failure.
        throw ToolkitError(error.what());
    }
}

}  // namespace

std::any CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments) {
    // The first class up the chain that declares a static of the name decides; two of the name there (overloads,
    // or a generic one beside a plain one) leave the call undecided.
    std::vector<NamedMethod> statics = MethodsNamed(type, name, Seen::Declared);
    std::erase_if(statics, [](const NamedMethod& found) { return !found.method->isStatic; });
    if (statics.empty()) throw ToolkitError("static method " + name + " not found in " + type.shortName);
    const NamedMethod& nearest = statics.front();
    if (statics.size() > 1 && statics[1].depth == nearest.depth) {
        throw ToolkitError("Ambiguous match found for " + nearest.owner->shortName + "." + name);
    }
    return Invoke(*nearest.method, nullptr, arguments, nearest.owner->shortName + "." + name);
}

std::any CallStaticGenericMethod(const TypeInfo& type, const std::string& name, const TypeInfo& typeArgument,
                                 const std::vector<std::type_index>& parameterTypes, std::vector<std::any> arguments) {
    for (const NamedMethod& found : MethodsNamed(type, name, Seen::Declared)) {
        const MethodInfo& method = *found.method;
        if (found.depth != 0 || !method.isStatic || !method.hasGenericParameters ||
            !ParametersAre(method, parameterTypes)) {
            continue;
        }
        try {
            return method.invokeGeneric(typeArgument, arguments);
        } catch (const Engine::EngineError& error) {
            throw ToolkitError(error.what());
        }
    }
    throw ToolkitError("static generic method " + name + " with " + std::to_string(parameterTypes.size()) +
                       " parameters not found in " + type.shortName);
}

const MethodInfo* FindMethod(const Engine::Reflectable& object, const std::string& name) {
    const TypeInfo& type = detail::TypeOf(object, name);
    // Any two left, whether one class declares both or a base and a subclass each declare one, are ambiguous.
    const std::vector<NamedMethod> seen = MethodsNamed(type, name, Seen::ByTheClass);
    if (seen.size() > 1) throw ToolkitError("Ambiguous match found for " + type.shortName + "." + name);
    return seen.empty() ? nullptr : seen.front().method;
}

std::any InvokeMethod(const MethodInfo& method, Engine::Reflectable& object, std::vector<std::any> arguments) {
    return Invoke(method, &object, arguments, detail::TypeOf(object, method.name).shortName + "." + method.name);
}

std::any CallMethod(Engine::Reflectable& object, const std::string& name, std::vector<std::any> arguments) {
    const MethodInfo* method = FindMethod(object, name);
    if (method == nullptr)
        throw ToolkitError("Method " + name + " not found in " + detail::TypeOf(object, name).shortName);
    return InvokeMethod(*method, object, std::move(arguments));
}

void CallMethodExplicitParamTypes(Engine::Reflectable& object, const std::string& name,
                                  std::vector<std::pair<std::type_index, std::any>> arguments) {
    const TypeInfo& type = detail::TypeOf(object, name);
    std::vector<std::type_index> types;
    std::vector<std::any> values;
    for (auto& [parameterType, value] : arguments) {
        types.push_back(parameterType);
        values.push_back(std::move(value));
    }
    for (const NamedMethod& found : MethodsNamed(type, name, Seen::Public)) {
        if (!found.method->hasGenericParameters && ParametersAre(*found.method, types)) {
            (void)Invoke(*found.method, &object, values, type.shortName + "." + name);
            return;
        }
    }
    throw ToolkitError("Public method " + name + " with " + std::to_string(types.size()) +
                       " parameters of the given types not found in " + type.shortName);
}

}  // namespace HalvernTools::ReflectionUtils
