#pragma once

// Calls of registered methods by name, static, generic or on an object. Arguments and results
// travel as std::any holding the parameter's C++ type; a method not found, two of a name or
// arguments of the wrong types are thrown as ToolkitError. Main thread.

#include <any>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/ReflectionMembers.h"

namespace HalvernTools::ReflectionUtils {

using Engine::TypeInfo;

// The first class up the chain from type that declares a static method of that name wins; none
// is a failure "static method <name> not found in <short name of type>".
std::any CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments = {});
template <class R>
R CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments = {});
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

template <class R>
R CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments) {
    return detail::FromAny<R>(CallStaticMethod(type, name, std::move(arguments)), "the result of " + name);
}

}  // namespace HalvernTools::ReflectionUtils
