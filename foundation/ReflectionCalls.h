#pragma once

// Calls of registered methods by name, static, generic or on an object. Arguments and results
// travel as std::any holding the parameter's C++ type; a method not found, two of a name or
// arguments of the wrong types are thrown as ToolkitError. Every one finds its method through the
// same walk up the class's chain, and each differs only in which methods it sees there, as its
// comment says. Main thread.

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

// The first class up the chain from type that declares a static method of that name, of any
// visibility, wins (two there are an ambiguous match); none is a failure "static method <name> not
// found in <short name of type>".
std::any CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments = {});
template <class R>
R CallStaticMethod(const TypeInfo& type, const std::string& name, std::vector<std::any> arguments = {});
// The static generic method of that name and parameter types declared by the type, with the one
// type argument.
std::any CallStaticGenericMethod(const TypeInfo& type, const std::string& name, const TypeInfo& typeArgument,
                                 const std::vector<std::type_index>& parameterTypes, std::vector<std::any> arguments);
// The method of that name that the object's class sees: its own of any visibility and its bases'
// instance methods but the private ones, its bases' public and protected statics; one with the
// parameters of a nearer one is hidden by it (an override). nullptr when there is none; two of the
// name are an ambiguous-match failure.
[[nodiscard]] const Engine::MethodInfo* FindMethod(const Engine::Reflectable& object, const std::string& name);
// Invokes a method of the object's class (FindMethod) on the object, without target when static.
std::any InvokeMethod(const Engine::MethodInfo& method, Engine::Reflectable& object, std::vector<std::any> arguments);
// The method FindMethod finds, invoked on the object; none is a failure "Method <name> not found in <class>".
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
