#pragma once

// The check a save file carries of its own bytes, so that damage which still parses (a changed
// byte inside a type name or a value) is found instead of loaded. After the last entity record
// the writer appends 12 bytes, in the same write as the rest: the mark "CRC-32C\n", then the
// CRC-32C (Castagnoli's polynomial, the check of iSCSI and ext4, which finds every change of up to
// 32 bits in a row) of every byte before it, the mark included, as a little-endian uint32. A build
// from before the check reads the records and leaves these bytes unread, as it leaves anything
// after the last record.
//
// Readers verify it before anything else. A file that ends with the mark must match its check; a
// file without the mark was written before files carried a check and is read as it always was,
// except that it must end where its last entity record ends: a checked file whose mark was
// damaged then fails on the 12 bytes after its records instead of loading unchecked. So every
// change of one byte of a checked file makes it fail to read. Not API.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/io/BinaryReader.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

constexpr std::size_t fileCheckBytes = 12;

// The processor's CRC-32C instruction where it has one (three runs side by side), else tables;
// Crc32cByTables always uses the tables. Both give the same value.
[[nodiscard]] std::uint32_t Crc32c(std::span<const std::uint8_t> bytes) noexcept;
[[nodiscard]] std::uint32_t Crc32cByTables(std::span<const std::uint8_t> bytes) noexcept;

// Appends the check of everything the bytes hold: the mark and its CRC-32C.
void AppendFileCheck(std::vector<std::uint8_t>& bytes);

// The file's bytes before its check (the whole file when it has none). Throws
// Engine::MalformedDataError when the file ends with the mark and its check does not match.
[[nodiscard]] std::span<const std::uint8_t> CheckedRecords(std::span<const std::uint8_t> file);

// Throws Engine::MalformedDataError when bytes are left after the last entity record.
void ExpectEndOfRecords(const Engine::BinaryReader& reader);

}  // namespace HalvernTools::ECSGame::DataMigration::detail
