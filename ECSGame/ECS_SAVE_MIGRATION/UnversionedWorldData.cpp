/*
 * Turns a world snapshot into the bytes of a save file and back. Saving writes the doubled
 * version, then the schema and the entities through Write, appends the check and hands the
 * finished bytes to one atomic write. Loading verifies the check before it parses anything, then
 * takes the same parts in the same order. The schema has to come before the entities, because the
 * codec for the entity records is built from it.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"

#include <string_view>

#include "ECSGame/ECS_SAVE_MIGRATION/detail/FileCheck.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/SchemaCodec.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace HalvernTools::ECSGame::DataMigration {

namespace detail {

Engine::Files::ReadResult<std::vector<std::uint8_t>> ReadSaveFile(const std::filesystem::path& path) {
    return Engine::Files::ReadBytes(path, UnversionedWorldData::maxFileBytes);
}

std::string WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, const char* who) {
    const std::string error =
        Engine::Files::WriteAtomically(path,
                                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (error.empty()) return {};
    const std::string problem = "cannot write '" + Engine::Files::ShownPath(path) + "': " + error;
    Engine::Log::Error("%s: %s", who, problem.c_str());
    return problem;
}

}  // namespace detail

void UnversionedWorldData::Write(Engine::BinaryWriter& writer) const {
    meta.Write(writer);
    detail::SchemaCodec codec(meta);
    SerializationUtils::detail::WriteCount(entities.size(), writer);
    for (const UnversionedEntity& entity : entities) codec.WriteEntity(writer, entity);
}

void UnversionedWorldData::Read(Engine::BinaryReader& reader) {
    meta.Read(reader);
    // Built only after meta has been read: the records are decoded against the schema from the
    // file, which may differ from the running build's.
    detail::SchemaCodec codec(meta);
    entities.clear();
    // A count too large for the bytes left, at minEntityBytes each, is refused here, so a damaged
    // count never reaches the resize below.
    const std::int32_t count = detail::ReadCount(reader, detail::SchemaCodec::minEntityBytes, "entities");
    entities.resize(static_cast<std::size_t>(count));
    for (UnversionedEntity& entity : entities) codec.ReadEntity(reader, entity);
}

std::vector<std::uint8_t> UnversionedWorldData::ToFileBytes() const {
    Engine::BinaryWriter writer;
    meta.WriteVersion(writer);
    Write(writer);
    std::vector<std::uint8_t> bytes = writer.TakeBytes();
    detail::AppendFileCheck(bytes);
    return bytes;
}

std::optional<UnversionedWorldData> UnversionedWorldData::FromFileBytes(std::span<const std::uint8_t> bytes) {
    Engine::BinaryReader reader(detail::CheckedRecords(bytes));
    const std::int32_t version = WorldMetaData::ReadVersion(reader);
    if (version == -1) return std::nullopt;
    UnversionedWorldData data;
    // The version lies in the header, outside what Read covers, so it is carried over by hand.
    data.meta.version = version;
    data.Read(reader);
    detail::ExpectEndOfRecords(reader);
    return data;
}

bool UnversionedWorldData::SaveVersionIndependant(const std::filesystem::path& path) const {
    return detail::WriteFileBytes(path, ToFileBytes(), "SaveWorld").empty();
}

std::optional<UnversionedWorldData> UnversionedWorldData::LoadVersionIndependant(const std::filesystem::path& path) {
    const auto file = detail::ReadSaveFile(path);
    if (!file.read()) return std::nullopt;
    return FromFileBytes(file.bytes);
}

std::int32_t UnversionedWorldData::GetVersionFromSave(const std::filesystem::path& path) {
    const auto file = detail::ReadSaveFile(path);
    // The header is two int32 values, 8 bytes. A shorter file answers -1 here rather than making
    // ReadVersion run past the end. The file check is not verified on this path, so a version can
    // come back for a file that FromFileBytes refuses.
    if (!file.read() || file.bytes.size() < 8) return -1;
    Engine::BinaryReader reader(file.bytes);
    return WorldMetaData::ReadVersion(reader);
}

}  // namespace HalvernTools::ECSGame::DataMigration
