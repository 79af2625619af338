/*
 * Looks members up by name along a type's base chain and reads or writes them through the
 * accessors held in the metadata. The by-name functions for an object first get its TypeInfo, then
 * call the Find functions, which walk upwards with a depth count so that the visibility rules can
 * tell own members from inherited ones. GetValue and SetValue skip the search and act on a
 * MemberInfo found earlier. Returned member pointers lead into the type records, and static
 * members are reached by passing a null object to the same accessors.
 */
#include "foundation/ReflectionMembers.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/ReflectionNames.h"
#include "foundation/detail/MemberVisibility.h"

namespace HalvernTools::ReflectionUtils {
namespace {

using detail::SeenAsInstanceMember;
using detail::SeenAsStaticMember;
using Engine::FieldInfo;
using Engine::PropertyInfo;
using Engine::Visibility;

}  // namespace

// The result is a reference, so the fallback has to be a static string that outlives the call. A
// null pointer for the stated kind gives that empty name, which lets error messages describe an
// incomplete member.
const std::string& MemberInfo::name() const {
    // A description that names no member has no name.
    static const std::string none;
    switch (kind) {
        case MemberKind::Field: return field != nullptr ? field->name : none;
        case MemberKind::Property: return property != nullptr ? property->name : none;
        case MemberKind::Method: return method != nullptr ? method->name : none;
    }
    return none;
}

// Unlike name(), this follows the pointer chosen by kind without a null check, so call it only on
// a description whose matching pointer is set.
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

// Callers run this before the lookup because GetFieldInfo and GetPropertyInfo return null both for
// an unregistered class and for a missing member; the early throw keeps the two errors apart. The
// member name is used only in the message.
const TypeInfo& detail::TypeOf(const Engine::Reflectable& object, const std::string& member) {
    const TypeInfo* type = object.GetTypeInfo();
    if (type == nullptr) {
        throw ToolkitError("The class " + ShortNameOf(typeid(object)) + " is not registered, so its member " + member +
                           " cannot be found");
    }
    return *type;
}

std::string detail::CastError(const std::string& what, const std::type_info& wanted, const Engine::ValueType& type) {
    return "Specified cast is not valid: " + what + " is a " + ValueTypeName(type, true) + ", not a " +
           Engine::TypeNameOf(wanted);
}

std::string detail::HeldCastError(const std::string& what, const std::any& value, const std::type_info& wanted) {
    return "Specified cast is not valid: " + what + " holds a " + Engine::TypeNameOf(value.type()) + ", not a " +
           Engine::TypeNameOf(wanted);
}

std::optional<MemberInfo> FindInstanceField(const TypeInfo& type, const std::string& name) {
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        const FieldInfo* field = at->FindField(name);
        // A hidden match does not end the search: with a private x in the direct base and a
        // protected x one level higher, the higher one is returned. The declaring type recorded is
        // the level where the field was found, not the type asked about.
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
            // Static and instance properties share one list, so static ones are filtered here. The
            // getter's visibility stands for the property, also when the caller means to write it.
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
    // An empty value skips the type check and goes to the setter as it is. A non-empty one must
    // hold exactly the stored type, since std::any does no conversion: an int is refused for a
    // double property.
    if (value.has_value() && value.type() != property->type.storedType) {
        throw ToolkitError(detail::CastError("property " + name, value.type(), property->type));
    }
    property->set(&object, value);
}

const FieldInfo* GetStaticFieldInfo(const TypeInfo& type, const std::string& name) {
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const FieldInfo& field : at->staticFields) {
            // Static fields have a list of their own, so no static test is needed. The nearest
            // visible match wins and hides one of the same name further up.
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

std::any GetStaticField(const TypeInfo& type, const std::string& name, bool fail) {
    // A field is preferred to a property of the same name, even one declared nearer to the type,
    // because the whole base chain is searched for fields first.
    if (const FieldInfo* field = GetStaticFieldInfo(type, name)) {
        // This throws even when fail is false, since the member exists and only its value cannot
        // be delivered.
        if (field->type.load == nullptr)
            throw ToolkitError("The static field " + name + " of " + type.shortName + " cannot be copied");
        return field->type.load(field->address(nullptr));
    }
    // A property without a getter counts as not found, so it ends in the failure text or an empty
    // value.
    if (const PropertyInfo* property = GetStaticPropertyInfo(type, name); property != nullptr && property->get) {
        return property->get(nullptr);
    }
    if (fail) throw ToolkitError(type.shortName + " has no static field or property with name " + name);
    return {};
}

const PropertyInfo* GetIndexerInfo(const TypeInfo& type, std::type_index itemType) {
    for (const TypeInfo* at = &type; at != nullptr; at = at->base) {
        for (const PropertyInfo& property : at->properties) {
            // The size test must come before front(), which is undefined on an empty list. An
            // "Item" with another value type or parameter is passed over and the walk goes on into
            // the bases; visibility plays no part.
            if (property.name == "Item" && property.type.storedType == itemType &&
                property.indexParameters.size() == 1 && property.indexParameters.front() == typeid(int)) {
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
    if (object == nullptr) throw ToolkitError("Non-static field " + Describe(member) + " requires a target");
    return member.field->address(const_cast<Engine::Reflectable*>(object));
}
}  // namespace

std::any GetValue(const MemberInfo& member, const Engine::Reflectable* object) {
    if (member.kind == MemberKind::Field && member.field != nullptr) {
        if (member.field->type.load == nullptr)
            throw ToolkitError("The field " + Describe(member) + " cannot be copied");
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
        // A missing store is tested first, so FieldAt runs only when there is something to call;
        // it may throw its own error for a missing target. A false result from store means the
        // value was refused, and an empty value is then reported as 'null'.
        if (member.field->type.store == nullptr || !member.field->type.store(FieldAt(member, object), value)) {
            throw ToolkitError("Object of type '" +
                               (value.has_value() ? Engine::TypeNameOf(value.type()) : std::string("null")) +
                               "' cannot be converted to " + ValueTypeName(member.field->type, true) +
                               " for the field " + Describe(member));
        }
        return;
    }
    if (member.kind == MemberKind::Property && member.property != nullptr) {
        if (!member.property->set) throw ToolkitError("Property " + Describe(member) + " has no setter");
        if (!member.property->isStatic && object == nullptr) {
            throw ToolkitError("Non-static property " + Describe(member) + " requires a target");
        }
        // Unlike SetProperty, this also checks an empty value: its type() is typeid(void), so it
        // does not match a property of an ordinary type and is thrown as a cast error.
        if (value.type() != member.property->type.storedType) {
            throw ToolkitError(detail::CastError("property " + member.name(), value.type(), member.property->type));
        }
        member.property->set(object, value);
        return;
    }
    throw ToolkitError("SetValue takes a field or a property; " + Describe(member) + " is neither");
}

const Engine::ValueType* GetFieldPropertyType(const MemberInfo* member) {
    if (member == nullptr) return nullptr;
    if (member->kind == MemberKind::Field && member->field != nullptr) return &member->field->type;
    if (member->kind == MemberKind::Property && member->property != nullptr) return &member->property->type;
    return nullptr;
}

// Two walks over the base chain put the fields of all levels before the properties. Nothing
// removes duplicates, so a public instance name declared again in a derived type appears once per
// level, the derived one first.
std::vector<MemberInfo> GetPublicFieldsAndProperties(const TypeInfo& type) {
    std::vector<MemberInfo> members;
    int depth = 0;
    for (const TypeInfo* at = &type; at != nullptr; at = at->base, ++depth) {
        for (const FieldInfo& field : at->fields) {
            if (field.visibility == Visibility::Public)
                members.push_back({MemberKind::Field, &field, nullptr, nullptr, at});
        }
        for (const FieldInfo& field : at->staticFields) {
            // Static members are taken from the type itself only, while public instance members of
            // the bases are included.
            if (depth == 0 && field.visibility == Visibility::Public) {
                members.push_back({MemberKind::Field, &field, nullptr, nullptr, at});
            }
        }
    }
    // The count must restart for the second walk: after a chain of two types it stands at 2, and
    // the type's own static properties would be dropped as inherited.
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

}  // namespace HalvernTools::ReflectionUtils
