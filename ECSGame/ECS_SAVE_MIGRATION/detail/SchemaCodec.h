#pragma once

// Reads and writes entity records against one schema. Everything that depends only on the schema
// is worked out once, when the codec is made: how each field of each description is encoded (a
// nested description, an enumeration name or a primitive, by the lookup order of the format), the
// fewest bytes a value can take (so that counts are checked against the bytes left), and whether
// the descriptions nest in a cycle. The per-entity loop then touches no names. Not API.
//
// A schema read from a file is outside input: nesting in a cycle or deeper than maxNesting is a
// FormatError when the codec is made; a description with an unknown type tag or a repeated field
// name fails only when a value of it is read or written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedEntity.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"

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

private:
    struct FieldCodec {
        enum class Kind : std::uint8_t { Struct, Enum, Primitive, Invalid };
        Kind kind = Kind::Invalid;
        PrimitiveKind primitive = PrimitiveKind::Int32;
        int structIndex = -1;
    };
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

    void ResolveFields();
    void CheckNesting();
    void ReadStruct(Engine::BinaryReader& reader, int index, FieldMap& into);
    void WriteStruct(Engine::BinaryWriter& writer, int index, const FieldMap& map);
    const std::vector<int>& WriteOrder(StructCodec& codec, const FieldMap& map);
    int IndexOf(const std::string& fullName, bool component);

    const WorldMetaData& schema;
    int componentCount = 0;
    int bufferCount = 0;
    // Components, then buffer elements, then serialisable structures: the lookup order of names.
    std::vector<StructCodec> structs;
    std::vector<std::uint8_t> seen;     // per component and buffer description, within one entity
    std::vector<int> touched;
    std::vector<std::pair<int, const FieldMap*>> componentScratch;
    std::vector<std::pair<int, const SavedBuffer*>> bufferScratch;
    std::unordered_map<const StructShape*, int> componentOfShape;
    std::unordered_map<const StructShape*, int> bufferOfShape;
};

}  // namespace HalvernTools::ECSGame::DataMigration::detail
