#pragma once

// The schema of one save file or of the running build: the data version and the descriptions of
// the saved component types, serialisable structures, buffer element types and enumerations. A
// save file carries its own schema, so a later build reads it with that schema alone and then
// matches types and fields by name.
//
// Binary form (little-endian): Write/Read handle the four lists, each an int32 count and the
// descriptions, in the order components, serialisable structures, buffer elements, enumerations;
// WriteVersion/ReadVersion the 8-byte header before them (the version twice).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/EnumMetaData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/SerializedStructMetaData.h"
#include "foundation/SerializationUtils.h"

namespace HalvernTools::ECSGame::DataMigration {

class WorldMetaDataUtils;

class WorldMetaData final : public IBinarySerializable {
public:
    std::int32_t version = 0;
    std::vector<SerializedStructMetaData> components;
    std::vector<SerializedStructMetaData> serializedStructs;
    std::vector<SerializedStructMetaData> buffers;
    std::vector<EnumMetaData> enums;

    // The running build's schema: the saved types of the active world's registry, in registry
    // order, with version DataVersion.versionInd.
    [[nodiscard]] static WorldMetaData CreateCurrent();
    [[nodiscard]] static WorldMetaData CreateCurrent(const WorldMetaDataUtils& utils);
    [[nodiscard]] static WorldMetaData CreateCurrent(const WorldMetaDataUtils& utils, std::int32_t dataVersion);

    // The header: the version, then the same value again as its check.
    void WriteVersion(Engine::BinaryWriter& writer) const;
    // The version; -1 when the check differs (never throws for that). EndOfStreamError when fewer
    // than 8 bytes are left.
    [[nodiscard]] static std::int32_t ReadVersion(Engine::BinaryReader& reader);

    void Write(Engine::BinaryWriter& writer) const override;
    // Empties each list before filling it. Throws Engine::BinaryReadError for data that is not a
    // schema (a negative count, a count or length larger than the bytes left, data cut short).
    void Read(Engine::BinaryReader& reader) override;

    // The first description of the list whose full name is exactly fullName; nullptr for none.
    [[nodiscard]] const SerializedStructMetaData* GetComponentMeta(std::string_view fullName) const;
    [[nodiscard]] const SerializedStructMetaData* GetBufferMeta(std::string_view fullName) const;
    [[nodiscard]] const SerializedStructMetaData* GetSerializedStructMeta(std::string_view fullName) const;
    [[nodiscard]] const EnumMetaData* GetEnumMeta(std::string_view fullName) const;
    // Components, else buffer elements, else serialisable structures.
    [[nodiscard]] const SerializedStructMetaData* GetAnyStructMeta(std::string_view fullName) const;
    [[nodiscard]] bool IsComponent(std::string_view fieldTypeFullName) const {
        return GetComponentMeta(fieldTypeFullName);
    }
    [[nodiscard]] bool IsBuffer(std::string_view fieldTypeFullName) const { return GetBufferMeta(fieldTypeFullName); }
    [[nodiscard]] bool IsSerializedStruct(std::string_view fieldTypeFullName) const {
        return GetSerializedStructMeta(fieldTypeFullName);
    }
    [[nodiscard]] bool IsEnum(std::string_view fieldTypeFullName) const { return GetEnumMeta(fieldTypeFullName); }

    // The header and the four lists (no entities) as standard Base64.
    [[nodiscard]] std::string EncodeToString() const;
    // None for an absent or empty text; FormatError for text that is not Base64. A header whose
    // check differs gives version -1 and the lists are read anyway; data that is not a schema
    // throws Engine::BinaryReadError.
    [[nodiscard]] static std::optional<WorldMetaData> DecodeFromString(std::optional<std::string_view> str);

    // The name with every "+" replaced by ".".
    [[nodiscard]] static std::string ToWriteableFullName(std::string_view typeFullName);
    // A unique short name for every full name of the four lists and the eight type tags: the last
    // segment after the last "." ("+" turned into "_"), growing by one more segment only where two
    // names would collide. ArgumentError when a full name appears twice.
    [[nodiscard]] std::map<std::string, std::string> CreateShortNames() const;
    // The developer text form, starting "metadata:\n".
    [[nodiscard]] std::string ToString() const;

    // Order-independent within every list.
    [[nodiscard]] std::int64_t GetHashCode64() const;
    [[nodiscard]] std::int32_t GetHashCode() const { return static_cast<std::int32_t>(GetHashCode64()); }
    friend bool operator==(const WorldMetaData& a, const WorldMetaData& b) {
        return a.GetHashCode() == b.GetHashCode();
    }
    // Two absent schemas are equal; an absent one equals no present one.
    [[nodiscard]] static bool Equals(const WorldMetaData* a, const WorldMetaData* b) {
        if (a == nullptr || b == nullptr) return a == b;
        return *a == *b;
    }
};

}  // namespace HalvernTools::ECSGame::DataMigration
