/*
 * Answers queries about registered types by following their base, interface and generic-definition
 * links, which must be set beforehand, and by scanning member lists in order, with nullptr for a
 * miss.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

// Reflectable is polymorphic, so typeid gives the object's most derived class.
const TypeInfo* Reflectable::GetTypeInfo() const { return TypeRegistry::Current().Find(typeid(*this)); }

bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* at = this; at != nullptr; at = at->base) {
        // Skipping this keeps the relation proper: a type is no subclass of itself, and Is adds
        // that case.
        if (at != this && at == &other) return true;
        for (const TypeInfo* implemented : at->interfaces) {
            if (implemented->Is(other)) return true;
        }
        if (at->genericDefinition != nullptr && at->genericDefinition->Is(other)) return true;
    }
    return false;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* at = this; at != nullptr; at = at->base) chain.push_back(at);
    std::vector<std::pair<const TypeInfo*, const FieldInfo*>> result;
    // The chain runs from derived to base, so C : B : A is read backwards as A, B, C. The returned
    // pointers last only while the fields vectors stay unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& field : (*it)->fields) result.emplace_back(*it, &field);
    }
    return result;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

const EnumValue* TypeInfo::FindEnumValue(const std::string& valueName) const {
    for (const EnumValue& value : enumValues) {
        if (value.name == valueName) return &value;
    }
    return nullptr;
}

const EnumValue* TypeInfo::FindEnumValue(std::int64_t number) const {
    for (const EnumValue& value : enumValues) {
        // When two names share a number, the first declared wins.
        if (value.value == number) return &value;
    }
    return nullptr;
}

}  // namespace Engine
