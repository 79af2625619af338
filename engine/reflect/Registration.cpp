/*
 * Builds a public, non-static, untagged field record from a registration's parts and appends it,
 * so call order becomes list order.
 */
#include "engine/reflect/Registration.h"

namespace Engine::detail {

void AddField(std::vector<FieldInfo>& fields, std::string name, ValueType type, MemberAddress address,
              bool serialized) {
    FieldInfo field;
    field.name = std::move(name);
    field.type = std::move(type);
    field.serialized = serialized;
    field.address = address;
    fields.push_back(std::move(field));
}

}  // namespace Engine::detail
