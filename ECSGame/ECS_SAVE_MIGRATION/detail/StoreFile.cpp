#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ByteSink.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/FileCheck.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/RawValues.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/RecordLoader.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/SchemaCodec.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreWalk.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration::detail {
namespace {

// Writes entity records straight from the store.
struct RecordWriter {
    ByteSink& writer;

    void BeginEntity(std::size_t /*position*/, std::size_t componentCount) {
        writer.WriteInt32(static_cast<std::int32_t>(componentCount));
    }
    void Component(std::size_t typeIndex, const StructLayout& layout, const std::byte* value) {
        writer.WriteInt32(static_cast<std::int32_t>(typeIndex));
        WriteRaw(writer, layout, value);
    }
    void BeginBuffers(std::size_t count) { writer.WriteInt32(static_cast<std::int32_t>(count)); }
    void Buffer(std::size_t typeIndex, const StructLayout& /*layout*/, std::size_t length) {
        writer.WriteInt32(static_cast<std::int32_t>(typeIndex));
        WriteCount(length);
    }
    void WriteCount(std::size_t count) {
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::length_error("save: a buffer of more than 2147483647 elements has no binary form");
        }
        writer.WriteInt32(static_cast<std::int32_t>(count));
    }
    void Element(const StructLayout& layout, const std::byte* value) { WriteRaw(writer, layout, value); }
};

// The most bytes the entity records take: two counts per entity, an index and a value per
// component, an index, a length and the elements per buffer, each value at its longest.
std::size_t RecordBytesAtMost(const Engine::EntityStore& store, const WorldMetaDataUtils& utils,
                              const SavedColumns& columns) {
    std::size_t bytes = store.EntityCount() * 8;
    for (const auto& cursor : columns.components) {
        bytes += cursor.column.entityIndices.size() * (4 + utils.componentLayouts()[cursor.type]->maxBytes);
    }
    for (const auto& cursor : columns.buffers) {
        const std::size_t elementBytes = utils.bufferLayouts()[cursor.type]->maxBytes;
        bytes += cursor.column.entityIndices.size() * 8;
        for (const auto& elements : cursor.column.elements)
            bytes += elements.size() / cursor.column.stride * elementBytes;
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> WriteStoreFile(const Engine::EntityStore& store, const WorldMetaDataUtils& utils,
                                         std::int32_t dataVersion) {
    const WorldMetaData meta = WorldMetaData::CreateCurrent(utils, dataVersion);
    Engine::BinaryWriter head;
    meta.WriteVersion(head);
    meta.Write(head);
    SerializationUtils::detail::WriteCount(store.EntityCount(), head);
    SavedColumns columns(store, utils);
    ByteSink writer(head.TakeBytes());
    // Room for every record and the check at once, so that the bytes are never moved while they are
    // written.
    writer.Reserve(RecordBytesAtMost(store, utils, columns) + fileCheckBytes);
    RecordWriter records{writer};
    WalkStore(store, utils, columns, records);
    std::vector<std::uint8_t> bytes = writer.TakeBytes();
    AppendFileCheck(bytes);
    return bytes;
}

std::optional<bool> LoadStoreFile(std::span<const std::uint8_t> bytes, Engine::EntityStore& store,
                                  const WorldMetaDataUtils& utils) {
    // As if the whole file were read first and converted after: the conversion's errors wait until
    // every record has read, and an error that ends the conversion lets the reading go on, so a
    // file that does not read fails as that, with nothing else logged.
    std::vector<std::string> errors;
    std::exception_ptr fatal;
    bool valid = true;
    try {
        Engine::BinaryReader reader(CheckedRecords(bytes));
        const std::int32_t version = WorldMetaData::ReadVersion(reader);
        if (version == -1) return std::nullopt;
        WorldMetaData meta;
        meta.version = version;
        meta.Read(reader);
        SchemaCodec codec(meta);
        const std::int32_t count = ReadCount(reader, SchemaCodec::minEntityBytes, "entities");
        RecordLoader loader(codec, utils, store, [&errors](const std::string& line) { errors.push_back(line); });
        store.DestroyAllEntities();
        for (std::int32_t i = 0; i < count; ++i) loader.Load(reader);
        ExpectEndOfRecords(reader);
        fatal = loader.fatal();
        valid = loader.valid();
    } catch (const Engine::BinaryReadError&) {
        store.DestroyAllEntities();
        throw;
    }
    for (const std::string& line : errors) LogError(line);
    if (fatal) std::rethrow_exception(fatal);
    return valid;
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
