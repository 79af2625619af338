/*
 * Supplies the save tests with handmade bytes, a reference checksum, test builds and filled
 * worlds. Bytes assembles a file piece by piece without the code that writes saves, and WithCheck
 * closes it with a mark and a CRC. The Register functions stand for builds of a game: variants put
 * another C++ type under the same registered names, so a save from one build can be read by
 * another. FillEveryType fills a store by walking the registered types, and SaveBytes turns a
 * store into file bytes.
 */
#include "SaveTestTypes.h"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "ECSGame/ECSGameTypes.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "engine/entities/EntityTypes.h"
#include "engine/reflect/Registration.h"
#include "engine/runtime/EngineTypes.h"
#include "foundation/FoundationTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace SaveTest {

using Engine::RegisterBufferElementType;
using Engine::RegisterComponentType;

// --- Section: Bytes ---

Bytes& Bytes::I32(std::int32_t value) {
    // Lowest byte first, whatever the processor's own order: 1 gives 01 00 00 00 and -2 gives FE
    // FF FF FF. The cast to unsigned makes the shift work on the plain bit pattern of a negative
    // value.
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return *this;
}

Bytes& Bytes::I64(std::int64_t value) {
    for (int i = 0; i < 8; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    return *this;
}

Bytes& Bytes::U8(std::uint8_t value) {
    data.push_back(value);
    return *this;
}

// Writes the bit pattern, not a converted number, so 1.0f (0x3F800000) becomes 00 00 80 3F, and
// NaN payloads or a negative zero stay exact.
Bytes& Bytes::F32(float value) { return I32(std::bit_cast<std::int32_t>(value)); }

Bytes& Bytes::F64(double value) { return I64(std::bit_cast<std::int64_t>(value)); }

Bytes& Bytes::Raw(std::initializer_list<std::uint8_t> bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
}

// The length goes first, counted in bytes and not characters, seven bits at a time from the
// lowest, with the top bit set while more follow. A length of 300 gives AC 02: 300 & 0x7F is 0x2C,
// plus 0x80 is 0xAC, and 300 >> 7 is 2. Empty text is a single 00.
Bytes& Bytes::Str(std::string_view text) {
    auto rest = static_cast<std::uint32_t>(text.size());
    while (rest >= 0x80u) {
        data.push_back(static_cast<std::uint8_t>((rest & 0x7Fu) | 0x80u));
        rest >>= 7;
    }
    data.push_back(static_cast<std::uint8_t>(rest));
    for (char c : text) data.push_back(static_cast<std::uint8_t>(c));
    return *this;
}

Bytes& Bytes::Append(const std::vector<std::uint8_t>& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Room for a space, two digits and the terminating zero. The first byte has no space before
    // it, so 0x0A, 0xFF reads "0A FF".
    char buffer[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += buffer;
    }
    return text;
}

namespace {
// Spelled as single characters so that no terminating zero is counted: the mark is 8 bytes, and
// with the 4-byte CRC the whole check is 12.
constexpr std::uint8_t checkMark[] = {'C', 'R', 'C', '-', '3', '2', 'C', '\n'};
constexpr std::size_t checkBytes = sizeof checkMark + 4;
}  // namespace

// Works bit by bit with no tables or processor instructions, so it can serve as the yardstick for
// faster versions. No bytes at all give 0, the inverse of the starting value.
std::uint32_t ReferenceCrc32c(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        // Bits are taken lowest first, which is why the register shifts right and the polynomial
        // is in its reflected form.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0x82F63B78u : 0u);
    }
    return ~crc;
}

std::vector<std::uint8_t> WithCheck(std::vector<std::uint8_t> records) {
    records.insert(records.end(), std::begin(checkMark), std::end(checkMark));
    // Computed after the mark is appended, so the CRC covers the mark as well as the records.
    // WithoutCheck relies on this same order.
    const std::uint32_t crc = ReferenceCrc32c(records);
    for (int i = 0; i < 4; ++i) records.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return records;
}

// Cuts off the last 12 bytes, builds the check anew and compares whole files, so a wrong mark, a
// wrong CRC or a changed record all give nullopt. A file that consists of a valid check alone
// gives an empty vector, which is not the same as nullopt.
std::optional<std::vector<std::uint8_t>> WithoutCheck(const std::vector<std::uint8_t>& file) {
    if (file.size() < checkBytes) return std::nullopt;
    std::vector<std::uint8_t> records(file.begin(), file.end() - static_cast<std::ptrdiff_t>(checkBytes));
    if (WithCheck(records) != file) return std::nullopt;
    return records;
}

// --- Section: Builds ---

void RegisterPhase(Engine::TypeRegistry& registry) {
    registry.Enum<Phase>("Phase", "Test.Phase",
                         {{"Empty", Phase::Empty}, {"Active", Phase::Active}, {"Done", Phase::Done}});
}

// Another C++ enum under the names RegisterPhase uses, with one more member, Paused. Readers have
// to match members by name, because a stored number need not mean the same member here.
void RegisterPhaseRenumbered(Engine::TypeRegistry& registry) {
    registry.Enum<PhaseRenumbered>("Phase", "Test.Phase",
                                   {{"Done", PhaseRenumbered::Done},
                                    {"Paused", PhaseRenumbered::Paused},
                                    {"Empty", PhaseRenumbered::Empty},
                                    {"Active", PhaseRenumbered::Active}});
}

// A save that holds Active has no counterpart in this build.
void RegisterPhaseWithoutActive(Engine::TypeRegistry& registry) {
    registry.Enum<PhaseWithoutActive>("Phase", "Test.Phase",
                                      {{"Empty", PhaseWithoutActive::Empty}, {"Done", PhaseWithoutActive::Done}});
}

void RegisterMoney(Engine::TypeRegistry& registry) {
    RegisterComponentType<Money>(registry, "Money", "Test.Money")
        .Field("amount", &Money::amount)
        .Field("income", &Money::income)
        .Field("remaining", &Money::remaining);
}

// The same three fields in another order, so data copied by position would land in the wrong
// fields.
void RegisterMoneyReordered(Engine::TypeRegistry& registry) {
    RegisterComponentType<MoneyReordered>(registry, "Money", "Test.Money")
        .Field("remaining", &MoneyReordered::remaining)
        .Field("income", &MoneyReordered::income)
        .Field("amount", &MoneyReordered::amount);
}

void RegisterMoneyWithExtra(Engine::TypeRegistry& registry) {
    RegisterComponentType<MoneyWithExtra>(registry, "Money", "Test.Money")
        .Field("amount", &MoneyWithExtra::amount)
        .Field("income", &MoneyWithExtra::income)
        .Field("remaining", &MoneyWithExtra::remaining)
        .Field("extra", &MoneyWithExtra::extra);
}

// To a reader comparing names, "remaining" has gone and "left" is new; nothing in the registration
// links the two.
void RegisterMoneyRenamed(Engine::TypeRegistry& registry) {
    RegisterComponentType<MoneyRenamed>(registry, "Money", "Test.Money")
        .Field("amount", &MoneyRenamed::amount)
        .Field("income", &MoneyRenamed::income)
        .Field("left", &MoneyRenamed::left);
}

void RegisterTag(Engine::TypeRegistry& registry) {
    RegisterComponentType<Tag>(registry, "Tag", "Test.Tag").Field("_", &Tag::_);
}

void RegisterLevel(Engine::TypeRegistry& registry) {
    RegisterComponentType<Level>(registry, "Level", "Test.Level")
        .Field("state", &Level::state)
        .Field("played", &Level::played);
}

void RegisterLevelRenumbered(Engine::TypeRegistry& registry) {
    RegisterComponentType<LevelRenumbered>(registry, "Level", "Test.Level")
        .Field("state", &LevelRenumbered::state)
        .Field("played", &LevelRenumbered::played);
}

void RegisterLevelWithoutActive(Engine::TypeRegistry& registry) {
    RegisterComponentType<LevelWithoutActive>(registry, "Level", "Test.Level")
        .Field("state", &LevelWithoutActive::state)
        .Field("played", &LevelWithoutActive::played);
}

void RegisterCounter(Engine::TypeRegistry& registry) {
    RegisterComponentType<Counter>(registry, "Counter", "Test.Counter").Field("count", &Counter::count);
}

// Keeps the record and field names of Counter but takes the field from another struct, so a
// difference can only show in the field's type.
void RegisterWideCounter(Engine::TypeRegistry& registry) {
    RegisterComponentType<WideCounter>(registry, "Counter", "Test.Counter").Field("count", &WideCounter::count);
}

void RegisterFloatCounter(Engine::TypeRegistry& registry) {
    RegisterComponentType<FloatCounter>(registry, "Counter", "Test.Counter").Field("count", &FloatCounter::count);
}

// Point is a nested struct, registered ahead of the record that holds it. RegisterEverything may
// have added it already, hence the lookup first.
void RegisterSpot(Engine::TypeRegistry& registry) {
    if (registry.Find<Point>() == nullptr) {
        registry.Struct<Point>("Point", "Test.Point").Field("x", &Point::x).Field("y", &Point::y);
    }
    RegisterComponentType<Spot>(registry, "Spot", "Test.Spot").Field("at", &Spot::at).Field("size", &Spot::size);
}

// The difference sits one level down: Spot keeps its fields, while the Point inside it lacks y.
void RegisterSpotWithoutY(Engine::TypeRegistry& registry) {
    registry.Struct<PointWithoutY>("Point", "Test.Point").Field("x", &PointWithoutY::x);
    RegisterComponentType<SpotWithoutY>(registry, "Spot", "Test.Spot")
        .Field("at", &SpotWithoutY::at)
        .Field("size", &SpotWithoutY::size);
}

void RegisterSpotWithZ(Engine::TypeRegistry& registry) {
    registry.Struct<PointWithZ>("Point", "Test.Point")
        .Field("x", &PointWithZ::x)
        .Field("y", &PointWithZ::y)
        .Field("z", &PointWithZ::z);
    RegisterComponentType<SpotWithZ>(registry, "Spot", "Test.Spot")
        .Field("at", &SpotWithZ::at)
        .Field("size", &SpotWithZ::size);
}

void RegisterLetter(Engine::TypeRegistry& registry) {
    RegisterBufferElementType<Letter>(registry, "Letter", "Test.Letter").Field("charInt", &Letter::charInt);
}

// Changes a buffer element instead of a component, so the added field concerns each element of a
// list.
void RegisterLetterWithCase(Engine::TypeRegistry& registry) {
    RegisterBufferElementType<LetterWithCase>(registry, "Letter", "Test.Letter")
        .Field("charInt", &LetterWithCase::charInt)
        .Field("upper", &LetterWithCase::upper);
}

void RegisterStop(Engine::TypeRegistry& registry) {
    RegisterBufferElementType<Stop>(registry, "Stop", "Test.Stop").Field("at", &Stop::at).Field("phase", &Stop::phase);
}

void RegisterMark(Engine::TypeRegistry& registry) {
    RegisterBufferElementType<Mark>(registry, "Mark", "Test.Mark").Field("phase", &Mark::phase);
}

void RegisterMarkWithoutActive(Engine::TypeRegistry& registry) {
    RegisterBufferElementType<MarkWithoutActive>(registry, "Mark", "Test.Mark")
        .Field("phase", &MarkWithoutActive::phase);
}

// Phase goes in first and Spot, which brings Point along, comes before Stop. Mark is not part of
// this build; a test that needs it adds RegisterMark itself.
void RegisterBaseBuild(Engine::TypeRegistry& registry) {
    RegisterPhase(registry);
    RegisterMoney(registry);
    RegisterTag(registry);
    RegisterLevel(registry);
    RegisterCounter(registry);
    RegisterSpot(registry);
    RegisterLetter(registry);
    RegisterStop(registry);
}

// The lookups let this run on an empty registry or on top of RegisterBaseBuild. When Spot is
// missing it is added as a plain struct, not as a component, because here it serves only as the
// type of a field.
void RegisterEverything(Engine::TypeRegistry& registry) {
    if (registry.Find<Phase>() == nullptr) RegisterPhase(registry);
    if (registry.Find<Point>() == nullptr) {
        registry.Struct<Point>("Point", "Test.Point").Field("x", &Point::x).Field("y", &Point::y);
    }
    registry.Enum<SmallPhase>("SmallPhase", "Test.Everything+SmallPhase",
                              {{"Empty", SmallPhase::Empty}, {"Active", SmallPhase::Active}});
    if (registry.Find<Spot>() == nullptr) {
        registry.Struct<Spot>("Spot", "Test.Spot").Field("at", &Spot::at).Field("size", &Spot::size);
    }
    RegisterComponentType<Everything>(registry, "Everything", "Test.Everything")
        .Field("flag", &Everything::flag)
        .Field("small", &Everything::small)
        .Field("letter", &Everything::letter)
        .Field("precise", &Everything::precise)
        .Field("rough", &Everything::rough)
        .Field("whole", &Everything::whole)
        .Field("large", &Everything::large)
        .Field("phase", &Everything::phase)
        .Field("smallPhase", &Everything::smallPhase)
        .Field("spot", &Everything::spot);
}

void RegisterFramework(Engine::TypeRegistry& registry, const Build& extra) {
    Engine::RegisterEngineTypes(registry);
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    HalvernTools::ECSGame::RegisterECSGameTypes(registry);
    // Must come before Finalize, which ends registration. An empty function means no additions and
    // is skipped, since calling it would throw.
    if (extra) extra(registry);
    registry.Finalize();
}

// The world is built from `types`, so they must be complete and finalized first. `build` is called
// without a test, so passing an empty function throws std::bad_function_call.
BuiltWorld::BuiltWorld(const Build& build) {
    build(types);
    types.Finalize();
    world = std::make_unique<Engine::World>(types);
}

// --- Section: Values ---

void FillDistinct(const Engine::TypeInfo& type, void* value, int seed) {
    auto* base = static_cast<unsigned char*>(value);
    int index = 0;
    for (const Engine::FieldInfo& field : type.fields) {
        void* at = field.address(base);
        // Keeps numbers apart between records: seed 1 starts at 17 and seed 2 at 33, so up to 16
        // fields per record do not overlap with the next seed.
        const int n = seed * 16 + ++index;
        switch (field.type.kind) {
            // For a bool, true is the one value that differs from a zeroed field.
            case Engine::ValueKind::Bool: *static_cast<bool*>(at) = true; break;
            case Engine::ValueKind::Byte:
                *static_cast<std::uint8_t*>(at) = static_cast<std::uint8_t>(200 + n % 50);
                break;
            // Passes 255 from n = 23 on, so a character cut down to one byte would be noticed.
            case Engine::ValueKind::Char: *static_cast<char16_t*>(at) = static_cast<char16_t>(0x00E9 + n); break;
            // Negative, so a lost sign shows: n = 17 gives -17007.
            case Engine::ValueKind::Int32: *static_cast<std::int32_t*>(at) = -1000 * n - 7; break;
            // Beyond 2^53, so a trip through a double, whose steps are 128 wide at this size,
            // would lose the small n.
            case Engine::ValueKind::Int64: *static_cast<std::int64_t*>(at) = 638'396'640'000'000'000 + n; break;
            case Engine::ValueKind::Single: *static_cast<float*>(at) = 0.1f * static_cast<float>(n) + 0.5f; break;
            // A third has no exact binary form, so narrowing to float on the way would change the
            // value.
            case Engine::ValueKind::Double: *static_cast<double*>(at) = 1.0 / 3.0 + n; break;
            case Engine::ValueKind::Enum: {
                // The last declared value: never the default for the enumerations here.
                const std::int64_t last = field.type.enumType->enumValues.back().value;
                // Copies the low enumBytes bytes of the 64-bit value, which come first in memory
                // on a little-endian processor, so it fits enums of different widths.
                std::memcpy(at, &last, static_cast<std::size_t>(field.type.enumBytes));
                break;
            }
            // The field's own number becomes the nested seed: 17 gives numbers from 17 * 16 + 1 =
            // 273, away from the outer fields.
            case Engine::ValueKind::Struct: FillDistinct(*field.type.structType, at, n); break;
            default: break;
        }
    }
}

// Covers the shapes a save has to hold: each component type alone on an entity, one entity with
// all of them, one with nothing, and each buffer type at several lengths.
void FillEveryType(Engine::EntityStore& store) {
    const Engine::TypeRegistry& types = store.types();
    // One reusable block, aligned for ordinary types. A registered record must fit into 16 *
    // sizeof(std::max_align_t) bytes, so enlarge this before adding a bigger one.
    std::vector<std::max_align_t> scratch(16);
    int seed = 1;
    const Engine::Entity all = store.CreateEntity();
    for (const Engine::TypeInfo* type : Engine::ComponentTypes(types)) {
        type->construct(scratch.data());
        // The seed moves on after every record, so two records with the same layout still get
        // different numbers.
        FillDistinct(*type, scratch.data(), seed++);
        store.AddComponentRaw(store.CreateEntity(), *type, scratch.data());
        store.AddComponentRaw(all, *type, scratch.data());
    }
    store.CreateEntity();
    for (const Engine::TypeInfo* type : Engine::BufferElementTypes(types)) {
        // Length 0 checks that an empty buffer is still kept as a buffer, and 3 that the elements
        // stay in order.
        for (const std::size_t length : {0U, 1U, 3U}) {
            const Engine::Entity owner = store.CreateEntity();
            store.AddBuffer(owner, *type);
            // The buffer gets its full length first, because the raw setter below writes to an
            // element by index.
            store.ResizeBuffer(owner, *type, length);
            for (std::size_t i = 0; i < length; ++i) {
                // Constructed anew for each element, so a field of a kind FillDistinct skips holds
                // its default and not bytes of the previous record.
                type->construct(scratch.data());
                FillDistinct(*type, scratch.data(), seed++);
                store.SetBufferElementRaw(owner, *type, i, scratch.data());
            }
        }
    }
}

std::vector<std::uint8_t> SaveBytes(const Engine::EntityStore& store) {
    namespace Migration = HalvernTools::ECSGame::DataMigration;
    // Derived from the store's own registry, so a variant build is saved with the records it
    // registered and not with those of the base build.
    const auto utils = Migration::WorldMetaDataUtils::For(store.types());
    return Migration::UnversioningConverter::VersionedToUnversioned(store, *utils, 1).ToFileBytes();
}

}  // namespace SaveTest
