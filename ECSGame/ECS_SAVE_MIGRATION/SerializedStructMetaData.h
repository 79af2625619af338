#pragma once

// The save schema's description of one structure type (a component, a buffer element or a
// serialisable structure): its full name and, per field in declaration order, the field's type
// name (a primitive type tag, or the full name of an enumeration or structure) and its name.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/Fwd.h"
#include "foundation/SerializationUtils.h"

namespace HalvernTools::ECSGame::DataMigration {

class SerializedStructMetaData final : public IBinarySerializable {
public:
    std::string fullName;
    // (field type name, field name) pairs, in declaration order.
    std::vector<std::pair<std::string, std::string>> fields;

    SerializedStructMetaData() = default;
    SerializedStructMetaData(std::string typeFullName, std::vector<std::pair<std::string, std::string>> typeFields)
        : fullName(std::move(typeFullName)), fields(std::move(typeFields)) {}

    // The description of a registered structure type of the running build.
    [[nodiscard]] static SerializedStructMetaData CreateFromType(const Engine::TypeInfo& type);

    // Full name, int32 field count, then per field its type name and its name.
    void Write(Engine::BinaryWriter& writer) const override;
    // Throws Engine::MalformedDataError for a negative field count or one larger than the bytes left could hold.
    void Read(Engine::BinaryReader& reader) override;

    // The type name of the first field of that name; the empty text when there is none, and then
    // with logErrors the error "cant find field <name> type, it does not exist in <fullName>".
    [[nodiscard]] std::string GetFieldTypeFullName(std::string_view fieldName, bool logErrors) const;

    // Order-independent: the fields are hashed sorted by field name.
    [[nodiscard]] std::int64_t GetHashCode64() const;
    [[nodiscard]] std::int32_t GetHashCode() const { return static_cast<std::int32_t>(GetHashCode64()); }
    // Equal hash codes.
    [[nodiscard]] bool Equals(const SerializedStructMetaData& other) const {
        return GetHashCode() == other.GetHashCode();
    }
    friend bool operator==(const SerializedStructMetaData& a, const SerializedStructMetaData& b) { return a.Equals(b); }

    // full name + " (fields:" + "type name" pairs joined by ", " ("NoItems" when none) + ")".
    [[nodiscard]] std::string ToString() const;
};

}  // namespace HalvernTools::ECSGame::DataMigration
