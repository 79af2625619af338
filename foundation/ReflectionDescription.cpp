/*
 * Renders registry metadata as plain text by nesting: the whole-registry text joins assembly
 * texts, an assembly text joins type texts, and a type text is a heading line followed by member
 * lines. Filtering happens on finished type text, so a description filter can match a member as
 * well as the type. No state is kept between calls; GetAllAssembliesDescription reads the current
 * registry, while the others work on the metadata passed in.
 */
#include "foundation/ReflectionDescription.h"

#include <algorithm>
#include <cctype>

#include "foundation/ReflectionNames.h"

namespace HalvernTools::ReflectionUtils {
namespace {

using Engine::FieldInfo;
using Engine::MethodInfo;
using Engine::PropertyInfo;
using Engine::Visibility;

std::string Lower(std::string text) {
    // std::tolower accepts only EOF and values that fit an unsigned char, so a byte above 0x7F in
    // a signed char must be converted before the call.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsNested(const TypeInfo& type) { return type.fullName.find('+') != std::string::npos; }

// An enumeration inside a generic class: the outer name carries the generic arity mark.
bool NestedInGeneric(const TypeInfo& type) {
    // With "Outer`1+Mode" the last plus is at 7 and the first mark at 5, so the result is true.
    // "Outer+Box`1" has them at 5 and 9 and gives false, and a name without a mark gives false
    // because npos is the largest value.
    const auto plus = type.fullName.rfind('+');
    return plus != std::string::npos && type.fullName.find('`') < plus;
}

}  // namespace

std::string GetVisibilityString(Visibility visibility) {
    switch (visibility) {
        case Visibility::Public: return "public ";
        case Visibility::Private: return "private ";
        case Visibility::Protected: return "protected ";
        case Visibility::Internal: return "internal ";
    }
    return "";
}

std::string GetNameWithBaseTypes(const TypeInfo& type) {
    std::string text = type.fullName;
    // Nearest base first, so C deriving from B deriving from A reads "C : B : A".
    for (const TypeInfo* base = type.base; base != nullptr; base = base->base) text += " : " + base->fullName;
    return text;
}

std::string GetFieldDescription(const FieldInfo& field) {
    return "field " + GetVisibilityString(field.visibility) + Desc(field.isStatic, "static ") +
           ValueTypeName(field.type, false) + " " + field.name;
}

std::string GetPropertyDescription(const PropertyInfo& property) {
    // Visibility is shown per accessor, and an accessor the property lacks leaves its place
    // between the braces empty.
    return "property " + Desc(property.isStatic, "static") + " " + ValueTypeName(property.type, true) + " " +
           property.name + " { " + Desc(property.canRead(), GetVisibilityString(property.getterVisibility) + "get;") +
           " " + Desc(property.canWrite(), GetVisibilityString(property.setterVisibility) + "set;") + " }";
}

std::string GetMethodDescription(const MethodInfo& method) {
    std::string parameters;
    for (const Engine::ParameterInfo& parameter : method.parameters) {
        // The text is non-empty after the first parameter, since a space is always appended, so
        // commas fall only between parameters.
        if (!parameters.empty()) parameters += ",";
        parameters += Lower(ValueTypeName(parameter.type, false)) + " " + parameter.name;
    }
    const std::string returned = method.returnsValue ? ValueTypeName(method.returnType, false) : std::string("Void");
    return "method " + GetVisibilityString(method.visibility) + " " + Desc(method.isAbstract, "abstract ") +
           Desc(method.isVirtual, "virtual ") + " " + Desc(method.isStatic, "static ") + " " + returned + " " +
           method.name + "(" + parameters + ") " + Desc(method.hasGenericParameters, "has generic params");
}

std::string GetMembersDescription(const TypeInfo& type) {
    std::string text = type.fullName + " members:\n";
    if (type.kind == Engine::TypeKind::Enum) {
        if (NestedInGeneric(type)) return text + "enum is nested in generic type, getting its values not implemented\n";
        for (const Engine::EnumValue& value : type.enumValues) text += "enum value " + value.name + "\n";
        return text;
    }
    // The registry holds no root object class, so every member of the chain is the program's own;
    // private members of base classes are not the type's members.
    int depth = 0;
    // Depth 0 is the type itself and higher values are its bases, which lets the checks below keep
    // the type's own private members and drop inherited ones.
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const auto* list : {&at->fields, &at->staticFields}) {
            for (const FieldInfo& field : *list) {
                if (depth == 0 || field.visibility != Visibility::Private) text += GetFieldDescription(field) + "\n";
            }
        }
        for (const PropertyInfo& property : at->properties) {
            // The getter's visibility decides for the whole property, so a base property with a
            // private getter is left out even when its setter is public.
            if (depth == 0 || property.getterVisibility != Visibility::Private)
                text += GetPropertyDescription(property) + "\n";
        }
        for (const MethodInfo& method : at->methods) {
            if (depth == 0 || method.visibility != Visibility::Private) text += GetMethodDescription(method) + "\n";
        }
    }
    return text;
}

std::string GetTypeDescription(const TypeInfo& type) {
    std::string text;
    const bool isPublic = type.visibility == Visibility::Public;
    // At most one of these three applies, and none does for a nested type that is not public,
    // whose text then starts with its kind.
    if (!IsNested(type) && isPublic) text += "public ";
    if (IsNested(type) && isPublic) text += "nested public ";
    if (!IsNested(type) && !isPublic) text += "private ";
    switch (type.kind) {
        case Engine::TypeKind::Class: text += "class "; break;
        case Engine::TypeKind::Interface: text += "interface "; break;
        case Engine::TypeKind::Enum: text += "enum "; break;
        case Engine::TypeKind::Struct: text += "struct "; break;
    }
    return text + GetNameWithBaseTypes(type) + "\n" + GetMembersDescription(type);
}

std::string GetAssemblyDescription(const Assembly& assembly, const std::string& nameFilter,
                                   const std::string& descriptionFilter) {
    // The total counts the types of the assembly, not those that pass the filters.
    std::string text =
        "Description of assembly " + assembly.name + " (" + std::to_string(assembly.types.size()) + " types total):\n";
    const std::string name = Lower(nameFilter);
    const std::string description = Lower(descriptionFilter);
    for (const TypeInfo* type : assembly.types) {
        // An empty filter is found at position 0 and passes. Testing the name first avoids
        // building the long description of a type that is already ruled out.
        if (Lower(type->fullName).find(name) == std::string::npos) continue;
        const std::string typeText = GetTypeDescription(*type);
        if (Lower(typeText).find(description) == std::string::npos) continue;
        text += typeText + "\n";
    }
    return text;
}

std::string GetAllAssembliesDescription() {
    const auto& groups = Engine::TypeRegistry::Current().Groups();
    std::string text = "All assemblies(" + std::to_string(groups.size()) + ") description:\n";
    for (const Assembly* assembly : groups) text += GetAssemblyDescription(*assembly) + "\n";
    return text;
}

}  // namespace HalvernTools::ReflectionUtils
