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

}  // namespace

namespace {

bool ParametersAre(const MethodInfo& method, const std::vector<std::type_index>& types) {
    if (method.parameters.size() != types.size()) return false;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (method.parameters[i].type.storedType != types[i]) return false;
    }
    return true;
}

bool SameParameters(const MethodInfo& a, const MethodInfo& b) {
    if (a.parameters.size() != b.parameters.size()) return false;
    for (std::size_t i = 0; i < a.parameters.size(); ++i) {
        if (a.parameters[i].type.storedType != b.parameters[i].type.storedType) return false;
    }
    return true;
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
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        // The first class up the chain that declares the name decides; two of the name there
        // (overloads, or a generic one beside a plain one) leave the call undecided.
        const MethodInfo* found = nullptr;
        for (const MethodInfo& method : at->methods) {
            if (!method.isStatic || method.name != name) continue;
            if (found != nullptr) throw ToolkitError("Ambiguous match found for " + at->shortName + "." + name);
            found = &method;
        }
        if (found != nullptr) return Invoke(*found, nullptr, arguments, at->shortName + "." + name);
    }
    throw ToolkitError("static method " + name + " not found in " + type.shortName);
}

std::any CallStaticGenericMethod(const TypeInfo& type, const std::string& name, const TypeInfo& typeArgument,
                                 const std::vector<std::type_index>& parameterTypes, std::vector<std::any> arguments) {
    for (const MethodInfo& method : type.methods) {
        if (!method.isStatic || !method.hasGenericParameters || method.name != name ||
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

std::any CallMethod(Engine::Reflectable& object, const std::string& name, std::vector<std::any> arguments) {
    const TypeInfo& type = detail::TypeOf(object, name);
    // Every method of the name the class sees, the most derived first. One with the parameters
    // of a method nearer the class is hidden by it (an override); any two left are ambiguous,
    // whether one class declares both or a base and a subclass each declare one.
    std::vector<const MethodInfo*> seen;
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const MethodInfo& method : at->methods) {
            if (method.name != name) continue;
            if (method.isStatic ? !SeenAsStaticMember(method.visibility, depth)
                                : !SeenAsInstanceMember(method.visibility, depth)) {
                continue;
            }
            const bool hidden = depth > 0 && std::any_of(seen.begin(), seen.end(), [&method](const MethodInfo* nearer) {
                                    return nearer->hasGenericParameters == method.hasGenericParameters &&
                                           SameParameters(*nearer, method);
                                });
            if (!hidden) seen.push_back(&method);
        }
    }
    if (seen.empty()) throw ToolkitError("Method " + name + " not found in " + type.shortName);
    if (seen.size() > 1) throw ToolkitError("Ambiguous match found for " + type.shortName + "." + name);
    return Invoke(*seen.front(), &object, arguments, type.shortName + "." + name);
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
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        for (const MethodInfo& method : at->methods) {
            if (method.name == name && method.visibility == Visibility::Public && !method.hasGenericParameters &&
                ParametersAre(method, types)) {
                (void)Invoke(method, &object, values, type.shortName + "." + name);
                return;
            }
        }
    }
    throw ToolkitError("Public method " + name + " with " + std::to_string(types.size()) +
                       " parameters of the given types not found in " + type.shortName);
}

}  // namespace HalvernTools::ReflectionUtils
