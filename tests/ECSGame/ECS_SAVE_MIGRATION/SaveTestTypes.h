#pragma once

// Helpers for the save file's tests: a byte builder for hand-made files, record types of two
// "builds" whose types differ the ways a later build may differ, and registries made of them.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entities/World.h"
#include "engine/reflect/Fwd.h"

namespace SaveTest {

// Little-endian bytes of a hand-made save file.
class Bytes {
public:
    Bytes& I32(std::int32_t value);
    Bytes& I64(std::int64_t value);
    Bytes& U8(std::uint8_t value);
    Bytes& F32(float value);
    Bytes& F64(double value);
    Bytes& Raw(std::initializer_list<std::uint8_t> bytes);
    // Unsigned LEB128 byte count, then the bytes.
    Bytes& Str(std::string_view text);
    Bytes& Append(const std::vector<std::uint8_t>& bytes);

    std::vector<std::uint8_t> data;
};

// "01 00 FF" for messages.
std::string Hex(const std::vector<std::uint8_t>& bytes);

// The check a save file ends with, worked out here bit by bit as the standard CRC-32C (that of
// iSCSI and ext4) so that any tool can verify a file: the 8 bytes "CRC-32C\n", then the CRC-32C of
// every byte before it, the mark included, little-endian.
std::uint32_t ReferenceCrc32c(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> WithCheck(std::vector<std::uint8_t> records);
// The records of a checked file: the file without its last 12 bytes; none when those are not its
// check.
std::optional<std::vector<std::uint8_t>> WithoutCheck(const std::vector<std::uint8_t>& file);

// --- Record types. Full names are given at registration, so two C++ types can stand for one
// saved type in two builds.

enum class Phase : std::int32_t { Empty = 0, Active = 1, Done = 2 };
enum class PhaseRenumbered : std::int32_t { Done = 0, Paused = 3, Empty = 5, Active = 9 };
enum class PhaseWithoutActive : std::int32_t { Empty = 0, Done = 2 };
enum class SmallPhase : std::uint8_t { Empty = 0, Active = 1 };

struct Money {
    double amount = 0.0;
    double income = 0.0;
    float remaining = 0.0f;
};
struct MoneyReordered {
    float remaining = 0.0f;
    double income = 0.0;
    double amount = 0.0;
};
struct MoneyWithExtra {
    double amount = 0.0;
    double income = 0.0;
    float remaining = 0.0f;
    std::int32_t extra = 0;
};
struct MoneyRenamed {
    double amount = 0.0;
    double income = 0.0;
    float left = 0.0f;
};
struct Tag {
    bool _ = false;
};
struct Level {
    Phase state = Phase::Empty;
    std::int32_t played = 0;
};
struct LevelRenumbered {
    PhaseRenumbered state = PhaseRenumbered::Empty;
    std::int32_t played = 0;
};
struct LevelWithoutActive {
    PhaseWithoutActive state = PhaseWithoutActive::Empty;
    std::int32_t played = 0;
};
struct Counter {
    std::int32_t count = 0;
};
struct WideCounter {
    std::int64_t count = 0;
};
struct FloatCounter {
    float count = 0.0f;
};
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
struct PointWithoutY {
    std::int32_t x = 0;
};
struct PointWithZ {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};
struct Spot {
    Point at;
    std::int32_t size = 0;
};
struct SpotWithoutY {
    PointWithoutY at;
    std::int32_t size = 0;
};
struct SpotWithZ {
    PointWithZ at;
    std::int32_t size = 0;
};
// Every primitive the store can hold and the format can save, an enumeration and a nesting.
struct Everything {
    bool flag = false;
    std::uint8_t small = 0;
    char16_t letter = u'a';
    double precise = 0.0;
    float rough = 0.0f;
    std::int32_t whole = 0;
    std::int64_t large = 0;
    Phase phase = Phase::Empty;
    SmallPhase smallPhase = SmallPhase::Empty;
    Spot spot;
};
struct Letter {
    std::int32_t charInt = 0;
};
struct LetterWithCase {
    std::int32_t charInt = 0;
    bool upper = false;
};
struct Stop {
    Point at;
    Phase phase = Phase::Empty;
};
struct Mark {
    Phase phase = Phase::Empty;
};
struct MarkWithoutActive {
    PhaseWithoutActive phase = PhaseWithoutActive::Empty;
};
// A field the store can hold but the save format has no form for.
struct Unsigned {
    std::uint32_t value = 0;
};
// A registered record that is not marked as a component or buffer element.
struct Plain {
    std::int32_t value = 0;
};

// --- Builds: each registers a set of types into a registry; Finalize is the caller's.

using Build = std::function<void(Engine::TypeRegistry&)>;

// One registrar per type; each names its full name and its fields. A build is made of some of
// them (a build that uses an enumeration or nested structure registers that first).
void RegisterPhase(Engine::TypeRegistry& registry);               // "Test.Phase": Empty 0, Active 1, Done 2
void RegisterPhaseRenumbered(Engine::TypeRegistry& registry);  // "Test.Phase": Done 0, Paused 3, Empty 5, Active 9
void RegisterPhaseWithoutActive(Engine::TypeRegistry& registry);  // "Test.Phase": Empty 0, Done 2
void RegisterMoney(Engine::TypeRegistry& registry);  // "Test.Money": amount, income, remaining
void RegisterMoneyReordered(Engine::TypeRegistry& registry);  // "Test.Money": remaining, income, amount
void RegisterMoneyWithExtra(Engine::TypeRegistry& registry);  // "Test.Money": amount, income, remaining, extra
void RegisterMoneyRenamed(Engine::TypeRegistry& registry);  // "Test.Money": amount, income, left
void RegisterTag(Engine::TypeRegistry& registry);  // "Test.Tag": _
void RegisterLevel(Engine::TypeRegistry& registry);  // "Test.Level": state (Phase), played
void RegisterLevelRenumbered(Engine::TypeRegistry& registry);  // with PhaseRenumbered
void RegisterLevelWithoutActive(Engine::TypeRegistry& registry);  // with PhaseWithoutActive
void RegisterCounter(Engine::TypeRegistry& registry);  // "Test.Counter": count (Int32)
void RegisterWideCounter(Engine::TypeRegistry& registry);  // "Test.Counter": count (Int64)
void RegisterFloatCounter(Engine::TypeRegistry& registry);  // "Test.Counter": count (Single)
void RegisterSpot(Engine::TypeRegistry& registry);  // "Test.Spot": at ("Test.Point": x, y), size
void RegisterSpotWithoutY(Engine::TypeRegistry& registry);  // "Test.Point": x
void RegisterSpotWithZ(Engine::TypeRegistry& registry);  // "Test.Point": x, y, z
void RegisterLetter(Engine::TypeRegistry& registry);  // buffer "Test.Letter": charInt
void RegisterLetterWithCase(Engine::TypeRegistry& registry);  // buffer "Test.Letter": charInt, upper
void RegisterStop(Engine::TypeRegistry& registry);  // buffer "Test.Stop": at (Point), phase (Phase)
void RegisterMark(Engine::TypeRegistry& registry);  // buffer "Test.Mark": phase (Phase)
void RegisterMarkWithoutActive(Engine::TypeRegistry& registry);  // with PhaseWithoutActive
// Phase, Money, Tag, Level, Counter, Spot, Letter and Stop.
void RegisterBaseBuild(Engine::TypeRegistry& registry);
// "Test.Everything" (with its enumerations and "Test.Point"/"Test.Spot") as a component.
void RegisterEverything(Engine::TypeRegistry& registry);

// A registry of the program's types up to the framework (engine, foundation, UI, services,
// framework, in the app's order), then `extra`, finalised.
void RegisterFramework(Engine::TypeRegistry& registry, const Build& extra = {});

// A registry made by `build` and finalised, with a world on it; the registry outlives the world.
struct BuiltWorld {
    explicit BuiltWorld(const Build& build);
    Engine::TypeRegistry types;
    std::unique_ptr<Engine::World> world;
    [[nodiscard]] Engine::EntityStore& store() { return world->store(); }
};

// Sets every field of a value of a registered record to a value that differs from its default
// and from the same field with another seed.
void FillDistinct(const Engine::TypeInfo& type, void* value, int seed);

// Every saved type of the store's registry: one entity per component type, one with all of them,
// an empty one, and buffers of none, one and three elements, with distinct values throughout.
void FillEveryType(Engine::EntityStore& store);

// The file's bytes of the store's snapshot (data version 1).
std::vector<std::uint8_t> SaveBytes(const Engine::EntityStore& store);

}  // namespace SaveTest
