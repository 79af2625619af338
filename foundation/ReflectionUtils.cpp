#include "foundation/ReflectionUtils.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>

namespace HalvernTools::ReflectionUtils {

std::vector<const TypeInfo*> GetAllGameAssemblyTypes() { return Engine::TypeRegistry::Current().Types(); }

bool IsAssignableFromAllowingGenerics(const TypeInfo& base, const TypeInfo& given) {
    if (!base.isGenericDefinition) return given.Is(base);
    for (const TypeInfo* at = &given; at != nullptr; at = at->base) {
        for (const TypeInfo* implemented : at->interfaces) {
            if (implemented->genericDefinition == &base) return true;
        }
        if (at == &base || at->genericDefinition == &base) return true;
    }
    return false;
}

std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base) {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* type : GetAllGameAssemblyTypes()) {
        if (type != &base && IsAssignableFromAllowingGenerics(base, *type)) result.push_back(type);
    }
    return result;
}

void ForEachDerivedType(const TypeInfo& base, const std::function<void(const TypeInfo&)>& action) {
    for (const TypeInfo* type : GetAllDerivedTypes(base)) action(*type);
}

bool CanCreateInstance(const TypeInfo& type) { return type.CanCreateInstance(); }

std::unique_ptr<Engine::Reflectable> CreateInstance(const TypeInfo& type) {
    if (!type.CanCreateInstance()) throw ToolkitError("Cannot create an instance of " + type.fullName);
    return type.create();
}

const TypeInfo* GetTypeByName(const std::string& name, bool fullName) {
    return Engine::TypeRegistry::Current().FindByName(name, fullName);
}

bool DoesClassExist(const std::string& fullName) { return GetTypeByName(fullName, true) != nullptr; }

bool DoesClassExistInGameAssembly(const std::string& fullName) {
    return !fullName.empty() && DoesClassExist(fullName);
}

std::string GetName(const TypeInfo& type, bool fullName) { return fullName ? type.fullName : type.shortName; }

std::string FullNameInCode(const TypeInfo& type) {
    std::string name = type.fullName;
    for (char& c : name) {
        if (c == '+') c = '.';
    }
    return name;
}

bool IsStruct(const TypeInfo& type) { return type.kind == Engine::TypeKind::Struct; }

std::optional<std::int64_t> TryParseEnum(const std::string& text, const TypeInfo& enumType) {
    if (enumType.kind != Engine::TypeKind::Enum) return std::nullopt;
    if (const Engine::EnumValue* named = enumType.FindEnumValue(text)) return named->value;
    if (text.empty()) return std::nullopt;
    std::size_t at = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (at == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (!std::isdigit(c) || value > (INT64_MAX - 9) / 10) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return text[0] == '-' ? -value : value;
}

std::string ShortNameOf(const std::type_info& type) {
    if (const TypeInfo* info = Engine::TypeRegistry::Current().Find(type)) return info->shortName;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

bool CanBeIdentifier(const std::string& text) {
    if (text.empty()) return false;
    const auto first = static_cast<unsigned char>(text[0]);
    if (!std::isalpha(first) && first != '_') return false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '_') return false;
    }
    return true;
}

const Engine::FieldInfo* GetFieldInfo(const Engine::Reflectable& object, const std::string& name) {
    const TypeInfo* type = object.GetTypeInfo();
    for (const TypeInfo* at = type; at != nullptr; at = at->base) {
        if (const Engine::FieldInfo* field = at->FindField(name)) return field;
    }
    return nullptr;
}

void* FieldAddress(Engine::Reflectable& object, const std::string& name) {
    const Engine::FieldInfo* field = GetFieldInfo(object, name);
    if (field == nullptr) {
        const TypeInfo* type = object.GetTypeInfo();
        throw ToolkitError("Field " + name + " not found in " + (type != nullptr ? type->shortName : "object"));
    }
    return field->address(&object);
}

Engine::Reflectable* CallStaticMethod(const TypeInfo& type, const std::string& name) {
    const Engine::StaticOperation* operation = type.FindStaticOperation(name);
    if (operation == nullptr) throw ToolkitError("static method " + name + " not found in " + type.shortName);
    return (*operation)();
}

}  // namespace HalvernTools::ReflectionUtils
