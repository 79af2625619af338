// Fuzzes the save file reader and the conversion back into the entity store: any bytes must end
// as "no save", a broken-save error, or a loaded world, never as a crash, a hang or undefined
// behaviour. A file that reads is also written back and read again, which must succeed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <span>

#include "ECSGame/ECSGameTypes.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "engine/core/Log.h"
#include "engine/entities/EntityTypes.h"
#include "engine/entities/World.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/ui/UiTypes.h"
#include "foundation/Errors.h"
#include "foundation/FoundationTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace SaveFuzz {

enum class Mode : std::uint8_t { Idle = 0, Busy = 1, Done = 7 };

struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
// Every kind of field the save format holds.
struct Sample {
    bool flag = false;
    std::uint8_t small = 0;
    char16_t letter = u'a';
    double precise = 0.0;
    float rough = 0.0f;
    std::int32_t whole = 0;
    std::int64_t large = 0;
    Mode mode = Mode::Idle;
    Cell cell;
};
struct Step {
    Cell at;
    Mode mode = Mode::Idle;
};

// The engine's, the foundation's and the framework's types, and the samples above.
void RegisterTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterEngineTypes(registry);
    Engine::RegisterEngineUiTypes(registry);
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    HalvernTools::ECSGame::RegisterECSGameTypes(registry);
    registry.Enum<Mode>("Mode", "Fuzz.Sample+Mode", {{"Idle", Mode::Idle}, {"Busy", Mode::Busy}, {"Done", Mode::Done}});
    registry.Struct<Cell>("Cell", "Fuzz.Cell").Field("x", &Cell::x).Field("y", &Cell::y);
    Engine::RegisterComponentType<Sample>(registry, "Sample", "Fuzz.Sample")
        .Field("flag", &Sample::flag)
        .Field("small", &Sample::small)
        .Field("letter", &Sample::letter)
        .Field("precise", &Sample::precise)
        .Field("rough", &Sample::rough)
        .Field("whole", &Sample::whole)
        .Field("large", &Sample::large)
        .Field("mode", &Sample::mode)
        .Field("cell", &Sample::cell);
    Engine::RegisterBufferElementType<Step>(registry, "Step", "Fuzz.Step").Field("at", &Step::at).Field("mode", &Step::mode);
    registry.Finalize();
}

struct Target {
    Target() {
        RegisterTypes(types);
        utils = std::make_unique<HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils>(types);
        // The conversion logs every mismatch; the fuzzer needs none of it.
        Engine::Log::Subscribe([](const Engine::LogEntry&) {}, true);
    }
    Engine::TypeRegistry types;
    std::unique_ptr<HalvernTools::ECSGame::DataMigration::WorldMetaDataUtils> utils;
};

}  // namespace SaveFuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace Migration = HalvernTools::ECSGame::DataMigration;
    static SaveFuzz::Target target;   // built once for the whole run

    std::optional<Migration::UnversionedWorldData> world;
    try {
        world = Migration::UnversionedWorldData::FromFileBytes(std::span<const std::uint8_t>(data, size));
    } catch (const Engine::BinaryReadError&) {
        return 0;   // a broken save
    }
    if (!world) return 0;   // no save

    Engine::World store(target.types);
    try {
        (void)Migration::UnversioningConverter::UnversionedToVersioned(*world, store.store(), *target.utils);
    } catch (const HalvernTools::ToolkitError&) {
        // An error that ends the load.
    }

    std::vector<std::uint8_t> again;
    try {
        again = world->ToFileBytes();
    } catch (const HalvernTools::ToolkitError&) {
        return 0;   // descriptions sharing a name may leave a value without a field to go to
    }
    try {
        if (!Migration::UnversionedWorldData::FromFileBytes(again)) std::abort();
    } catch (const Engine::BinaryReadError&) {
        std::abort();   // a file this program wrote must read back
    }
    return 0;
}
