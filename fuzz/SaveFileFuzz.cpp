// Fuzzes the save file reader and the conversion back into the entity store: any bytes must end
// as "no save", a broken-save error, or a loaded world, never as a crash, a hang or undefined
// behaviour. The save service's record-by-record load must end exactly as reading the whole
// name-keyed form and converting it does, and a file that reads is written back and read again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/SaveTestTypes.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"
#include "engine/base/Log.h"
#include "engine/entities/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/Errors.h"

namespace Migration = HalvernTools::ECSGame::DataMigration;

namespace SaveFuzz {

struct Target {
    // The program's types up to the framework and the record types of the save file's tests:
    // every kind of field the format holds, enumerations, nesting and buffers.
    Target() {
        SaveTest::RegisterFramework(types, [](Engine::TypeRegistry& registry) {
            SaveTest::RegisterBaseBuild(registry);
            SaveTest::RegisterEverything(registry);
        });
        utils = std::make_unique<Migration::WorldMetaDataUtils>(types);
        // The conversion logs every mismatch; the fuzzer needs none of it.
        Engine::Log::Subscribe([](const Engine::LogEntry&) {}, true);
    }
    Engine::TypeRegistry types;
    std::unique_ptr<Migration::WorldMetaDataUtils> utils;
};

// How one load of some bytes ended.
struct Outcome {
    enum class Kind { NoSave, Broken, Loaded, Fatal } kind = Kind::NoSave;
    bool result = false;
    std::vector<std::uint8_t> store;   // the saved form of what the store then holds
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::vector<std::uint8_t> Saved(const Engine::EntityStore& store, const Target& target) {
    return HalvernTools::ECSGame::DataMigration::detail::WriteStoreFile(store, *target.utils, 1);
}

// Through the whole name-keyed form: read the file, then convert it.
Outcome ThroughTheTree(std::span<const std::uint8_t> bytes, Target& target,
                       std::optional<Migration::UnversionedWorldData>& read) {
    Outcome outcome;
    try {
        read = Migration::UnversionedWorldData::FromFileBytes(bytes);
    } catch (const Engine::BinaryReadError&) {
        outcome.kind = Outcome::Kind::Broken;
        return outcome;
    }
    if (!read) return outcome;
    Engine::World world(target.types);
    try {
        outcome.result = Migration::UnversioningConverter::UnversionedToVersioned(*read, world.store(), *target.utils);
        outcome.kind = Outcome::Kind::Loaded;
    } catch (const HalvernTools::ToolkitError&) {
        outcome.kind = Outcome::Kind::Fatal;
    }
    outcome.store = Saved(world.store(), target);
    return outcome;
}

// As the save service reads: record by record into the store.
Outcome RecordByRecord(std::span<const std::uint8_t> bytes, Target& target) {
    Outcome outcome;
    Engine::World world(target.types);
    try {
        const std::optional<bool> result = Migration::detail::LoadStoreFile(bytes, world.store(), *target.utils);
        if (!result) return outcome;
        outcome.kind = Outcome::Kind::Loaded;
        outcome.result = *result;
    } catch (const Engine::BinaryReadError&) {
        outcome.kind = Outcome::Kind::Broken;
        return outcome;
    } catch (const HalvernTools::ToolkitError&) {
        outcome.kind = Outcome::Kind::Fatal;
    }
    outcome.store = Saved(world.store(), target);
    return outcome;
}

}  // namespace SaveFuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SaveFuzz::Target target;   // built once for the whole run
    const std::span<const std::uint8_t> bytes(data, size);

    std::optional<Migration::UnversionedWorldData> read;
    const SaveFuzz::Outcome tree = SaveFuzz::ThroughTheTree(bytes, target, read);
    // Both ways of loading must end alike, down to the store they leave.
    if (!(SaveFuzz::RecordByRecord(bytes, target) == tree)) std::abort();
    if (!read) return 0;

    // A file that reads is written back, and what this program writes must read back.
    std::vector<std::uint8_t> again;
    try {
        again = read->ToFileBytes();
    } catch (const HalvernTools::ToolkitError&) {
        return 0;   // descriptions sharing a name may leave a value without a field to go to
    }
    try {
        if (!Migration::UnversionedWorldData::FromFileBytes(again)) std::abort();
    } catch (const Engine::BinaryReadError&) {
        std::abort();
    }
    return 0;
}
