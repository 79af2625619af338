/*
 * Collects descriptions of C++ types in registration order and answers lookups by C++ type or by
 * name. Add stores each description once in a deque, and the order list, the maps and the groups
 * hold pointers to it that stay valid as the deque grows. References between types are kept as C++
 * type indexes at first; Finalize turns them into pointers, so it must run after the types they
 * name have been added. TypeNameOf reads whichever registry is current, while the member lookups
 * work on the registry they are called on.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <cxxabi.h>

#include "engine/base/Errors.h"

namespace Engine {
namespace {

// The static is built on the first call, so a program that keeps another registry current
// throughout never creates it.
TypeRegistry& DefaultRegistry() {
    static TypeRegistry registry;   // Used only when no program or test made one current.
    return registry;
}

// The C++ name of a type as its source writes it, never the compiler's mangled one.
std::string CppNameOf(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. On failure it
    // gives null and a non-zero status, and the raw type.name() is returned instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

// The choice is made anew on each call, so a reference kept from an earlier call does not follow a
// later switch of registry.
TypeRegistry& TypeRegistry::Current() {
    TypeRegistry* current = CurrentInstance<TypeRegistry>::CurrentOrNull();
    return current != nullptr ? *current : DefaultRegistry();
}

TypeRegistry::ScopedCurrent::ScopedCurrent(TypeRegistry& registry) : scope(&registry) {}

// Saves the group in force before replacing it, so scopes nest: opening B inside A sends types to
// B, and closing B returns to A. The outermost scope saves null, which sends later types to the
// unnamed group.
TypeRegistry::GroupScope::GroupScope(TypeRegistry& registry, const std::string& name, bool platform)
    : owner(registry), previous(registry.currentGroup) {
    registry.currentGroup = &registry.GroupNamed(name, platform);
}

// Scopes on one registry must end in the reverse of the order they began, or this puts back a
// group whose scope has already ended. The registry must outlive the scope, as owner is a
// reference.
TypeRegistry::GroupScope::~GroupScope() { owner.currentGroup = previous; }

// Finds a group by a linear search or creates it at the end of the order. The returned reference
// stays valid as groups grows, since a deque does not move its elements on emplace_back.
TypeGroup& TypeRegistry::GroupNamed(const std::string& name, bool platform) {
    for (TypeGroup& group : groups) {
        if (group.name == name) return group;
    }
    TypeGroup& group = groups.emplace_back();
    group.name = name;
    group.platform = platform;
    groupOrder.push_back(&group);
    return group;
}

// The checks all come before the first change, so a refused registration leaves the storage, the
// maps and the groups as they were.
TypeInfo& TypeRegistry::Add(std::string shortName, std::string fullName, TypeKind kind, std::type_index cppType) {
    if (fullName.empty()) {
        throw EngineError("TypeRegistry: the type with the short name '" + shortName + "' (" + CppNameOf(cppType) +
                          ") has an empty full name");
    }
    if (shortName.empty()) {
        throw EngineError("TypeRegistry: the type '" + fullName + "' (" + CppNameOf(cppType) +
                          ") has an empty short name");
    }
    if (byType.count(cppType) != 0) {
        throw EngineError("TypeRegistry: " + fullName + " is registered twice");
    }
    if (const auto taken = byFullName.find(fullName); taken != byFullName.end()) {
        throw EngineError("TypeRegistry: the full name " + fullName + " is taken by " +
                          CppNameOf(taken->second->cppType) + "; " + CppNameOf(cppType) +
                          " cannot be registered under it too");
    }
    TypeInfo& info = storage.emplace_back();
    info.shortName = std::move(shortName);
    info.fullName = std::move(fullName);
    info.kind = kind;
    info.cppType = cppType;
    // Taken before the push below, so the index is the type's position in order: the first type
    // gets 0, the third gets 2.
    info.registryIndex = order.size();
    // The unnamed group is created by the first type that needs it, and takes its place in the
    // group order at that moment.
    TypeGroup& group = currentGroup != nullptr ? *currentGroup : GroupNamed("", false);
    info.group = &group;
    group.types.push_back(&info);
    order.push_back(&info);
    byType.emplace(cppType, &info);
    // The parameter fullName has been moved from by now, so the key is copied from info.
    byFullName.emplace(info.fullName, &info);
    return info;
}

// Fills in the description pointer for the type that value refers to, going down through lists and
// nullables. The where text is used only in the error message.
void TypeRegistry::Resolve(ValueType& value, const std::string& where, bool strict) {
    switch (value.kind) {
        case ValueKind::Enum:
        case ValueKind::Struct:
        case ValueKind::ObjectRef:
        case ValueKind::Pointer: {
            // cppType holds the type referred to, not the field's own: for a Handle to Door it is
            // Door.
            auto found = byType.find(value.cppType);
            if (found == byType.end()) {
                if (!strict) break;
                throw EngineError("TypeRegistry: " + where + " uses a type that is not registered (" +
                                  value.cppType.name() + ")");
            }
            if (value.kind == ValueKind::Enum) value.enumType = found->second;
            if (value.kind == ValueKind::Struct) value.structType = found->second;
            if (value.kind == ValueKind::ObjectRef || value.kind == ValueKind::Pointer) value.refType = found->second;
            break;
        }
        case ValueKind::List:
        case ValueKind::Nullable: {
            // The element is shared and const, so a copy is resolved and put in its place; other
            // holders of the old description see no change. A list of lists of an enum passes
            // through here twice before the Enum case is reached.
            ValueType element = *value.element;
            Resolve(element, where, strict);
            value.element = std::make_shared<const ValueType>(std::move(element));
            break;
        }
        default: break;
    }
}

// Links bases, interfaces and generic definitions first, then the types of fields, properties and
// methods. An error stops it at the first missing type, with what came before already linked.
void TypeRegistry::Finalize() {
    auto lookup = [this](std::type_index type, const TypeInfo& owner, const char* what) -> TypeInfo* {
        auto found = byType.find(type);
        if (found == byType.end()) {
            throw EngineError("TypeRegistry: the " + std::string(what) + " of " + owner.fullName +
                              " is not registered");
        }
        return found->second;
    };
    for (auto& [info, type] : pendingBases) info->base = lookup(type, *info, "base class");
    for (auto& [info, type] : pendingInterfaces) info->interfaces.push_back(lookup(type, *info, "interface"));
    for (auto& [info, type] : pendingGenerics) info->genericDefinition = lookup(type, *info, "generic definition");
    // Emptied so that a second call does not append the same interfaces again.
    pendingBases.clear();
    pendingInterfaces.clear();
    pendingGenerics.clear();
    for (TypeInfo& info : storage) {
        // Instance fields are the strict case: an unregistered type in one throws, with a place
        // such as Ns.Door.state in the message.
        for (FieldInfo& field : info.fields) Resolve(field.type, info.fullName + "." + field.name, true);
        // A member's value type names a registered type where there is one; the others (a plain
        // Reflectable, a service class) stay without a description.
        for (FieldInfo& field : info.staticFields) Resolve(field.type, info.fullName + "." + field.name, false);
        for (PropertyInfo& property : info.properties)
            Resolve(property.type, info.fullName + "." + property.name, false);
        for (MethodInfo& method : info.methods) {
            const std::string where = info.fullName + "." + method.name;
            if (method.returnsValue) Resolve(method.returnType, where, false);
            for (ParameterInfo& parameter : method.parameters) Resolve(parameter.type, where, false);
        }
    }
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

const TypeInfo& TypeRegistry::Get(std::type_index type) const {
    const TypeInfo* info = Find(type);
    if (info == nullptr) throw EngineError(std::string("TypeRegistry: type not registered: ") + type.name());
    return *info;
}

// Scans to the end instead of stopping at the first hit, which is what makes the last match win.
// That matters for short names: with A.Item and then B.Item registered, Item gives B.Item. Add
// refuses a repeated full name. Null means no match.
const TypeInfo* TypeRegistry::FindByName(const std::string& name, bool fullName) const {
    const TypeInfo* match = nullptr;
    for (const TypeInfo* info : order) {
        if ((fullName ? info->fullName : info->shortName) == name) match = info;
    }
    return match;
}

std::string TypeNameOf(std::type_index type) {
    // char16_t and std::uint16_t are different C++ types of the same size, so each needs its own
    // entry.
    static const std::pair<std::type_index, const char*> systemNames[] = {
        {typeid(void), "System.Void"},
        {typeid(bool), "System.Boolean"},
        {typeid(std::uint8_t), "System.Byte"},
        {typeid(std::int8_t), "System.SByte"},
        {typeid(char16_t), "System.Char"},
        {typeid(std::int16_t), "System.Int16"},
        {typeid(std::uint16_t), "System.UInt16"},
        {typeid(std::int32_t), "System.Int32"},
        {typeid(std::uint32_t), "System.UInt32"},
        {typeid(std::int64_t), "System.Int64"},
        {typeid(std::uint64_t), "System.UInt64"},
        {typeid(float), "System.Single"},
        {typeid(double), "System.Double"},
        {typeid(std::string), "System.String"},
    };
    // The registry is asked before the table, so a registered type's full name wins over a system
    // name.
    if (const TypeInfo* info = TypeRegistry::Current().Find(type)) return info->fullName;
    for (const auto& [cppType, name] : systemNames) {
        if (cppType == type) return name;
    }
    return CppNameOf(type);
}

std::string ShortNameOf(const std::string& fullName) {
    // A generic type's arguments ("IComparer`1[System.Int32]") hold full names of their own.
    const std::string_view name = std::string_view(fullName).substr(0, fullName.find('['));
    // Searching the cut name matters: in Ns.Box[System.Int32] the last dot of the whole string
    // lies inside the brackets and would give "Int32]".
    const std::size_t dot = name.rfind('.');
    // Copies out of the view, which points into fullName. A name ending in a dot gives an empty
    // short name, which Add refuses.
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

}  // namespace Engine
