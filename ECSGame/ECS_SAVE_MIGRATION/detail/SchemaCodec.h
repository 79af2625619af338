#pragma once

// Reads and writes entity records against one schema. Everything that depends only on the schema
// is worked out once, when the codec is made: how each field of each description is encoded (a
// nested description, an enumeration name or a primitive, by the lookup order of the format), the
// fewest bytes a value can take (so that counts are checked against the bytes left), and whether
// the descriptions nest in a cycle. The per-entity loop then touches no names. Not API.
//
// A schema read from a file is outside input: nesting in a cycle or deeper than maxNesting is an
// Engine::MalformedDataError when the codec is made; a description with an unknown type tag or a repeated
// field name fails only when a value of it is read or written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedEntity.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

class SchemaCodec final {
public:
    static constexpr int maxNesting = 32;

    explicit SchemaCodec(const WorldMetaData& meta);
    SchemaCodec(const SchemaCodec&) = delete;
    SchemaCodec& operator=(const SchemaCodec&) = delete;

    // Throws Engine::BinaryReadError when the record is not valid against the schema. The entity's
    // field maps are refilled in place where it has them already, so reading record after record
    // into one entity allocates nothing once its shape has settled.
    void ReadEntity(Engine::BinaryReader& reader, UnversionedEntity& entity);
    // Throws ToolkitError when the entity does not fit the schema.
    void WriteEntity(Engine::BinaryWriter& writer, const UnversionedEntity& entity);

    // The fewest bytes one entity record takes.
    static constexpr std::size_t minEntityBytes = 8;

    // --- Reading a record part by part ---
    // Reads one entity record with the checks of ReadEntity, handing its parts to the visitor as
    // they are met; the visitor reads each value itself (ReadStruct, or field by field along
    // Fields for a description without nested ones):
    //   BeginComponents(count), Component(reader, index) per component (index: its description's);
    //   BeginBuffers(count), Buffer(reader, index, length) per buffer (index: its element description's).
    template <class Visitor>
    void ReadRecord(Engine::BinaryReader& reader, Visitor& visitor);
    // A value of the description at that index (components, then buffer elements, then structures).
    void ReadStruct(Engine::BinaryReader& reader, int index, FieldMap& into);

    struct FieldCodec {
        enum class Kind : std::uint8_t { Struct, Enum, Primitive, Invalid };
        Kind kind = Kind::Invalid;
        PrimitiveKind primitive = PrimitiveKind::Int32;
        int structIndex = -1;
    };
    // Indices below it are components'; buffer element descriptions follow.
    [[nodiscard]] int componentDescriptions() const noexcept { return componentCount; }
    [[nodiscard]] int bufferDescriptions() const noexcept { return bufferCount; }
    [[nodiscard]] const SerializedStructMetaData& Description(int index) const { return *At(index).meta; }
    [[nodiscard]] const ShapePtr& Shape(int index) const { return At(index).shape; }
    [[nodiscard]] const std::vector<FieldCodec>& Fields(int index) const { return At(index).fields; }
    // False when no value of the description can be read (ReadStruct throws for it).
    [[nodiscard]] bool Readable(int index) const { return At(index).invalid.empty(); }

private:
    struct StructCodec {
        const SerializedStructMetaData* meta = nullptr;
        ShapePtr shape;                 // shared by every value read with this description
        std::vector<FieldCodec> fields;
        std::size_t minBytes = 0;
        std::string invalid;            // why no value of it can be read or written; empty when one can
        int canonical = 0;              // its full name's key within its list (descriptions may repeat a name)
        // For writing: per map shape seen, the map's value index of each description field.
        std::vector<std::pair<const StructShape*, std::vector<int>>> writeOrders;
    };

    const StructCodec& At(int index) const { return structs[static_cast<std::size_t>(index)]; }
    void ResolveFields();
    void CheckNesting();
    // The index of a component's or buffer's description, checked: within the list and not yet met
    // in this record.
    int ReadComponentIndex(Engine::BinaryReader& reader);
    int ReadBufferIndex(Engine::BinaryReader& reader);
    [[noreturn]] void ThrowBadIndex(bool component, std::int32_t index, std::size_t at) const;
    [[noreturn]] void ThrowTwice(bool component, int codecIndex, std::size_t at) const;
    void WriteStruct(Engine::BinaryWriter& writer, int index, const FieldMap& map);
    const std::vector<int>& WriteOrder(StructCodec& codec, const FieldMap& map);
    int IndexOf(const std::string& fullName, bool component);

    const WorldMetaData& schema;
    int componentCount = 0;
    int bufferCount = 0;
    // Components, then buffer elements, then serialisable structures: the lookup order of names.
    std::vector<StructCodec> structs;
    // Per component and buffer description, the number of the last record that held it: met
    // twice within one record when it equals the current record's number.
    std::vector<std::uint64_t> seenIn;
    std::uint64_t record = 0;
    std::vector<std::pair<int, const FieldMap*>> componentScratch;
    std::vector<std::pair<int, const SavedBuffer*>> bufferScratch;
    std::unordered_map<const StructShape*, int> componentOfShape;
    std::unordered_map<const StructShape*, int> bufferOfShape;
};

inline int SchemaCodec::ReadComponentIndex(Engine::BinaryReader& reader) {
    const std::size_t at = reader.Position();
    const std::int32_t index = reader.ReadInt32();
    if (index < 0 || index >= componentCount) ThrowBadIndex(true, index, at);
    const int key = structs[static_cast<std::size_t>(index)].canonical;
    std::uint64_t& lastRecord = seenIn[static_cast<std::size_t>(key)];
    if (lastRecord == record) ThrowTwice(true, index, at);
    lastRecord = record;
    return index;
}

inline int SchemaCodec::ReadBufferIndex(Engine::BinaryReader& reader) {
    const std::size_t at = reader.Position();
    const std::int32_t index = reader.ReadInt32();
    if (index < 0 || index >= bufferCount) ThrowBadIndex(false, index, at);
    const int codecIndex = componentCount + index;
    const int key = componentCount + structs[static_cast<std::size_t>(codecIndex)].canonical;
    std::uint64_t& lastRecord = seenIn[static_cast<std::size_t>(key)];
    if (lastRecord == record) ThrowTwice(false, codecIndex, at);
    lastRecord = record;
    return codecIndex;
}

template <class Visitor>
void SchemaCodec::ReadRecord(Engine::BinaryReader& reader, Visitor& visitor) {
    ++record;
    const std::int32_t componentsHeld = ReadCount(reader, 4, "components of an entity");
    visitor.BeginComponents(static_cast<std::size_t>(componentsHeld));
    for (std::int32_t i = 0; i < componentsHeld; ++i) {
        const int index = ReadComponentIndex(reader);
        visitor.Component(reader, index);
    }
    const std::int32_t buffersHeld = ReadCount(reader, 8, "buffers of an entity");
    visitor.BeginBuffers(static_cast<std::size_t>(buffersHeld));
    for (std::int32_t i = 0; i < buffersHeld; ++i) {
        const int index = ReadBufferIndex(reader);
        const std::int32_t length = ReadCount(reader, At(index).minBytes, "buffer elements");
        visitor.Buffer(reader, index, static_cast<std::size_t>(length));
    }
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
