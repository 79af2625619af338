#pragma once

// The whole saved world by names: the schema that belongs to the data (the running build's when a
// save made it, the file's when a load did) and every entity, and the save file that holds them.
//
// File layout (little-endian): the header (int32 data version, the same int32 again as its check),
// the schema (WorldMetaData::Write), int32 entity count, every entity record against that schema
// (UnversionedEntity::Write), then the check of the file's bytes (detail/FileCheck.h), which files
// written before it existed lack. The file is outside input: reading verifies the check first, then
// checks every count and index against the schema and the bytes left, and fails with an error
// rather than trusting them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedEntity.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"
#include "engine/platform/Files.h"

namespace HalvernTools::ECSGame::DataMigration {

class UnversionedWorldData final {
public:
    // A save file larger than this is damaged, refused from its size before it is read: the saves
    // the game writes are far smaller (a played garden's a few KB, 10,000 entities' 400 KB).
    static constexpr std::uint64_t maxFileBytes = std::uint64_t{64} * 1024 * 1024;

    WorldMetaData meta;
    std::vector<UnversionedEntity> entities;

    // Writes the whole file: to a temporary file in the same folder, flushed to disk and renamed
    // over path, so a failure or a crash midway leaves the previous file as it was. False, with
    // the reason logged as an error, when the file cannot be written. ToolkitError when the data
    // does not fit its schema (nothing is written then).
    bool SaveVersionIndependant(const std::filesystem::path& path) const;
    // None when the file cannot be read (see detail::ReadSaveFile) or its header check fails (or
    // holds version -1).
    // Throws Engine::BinaryReadError for a file that is not a valid save: one whose check does not
    // match its bytes, shorter than its header, cut short, with bytes after its last entity, or with
    // a count, index or type tag that does not fit its schema.
    [[nodiscard]] static std::optional<UnversionedWorldData> LoadVersionIndependant(const std::filesystem::path& path);
    // The header's version; -1 when the file cannot be read, is shorter than a header, or the
    // check fails.
    [[nodiscard]] static std::int32_t GetVersionFromSave(const std::filesystem::path& path);

    // The file's bytes, and the data read back from them (as LoadVersionIndependant does).
    [[nodiscard]] std::vector<std::uint8_t> ToFileBytes() const;
    [[nodiscard]] static std::optional<UnversionedWorldData> FromFileBytes(std::span<const std::uint8_t> bytes);

    // Everything after the header: the schema, then the entities. Read keeps meta.version.
    void Write(Engine::BinaryWriter& writer) const;
    void Read(Engine::BinaryReader& reader);
};

namespace detail {
// The whole save file, read as Engine::Files::ReadBytes reads (never waiting on what is no regular
// file, never throwing), and refused unread when it is larger than maxFileBytes.
[[nodiscard]] Engine::Files::ReadResult<std::vector<std::uint8_t>> ReadSaveFile(const std::filesystem::path& path);
// Writes the file atomically (see SaveVersionIndependant). Returns an empty text when it is written;
// else "cannot write '<path>': <reason>", which is also logged as an error after "<who>: ".
[[nodiscard]] std::string WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                         const char* who);
}  // namespace detail

}  // namespace HalvernTools::ECSGame::DataMigration
