/*
 * Answers run-time questions about types, modules, names and members, and reads, writes or calls
 * what it finds. Everything is looked up in the current type registry on each call and no state is
 * kept here, so the registry must be filled first. Member searches walk from the given type to its
 * bases, using the distance walked to decide which inherited members count. The plain finders
 * return nullptr or nullopt on a miss, while the functions that must deliver a value or make a
 * call build on them and throw ToolkitError instead.
 */
#include "foundation/ReflectionUtils.h"

// Sections: types, modules, names, members, calls. The description dump is in
// ReflectionUtilsDescription.cpp.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "engine/core/Errors.h"
#include "foundation/detail/UnicodeCategories.h"
#include "foundation/detail/Utf16Units.h"

namespace HalvernTools::ReflectionUtils {
namespace {

using Engine::FieldInfo;
using Engine::MethodInfo;
using Engine::PropertyInfo;
using Engine::Visibility;

// Fetched anew for each use, so no reference to an earlier registry can linger here.
const Engine::TypeRegistry& Registry() { return Engine::TypeRegistry::Current(); }

bool IsGameCode(const Assembly& assembly) { return !assembly.platform; }

// Whether a member declared at depth (0: the type itself) is among the instance members.
bool SeenAsInstanceMember(Visibility visibility, int depth) { return depth == 0 || visibility != Visibility::Private; }

// Whether a static member declared at depth is among the static members.
bool SeenAsStaticMember(Visibility visibility, int depth) {
    // Narrower than the instance rule: an inherited instance member is lost only when Private, but
    // an inherited static one must be exactly Public or Protected. Any other visibility hides it
    // from subclasses.
    return depth == 0 || visibility == Visibility::Public || visibility == Visibility::Protected;
}

}  // namespace

// --- Section: types ---

// In registration order across the modules, not module by module: a module may be registered in
// parts with other modules in between (the kit's enumerations lead the list, its classes follow
// the framework's), and that one order is the controllers' discovery order.
std::vector<const TypeInfo*> GetAllGameAssemblyTypes() {
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* type : Registry().Types()) {
        // Reads the type's group without a null check, so every registered type must belong to
        // one.
        if (IsGameCode(*type->group)) types.push_back(type);
    }
    return types;
}

namespace {
// A closed form of a generic type: marked as one, or named with its type arguments
// ("Ns.IComparer`1[System.Int32]"), as the registry writes the full names of closed forms.
bool IsClosedGeneric(const TypeInfo& type) {
    // The marker is the cheap answer; the name is parsed only for a type that carries no link to
    // its open definition.
    if (type.genericDefinition != nullptr) return true;
    const std::string& name = type.fullName;
    const auto tick = name.rfind('`');
    if (tick == std::string::npos) return false;
    // In "Ns.IPool`1[System.Int32]" the tick is at 8, the digit at 9, and the scan stops at 10 on
    // "[", so the form is closed. "List`1" runs off the end and is not. The cast to unsigned char
    // is needed because isdigit is undefined for negative values.
    std::size_t at = tick + 1;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) != 0) ++at;
    return at > tick + 1 && at < name.size() && name[at] == '[';
}
}  // namespace

// A generic base, open or closed, is looked for along the given type's base classes, and among
// their interfaces only by open definition. So a closed generic class matches itself and its
// subclasses, while a closed generic interface matches no class that implements it.
bool IsAssignableFromAllowingGenerics(const TypeInfo& base, const TypeInfo& given) {
    // Non-generic bases take the registry's own inheritance test; only generic ones need the walk
    // below.
    if (!base.isGenericDefinition && !IsClosedGeneric(base)) return given.Is(base);
    for (const TypeInfo* at = &given; at != nullptr; at = at->base) {
        for (const TypeInfo* implemented : at->interfaces) {
            // Compares the interface's open definition with the base, so a closed interface given
            // as base finds no match at this line.
            if (implemented->genericDefinition == &base) return true;
        }
        // The first half matches the base itself, or a closed class met on the way up; the second
        // matches a closed form of an open base. Types are compared by address, which relies on
        // there being one TypeInfo for each type.
        if (at == &base || at->genericDefinition == &base) return true;
    }
    return false;
}

namespace {
// Shared by both searches for derived types. The result keeps the order of the list passed in, so
// the caller's choice of list also decides the order of discovery.
std::vector<const TypeInfo*> DerivedAmong(const TypeInfo& base, const std::vector<const TypeInfo*>& types) {
    std::vector<const TypeInfo*> result;
    for (const TypeInfo* type : types) {
        // The assignability test accepts the base as its own match, so it has to be left out by
        // address first.
        if (type != &base && IsAssignableFromAllowingGenerics(base, *type)) result.push_back(type);
    }
    return result;
}
}  // namespace

std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base) { return DerivedAmong(base, GetAllGameAssemblyTypes()); }

std::vector<const TypeInfo*> GetAllDerivedTypes(const TypeInfo& base, const Assembly& assembly) {
    return DerivedAmong(base, assembly.types);
}

void ForEachDerivedType(const TypeInfo& base, const std::function<void(const TypeInfo&)>& action) {
    // The list is complete before the first action runs, so the actions work through a finished
    // copy and not through a search in progress.
    for (const TypeInfo* type : GetAllDerivedTypes(base)) action(*type);
}

bool CanCreateInstance(const TypeInfo& type) { return type.CanCreateInstance(); }

std::unique_ptr<Engine::Reflectable> CreateInstance(const TypeInfo& type, const std::vector<std::any>& arguments) {
    // Tested before the type itself, so a call with arguments reports the missing constructor even
    // for a type that could not be created anyway.
    if (!arguments.empty()) {
        throw ToolkitError("Constructor on type " + type.fullName + " taking " + std::to_string(arguments.size()) +
                           " arguments not found");
    }
    if (!type.CanCreateInstance()) throw ToolkitError("Cannot create an instance of " + type.fullName);
    // The caller owns the new object. The test above has to come first, as it is what turns an
    // uncreatable type into a ToolkitError.
    return type.create();
}

namespace {
const TypeInfo* LastMatch(const std::string& name, const std::vector<const TypeInfo*>& types, bool fullName) {
    const TypeInfo* match = nullptr;
    for (const TypeInfo* type : types) {
        // There is no early return: a later type of the same name replaces an earlier one. This
        // matters most for short names, which types in different namespaces can share. The
        // comparison is exact, including case.
        if ((fullName ? type->fullName : type->shortName) == name) match = type;
    }
    return match;
}
}  // namespace

const TypeInfo* GetTypeByName(const std::string& name, bool allAssemblies, bool fullName) {
    // Both branches search in registration order, so the last match is the one registered last.
    // The game-only branch builds a fresh list on every call, which is worth knowing before
    // calling it in a loop.
    return allAssemblies ? LastMatch(name, Registry().Types(), fullName) : LastMatch(name, GetAllGameAssemblyTypes(), fullName);
}

const TypeInfo* GetTypeByName(const std::string& name, const Assembly& assembly, bool fullName) {
    return LastMatch(name, assembly.types, fullName);
}

void IterateTypes(const std::function<void(const TypeInfo&)>& action, bool allAssemblies) {
    for (const Assembly* assembly : Registry().Groups()) {
        // The module is passed by reference on purpose: a pointer would convert to bool and select
        // this same overload again. Types come out grouped by module here, unlike the interleaved
        // order of GetAllGameAssemblyTypes.
        if (allAssemblies || IsGameCode(*assembly)) IterateTypes(action, *assembly);
    }
}

void IterateTypes(const std::function<void(const TypeInfo&)>& action, const Assembly& assembly) {
    for (const TypeInfo* type : assembly.types) action(*type);
}

// Each level scans the whole registry for direct children and recurses into them. With "Outer",
// "Outer+Inner" and "Outer+Inner+Deep", the first level takes only Inner and Inner's level takes
// Deep, so Deep is visited once. A type is reached only if every type between it and the start is
// registered too. The recursion ends because names get longer at each level.
void IterateNestedTypesRecursively(const TypeInfo& type, const std::function<void(const TypeInfo&)>& action) {
    action(type);
    // The "+" belongs to the prefix so that "OuterOther" is not mistaken for something nested in
    // "Outer".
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
    // An empty name is answered at once, without building the list of game types.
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
        // The scan goes on after the first match just to notice a second one. DoesAssemblyExist
        // and the four fixed-name getters go through here, so they can throw for the same reason.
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

// --- Section: names ---

std::string GetName(const TypeInfo& type, bool fullName) { return fullName ? type.fullName : type.shortName; }

// Works on a copy, so the registered name keeps its "+", which the nested-type search depends on.
// "Ns.Outer+Inner" becomes "Ns.Outer.Inner".
std::string FullNameInCode(const TypeInfo& type) {
    std::string name = type.fullName;
    for (char& c : name) {
        if (c == '+') c = '.';
    }
    return name;
}

// Built-in kinds are answered from the traits table, the rest by the switch. Lists and nullable
// values recurse into their element, so a nullable Int32 gives "Int32" or "System.Int32" with no
// sign of being nullable.
std::string ValueTypeName(const Engine::ValueType& type, bool fullName) {
    using Engine::ValueKind;
    const auto system = [fullName](const char* name) { return fullName ? std::string("System.") + name : std::string(name); };
    // Prefers the registered type's own name and falls back to the given word when the value type
    // has no link to a registered type.
    const auto registered = [fullName](const TypeInfo* info, const char* otherwise) {
        return info != nullptr ? (fullName ? info->fullName : info->shortName) : std::string(otherwise);
    };
    // Has to stay ahead of the switch: a kind with a system name never reaches the cases below.
    if (const char* name = Engine::TraitsOf(type.kind).systemName) return system(name);
    switch (type.kind) {
        case ValueKind::Enum: return registered(type.enumType, "Enum");
        case ValueKind::Struct: return registered(type.structType, "ValueType");
        case ValueKind::List:
            if (!fullName) return "List`1";
            // The element is always written with its full name, as this line is reached only for
            // full names. A list of lists of Int32 nests the brackets:
            // "System.Collections.Generic.List`1[System.Collections.Generic.List`1[System.Int32]]".
            // Without an element the brackets stay empty.
            return "System.Collections.Generic.List`1[" + (type.element ? ValueTypeName(*type.element, true) : "") + "]";
        case ValueKind::ObjectRef:
        case ValueKind::Pointer: return registered(type.refType, "Object");
        case ValueKind::Custom: {
            const std::string name = type.custom ? type.custom->typeName : std::string("Object");
            const auto dot = name.rfind('.');
            // The short form keeps what follows the last dot, so "A.B.C" gives "C"; a name without
            // a dot is returned whole.
            return fullName || dot == std::string::npos ? name : name.substr(dot + 1);
        }
        case ValueKind::Nullable: return type.element ? ValueTypeName(*type.element, fullName) : system("Object");
        default: break;
    }
    return system("Object");
}

bool IsPrimitiveOrDecimal(const Engine::ValueType& type) { return Engine::IsPrimitiveKind(type.kind); }

bool IsStruct(const TypeInfo& type) { return type.kind == Engine::TypeKind::Struct; }

// Names are tried before numbers. "+5" is read from its second character and gives 5, if 5 is one
// of the values; "-3" is read as it stands. An empty text, a lone "+", "12abc" and a number that
// is no value of the enumeration all give nullopt, as does a type that is not an enumeration.
std::optional<std::int64_t> TryParseEnum(const std::string& text, const TypeInfo& enumType) {
    if (enumType.kind != Engine::TypeKind::Enum) return std::nullopt;
    if (const Engine::EnumValue* named = enumType.FindEnumValue(text)) return named->value;
    // A number counts only when it is one of the enumeration's values.
    const std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
    // The length test comes first so that text[1] is read only when a character follows the plus.
    // Without the sign test "+-5" would pass as -5, because from_chars accepts a minus of its own.
    if (start == text.size() || (start == 1 && (text[1] == '+' || text[1] == '-'))) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + start, end, value);
    // A number too large for 64 bits sets the error; leftover characters show as stop short of the
    // end. from_chars skips no white space, so " 5" fails as well.
    if (error != std::errc() || stop != end) return std::nullopt;
    if (enumType.FindEnumValue(value) == nullptr) return std::nullopt;
    return value;
}

std::string ShortNameOf(const std::type_info& type) {
    if (const TypeInfo* info = Registry().Find(type)) return info->shortName;
    std::string name = Engine::TypeNameOf(type);
    // Seven is the length of "System.", so "System.Int32" gives "Int32". The rfind from position 0
    // is a test for the prefix only.
    if (name.rfind("System.", 0) == 0) return name.substr(7);
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

// Letters and digits are those of Unicode (categories L* and Nd), checked per UTF-16 unit as the
// toolkit's text helpers do: a character beyond the basic plane is two surrogate units, and a
// surrogate is no letter. Broken UTF-8 decodes to U+FFFD, which is none either.
bool CanBeIdentifier(const std::string& text) {
    if (text.empty()) return false;
    for (std::size_t at = 0; at < text.size();) {
        const HalvernTools::detail::DecodedCodePoint decoded = HalvernTools::detail::DecodeUtf8At(text, at);
        // Taken before the position moves on, as it is what refuses a digit in first place: "a9"
        // passes and "9a" does not.
        const bool first = at == 0;
        at += decoded.length;
        if (decoded.value == U'_') continue;
        // Must precede the narrowing below, which would otherwise cut a large code point down to
        // an unrelated 16-bit unit that might count as a letter.
        if (decoded.value > 0xFFFF) return false;
        const auto unit = static_cast<char16_t>(decoded.value);
        if (HalvernTools::detail::IsUnicodeLetter(unit)) continue;
        if (!first && HalvernTools::detail::IsUnicodeDecimalDigit(unit)) continue;
        return false;
    }
    return true;
}

// --- Section: members ---

const std::string& MemberInfo::name() const {
    // The pointer that belongs to the kind must be set, as it is followed unchecked. The return
    // after the switch is reached only by a kind that none of the cases names.
    switch (kind) {
        case MemberKind::Field: return field->name;
        case MemberKind::Property: return property->name;
        case MemberKind::Method: return method->name;
    }
    return field->name;
}

bool MemberInfo::isStatic() const {
    switch (kind) {
        case MemberKind::Field: return field->isStatic;
        case MemberKind::Property: return property->isStatic;
        case MemberKind::Method: return method->isStatic;
    }
    return false;
}

const Engine::AttributeList& MemberInfo::attributes() const {
    switch (kind) {
        case MemberKind::Field: return field->attributes;
        case MemberKind::Property: return property->attributes;
        case MemberKind::Method: return method->attributes;
    }
    return field->attributes;
}

// Turns an unregistered class into an error that names the member wanted. The plain finders return
// nullptr in that case, so callers run this first to keep "class not registered" apart from
// "member not found".
const TypeInfo& detail::TypeOf(const Engine::Reflectable& object, const std::string& member) {
    const TypeInfo* type = object.GetTypeInfo();
    if (type == nullptr) {
        throw ToolkitError("The class " + ShortNameOf(typeid(object)) + " is not registered, so its member " + member +
                           " cannot be found");
    }
    return *type;
}

// Names the declared type of the member first and the C++ type it was confronted with second. When
// a property is set, that second type is the one of the value offered.
std::string detail::CastError(const std::string& what, const std::type_info& wanted, const Engine::ValueType& type) {
    return "Specified cast is not valid: " + what + " is a " + ValueTypeName(type, true) + ", not a " +
           Engine::TypeNameOf(wanted);
}

// Differs from CastError in reporting what the any really contains, not what the member is
// declared to be.
std::string detail::HeldCastError(const std::string& what, const std::any& value, const std::type_info& wanted) {
    return "Specified cast is not valid: " + what + " holds a " + Engine::TypeNameOf(value.type()) + ", not a " +
           Engine::TypeNameOf(wanted);
}

std::optional<MemberInfo> FindInstanceField(const TypeInfo& type, const std::string& name) {
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        const FieldInfo* field = at->FindField(name);
        // A private field of a base does not end the search: the walk continues, and a visible
        // field of the same name further up can still be found. The nearest visible one wins.
        if (field != nullptr && SeenAsInstanceMember(field->visibility, depth)) {
            return MemberInfo{MemberKind::Field, field, nullptr, nullptr, at};
        }
    }
    return std::nullopt;
}

std::optional<MemberInfo> FindInstanceProperty(const TypeInfo& type, const std::string& name) {
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const PropertyInfo& property : at->properties) {
            // Visibility is judged by the getter, even when the caller means to write. An
            // inherited property with a private getter is therefore not found by SetProperty
            // either, whatever its setter.
            if (property.name == name && !property.isStatic && SeenAsInstanceMember(property.getterVisibility, depth)) {
                return MemberInfo{MemberKind::Property, nullptr, &property, nullptr, at};
            }
        }
    }
    return std::nullopt;
}

const FieldInfo* GetFieldInfo(const Engine::Reflectable& object, const std::string& name) {
    const TypeInfo* type = object.GetTypeInfo();
    if (type == nullptr) return nullptr;
    const std::optional<MemberInfo> found = FindInstanceField(*type, name);
    return found ? found->field : nullptr;
}

const PropertyInfo* GetPropertyInfo(const Engine::Reflectable& object, const std::string& name) {
    const TypeInfo* type = object.GetTypeInfo();
    if (type == nullptr) return nullptr;
    const std::optional<MemberInfo> found = FindInstanceProperty(*type, name);
    return found ? found->property : nullptr;
}

void* FieldAddress(Engine::Reflectable& object, const std::string& name) {
    const TypeInfo& type = detail::TypeOf(object, name);
    const FieldInfo* field = GetFieldInfo(object, name);
    if (field == nullptr) throw ToolkitError("Field " + name + " not found in " + type.shortName);
    // The address points into the object itself, so it is good only as long as the object lives,
    // and writes through it bypass the checks of SetValue.
    return field->address(&object);
}

std::any GetProperty(const Engine::Reflectable& object, const std::string& name) {
    const TypeInfo& type = detail::TypeOf(object, name);
    const PropertyInfo* property = GetPropertyInfo(object, name);
    if (property == nullptr) throw ToolkitError("Property " + name + " not found in " + type.shortName);
    if (!property->get) throw ToolkitError("Property " + name + " of " + type.shortName + " has no getter");
    return property->get(&object);
}

void SetProperty(Engine::Reflectable& object, const std::string& name, const std::any& value) {
    const TypeInfo& type = detail::TypeOf(object, name);
    const PropertyInfo* property = GetPropertyInfo(object, name);
    if (property == nullptr) throw ToolkitError("Property " + name + " not found in " + type.shortName);
    if (!property->set) throw ToolkitError("Property " + name + " of " + type.shortName + " has no setter");
    // The stored type must match exactly, with no numeric conversion: a long offered to an int
    // property throws. An empty any skips this test and is handed to the setter as it is.
    if (value.has_value() && value.type() != property->type.storedType) {
        throw ToolkitError(detail::CastError("property " + name, value.type(), property->type));
    }
    property->set(&object, value);
}

const FieldInfo* GetStaticFieldInfo(const TypeInfo& type, const std::string& name) {
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const FieldInfo& field : at->staticFields) {
            // The returned pointer refers to the registry's own entry and is not the caller's to
            // delete.
            if (field.name == name && SeenAsStaticMember(field.visibility, depth)) return &field;
        }
    }
    return nullptr;
}

const PropertyInfo* GetStaticPropertyInfo(const TypeInfo& type, const std::string& name) {
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const PropertyInfo& property : at->properties) {
            if (property.name == name && property.isStatic && SeenAsStaticMember(property.getterVisibility, depth)) {
                return &property;
            }
        }
    }
    return nullptr;
}

// Fields are preferred over properties of the same name, even when the property is declared
// nearer. With fail false a missing member gives an empty any, but a field whose type has no load
// function throws regardless.
std::any GetStaticField(const TypeInfo& type, const std::string& name, bool fail) {
    if (const FieldInfo* field = GetStaticFieldInfo(type, name)) {
        if (field->type.load == nullptr) throw ToolkitError("The static field " + name + " of " + type.shortName + " cannot be copied");
        return field->type.load(field->address(nullptr));
    }
    // A property without a getter counts as not found and falls through to the handling of a miss.
    if (const PropertyInfo* property = GetStaticPropertyInfo(type, name); property != nullptr && property->get) {
        return property->get(nullptr);
    }
    if (fail) throw ToolkitError(type.shortName + " has no static field or property with name " + name);
    return {};
}

// An indexer is a property named "Item" with a single int index and exactly the item type asked
// for. Visibility plays no part, and the nearest class that declares one wins.
const PropertyInfo* GetIndexerInfo(const TypeInfo& type, std::type_index itemType) {
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        for (const PropertyInfo& property : at->properties) {
            if (property.name == "Item" && property.type.storedType == itemType && property.indexParameters.size() == 1 &&
                property.indexParameters.front() == typeid(int)) {
                return &property;
            }
        }
    }
    return nullptr;
}

namespace {
std::string Describe(const MemberInfo& member) {
    return (member.declaringType != nullptr ? member.declaringType->shortName + "." : std::string()) + member.name();
}

// The address of a field's value: the object's for an instance field (which needs an object).
void* FieldAt(const MemberInfo& member, const Engine::Reflectable* object) {
    if (member.field->isStatic) return member.field->address(nullptr);
    // Throws before any address is computed, so reads and writes alike stop here when the object
    // is missing.
    if (object == nullptr) throw ToolkitError("Non-static field " + Describe(member) + " requires a target");
    // The cast lets GetValue, which has only a const object, share this helper with SetValue. The
    // address is used just for loading on that path, so the const object is not written through
    // it.
    return member.field->address(const_cast<Engine::Reflectable*>(object));
}
}  // namespace

std::any GetValue(const MemberInfo& member, const Engine::Reflectable* object) {
    if (member.kind == MemberKind::Field && member.field != nullptr) {
        if (member.field->type.load == nullptr) throw ToolkitError("The field " + Describe(member) + " cannot be copied");
        return member.field->type.load(FieldAt(member, object));
    }
    if (member.kind == MemberKind::Property && member.property != nullptr) {
        if (!member.property->get) throw ToolkitError("Property " + Describe(member) + " has no getter");
        if (!member.property->isStatic && object == nullptr) {
            throw ToolkitError("Non-static property " + Describe(member) + " requires a target");
        }
        return member.property->get(object);
    }
    throw ToolkitError("GetValue takes a field or a property; " + Describe(member) + " is neither");
}

void SetValue(const MemberInfo& member, Engine::Reflectable* object, const std::any& value) {
    if (member.kind == MemberKind::Field && member.field != nullptr) {
        // A null store function is tested first, so the address is computed only for a field that
        // can be written. The store function itself reports a value that does not fit by returning
        // false, and both cases end in the same message.
        if (member.field->type.store == nullptr || !member.field->type.store(FieldAt(member, object), value)) {
            throw ToolkitError("Object of type '" + (value.has_value() ? Engine::TypeNameOf(value.type()) : std::string("null")) +
                               "' cannot be converted to " + ValueTypeName(member.field->type, true) + " for the field " +
                               Describe(member));
        }
        return;
    }
    if (member.kind == MemberKind::Property && member.property != nullptr) {
        if (!member.property->set) throw ToolkitError("Property " + Describe(member) + " has no setter");
        if (!member.property->isStatic && object == nullptr) {
            throw ToolkitError("Non-static property " + Describe(member) + " requires a target");
        }
        // An empty any reports typeid(void) and so fails here for a property of any real type,
        // unlike in SetProperty, which lets it through.
        if (value.type() != member.property->type.storedType) {
            throw ToolkitError(detail::CastError("property " + member.name(), value.type(), member.property->type));
        }
        member.property->set(object, value);
        return;
    }
    throw ToolkitError("SetValue takes a field or a property; " + Describe(member) + " is neither");
}

// Accepts null and answers null for a method, so callers can pass on the result of a failed
// search. The type returned belongs to the registry entry.
const Engine::ValueType* GetFieldPropertyType(const MemberInfo* member) {
    if (member == nullptr) return nullptr;
    if (member->kind == MemberKind::Field && member->field != nullptr) return &member->field->type;
    if (member->kind == MemberKind::Property && member->property != nullptr) return &member->property->type;
    return nullptr;
}

// Lists all fields first, from the type up to its last base, and then all properties in the same
// order. Static members are taken only from the type itself. Nothing is merged: a property
// declared again in a subclass appears once for each class that declares it.
std::vector<MemberInfo> GetPublicFieldsAndProperties(const TypeInfo& type) {
    std::vector<MemberInfo> members;
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const FieldInfo& field : at->fields) {
            if (field.visibility == Visibility::Public) members.push_back({MemberKind::Field, &field, nullptr, nullptr, at});
        }
        for (const FieldInfo& field : at->staticFields) {
            if (depth == 0 && field.visibility == Visibility::Public) {
                members.push_back({MemberKind::Field, &field, nullptr, nullptr, at});
            }
        }
    }
    // The properties need a walk of their own from the type itself, so the depth has to start
    // over.
    depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const PropertyInfo& property : at->properties) {
            if (property.getterVisibility == Visibility::Public && (depth == 0 || !property.isStatic)) {
                members.push_back({MemberKind::Property, nullptr, &property, nullptr, at});
            }
        }
    }
    return members;
}

// --- Section: calls ---

namespace {

// Compares stored types one by one and in order; the count is checked first so that both lists can
// be indexed together.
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
    // An empty invoke function is reported here, as calling it would throw a
    // std::bad_function_call or worse instead of a ToolkitError.
    if (!method.invoke) throw ToolkitError("The method " + where + " cannot be invoked without its type argument");
    try {
        // A static method gets no target even when the caller has one, so CallMethod can pass its
        // object without looking at the kind of method.
        return method.invoke(method.isStatic ? nullptr : target, arguments);
    } catch (const Engine::EngineError& error) {
        // Argument mismatches come from the registry's unpacking; they are the caller's failure.
        throw ToolkitError(error.what());
    }
}

}  // namespace

// The method is chosen by name alone; the arguments are checked only when the call is made. A
// static method in a subclass thus hides those of the same name in its bases, whatever their
// parameters.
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
    // Only the methods declared by the type itself are considered, with no walk to its bases, and
    // the first one with the right parameter types is called.
    for (const MethodInfo& method : type.methods) {
        if (!method.isStatic || !method.hasGenericParameters || method.name != name || !ParametersAre(method, parameterTypes)) {
            continue;
        }
        try {
            return method.invokeGeneric(typeArgument, arguments);
        } catch (const Engine::EngineError& error) {
            // Gives failures of the generic call the same type that Invoke gives to ordinary ones.
            // Other exceptions pass through unchanged.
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
            if (method.isStatic ? !SeenAsStaticMember(method.visibility, depth) : !SeenAsInstanceMember(method.visibility, depth)) {
                continue;
            }
            // A base's Foo(int) is dropped when a subclass declares Foo(int), leaving one
            // candidate. With Foo(int) in the subclass and Foo(string) in the base both stay, and
            // the call is refused. A generic method never hides a plain one.
            const bool hidden = depth > 0 && std::any_of(seen.begin(), seen.end(), [&method](const MethodInfo* nearer) {
                return nearer->hasGenericParameters == method.hasGenericParameters && SameParameters(*nearer, method);
            });
            if (!hidden) seen.push_back(&method);
        }
    }
    if (seen.empty()) throw ToolkitError("Method " + name + " not found in " + type.shortName);
    // The arguments are not used to choose between candidates; a caller with overloads needs
    // CallMethodExplicitParamTypes.
    if (seen.size() > 1) throw ToolkitError("Ambiguous match found for " + type.shortName + "." + name);
    return Invoke(*seen.front(), &object, arguments, type.shortName + "." + name);
}

void CallMethodExplicitParamTypes(Engine::Reflectable& object, const std::string& name,
                                  std::vector<std::pair<std::type_index, std::any>> arguments) {
    const TypeInfo& type = detail::TypeOf(object, name);
    std::vector<std::type_index> types;
    std::vector<std::any> values;
    // Splits the pairs into two lists that share their order, so each type still describes the
    // value at the same index. The values are moved out, which is fine because the pairs were
    // taken by value.
    for (auto& [parameterType, value] : arguments) {
        types.push_back(parameterType);
        values.push_back(std::move(value));
    }
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        for (const MethodInfo& method : at->methods) {
            // Public methods alone qualify here, unlike in CallMethod. The walk starts at the
            // object's own class and stops at the first exact match, so an override is called
            // before the base's version and no ambiguity can arise.
            if (method.name == name && method.visibility == Visibility::Public && !method.hasGenericParameters &&
                ParametersAre(method, types)) {
                (void)Invoke(method, &object, values, type.shortName + "." + name);
                return;
            }
        }
    }
    // The message gives the number of types and not their names, so a wrong type and a wrong count
    // read alike.
    throw ToolkitError("Public method " + name + " with " + std::to_string(types.size()) +
                       " parameters of the given types not found in " + type.shortName);
}

}  // namespace HalvernTools::ReflectionUtils
