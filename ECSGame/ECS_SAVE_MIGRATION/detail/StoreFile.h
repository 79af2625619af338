#pragma once

// The save file's bytes straight from and into the entity store, for the save service's hot path:
// the same bytes, results, errors and log lines as the name-keyed form's two steps, without
// building the value tree of the whole world. Not API.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/entities/EntityStore.h"

namespace HalvernTools::ECSGame::DataMigration {
class WorldMetaDataUtils;
}

namespace HalvernTools::ECSGame::DataMigration::detail {

// The bytes of UnversioningConverter::VersionedToUnversioned(store, utils, dataVersion).ToFileBytes(),
// their check included.
[[nodiscard]] std::vector<std::uint8_t> WriteStoreFile(const Engine::EntityStore& store,
                                                       const WorldMetaDataUtils& utils, std::int32_t dataVersion);

// UnversionedWorldData::FromFileBytes(bytes), then UnversioningConverter::UnversionedToVersioned
// of the data into the store: none for no save (the store untouched), else the conversion's
// result; a file that does not read throws Engine::BinaryReadError and leaves the store empty, an
// error that ends the conversion throws ToolkitError. Record by record into reused storage.
[[nodiscard]] std::optional<bool> LoadStoreFile(std::span<const std::uint8_t> bytes, Engine::EntityStore& store,
                                                const WorldMetaDataUtils& utils);

}  // namespace HalvernTools::ECSGame::DataMigration::detail
