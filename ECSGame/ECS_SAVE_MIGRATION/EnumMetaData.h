#pragma once

// The save schema's description of one enumeration: its full name and the names of its values in
// ascending order of their numbers. Saved enumeration fields hold value names, so a later build
// may renumber the values freely.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/Fwd.h"
#include "foundation/SerializationUtils.h"

namespace HalvernTools::ECSGame::DataMigration {

class EnumMetaData final : public IBinarySerializable {
public:
    std::string fullName;
    std::vector<std::string> values;   // ascending numeric order

    EnumMetaData() = default;
    EnumMetaData(std::string typeFullName, std::vector<std::string> valueNames)
        : fullName(std::move(typeFullName)), values(std::move(valueNames)) {}

    // The description of a registered enumeration of the running build.
    [[nodiscard]] static EnumMetaData CreateFromType(const Engine::TypeInfo& type);

    // Full name, int32 value count, then the value names.
    void Write(Engine::BinaryWriter& writer) const override;
    // Throws Engine::MalformedDataError for a negative value count or one larger than the bytes left could hold.
    void Read(Engine::BinaryReader& reader) override;

    // The value names joined by ", "; "NoItems" when there are none.
    [[nodiscard]] std::string PrintValues() const;

    // Order-independent: the value names are hashed sorted.
    [[nodiscard]] std::int64_t GetHashCode64() const;
    [[nodiscard]] std::int32_t GetHashCode() const { return static_cast<std::int32_t>(GetHashCode64()); }
    [[nodiscard]] bool Equals(const EnumMetaData& other) const { return GetHashCode() == other.GetHashCode(); }
    friend bool operator==(const EnumMetaData& a, const EnumMetaData& b) { return a.Equals(b); }
    // The same number of values, and every value name of other is among this description's.
    [[nodiscard]] bool SameAs(const EnumMetaData& other) const;
    // addedValues: newEnum's values that oldEnum lacks, in newEnum's order; removedValues: oldEnum's
    // values that newEnum lacks, in oldEnum's order.
    static void GetDiffs(const EnumMetaData& oldEnum, const EnumMetaData& newEnum,
                         std::vector<std::string>& addedValues, std::vector<std::string>& removedValues);

    // full name + " (values:" + PrintValues() + ")".
    [[nodiscard]] std::string ToString() const;
};

}  // namespace HalvernTools::ECSGame::DataMigration
