#pragma once

// Texts describing the modules, types and members of the registry, for developers reading them;
// nothing parses them. Main thread.

#include <string>

#include "engine/reflect/TypeInfo.h"
#include "foundation/ReflectionTypes.h"

namespace HalvernTools::ReflectionUtils {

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

}  // namespace HalvernTools::ReflectionUtils
