#pragma once

// Loads a save file's entity records straight into the entity store, one record at a time: the
// same store, result, log lines and errors as reading the whole name-keyed form and converting it
// afterwards, without the value tree. Not API.
//
// Each saved description is matched by name against the running build once, the first time it is
// met. When every field of the running type has a saved field of that name whose value converts
// without a mismatch (a primitive of the same kind or a widening, or an enumeration name), and
// the description nests nothing, its values are read field by field into values of the running
// type. Anything else is read into field maps and goes through the rebuild's own rules, with its
// log lines.
//
// A record reaches the store only once it has read completely, as the name-keyed form would be
// read before it is converted: a record that does not read throws Engine::BinaryReadError and
// adds nothing of itself. An error that ends the conversion (ToolkitError) is kept, not thrown:
// the store keeps what was added before it, as the conversion would leave it, and the records
// after it are still read and checked but added no more.

#include <cstddef>
#include <exception>
#include <string_view>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/detail/Rebuilder.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/SchemaCodec.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

class RecordLoader final {
public:
    // The codec is the file's schema's; the rebuild's mismatches go to the log sink.
    RecordLoader(SchemaCodec& schemaCodec, const WorldMetaDataUtils& registry, Engine::EntityStore& target,
                 LogSink sink);

    void Load(Engine::BinaryReader& reader);
    // False once something did not match.
    [[nodiscard]] bool valid() const noexcept { return allMatched; }
    // The error that ended the conversion; null while none has.
    [[nodiscard]] const std::exception_ptr& fatal() const noexcept { return conversionEnded; }

private:
    // How the values of one saved description are read.
    struct Plan {
        enum class Way : std::uint8_t { Unknown, Direct, Rebuild };
        struct Target {
            const FieldLayout* field;
            std::size_t saved;   // the index of the saved field that gives its value
        };
        // Bytes of the file that become bytes of the value as they are: numbers and booleans of
        // the running field's own kind, on a little-endian machine.
        struct Copy {
            std::size_t from;    // in the saved value
            std::size_t to;      // in the running value
            std::size_t bytes;
            bool flag;           // a boolean: any non-zero byte is true
        };
        Way way = Way::Unknown;
        const StructLayout* layout = nullptr;   // Direct
        std::vector<Target> targets;            // Direct: every field of the running type, declaration order
        // When every saved field is copied so (the usual case), the value is these copies.
        bool copied = false;
        std::vector<Copy> copies;               // adjacent fields joined
        std::size_t copiedBytes = 0;            // the saved value's bytes
        bool coversValue = false;               // the copies fill the whole value: no default first
    };
    // One saved field's value, read in place.
    struct Slot {
        alignas(8) std::byte bits[16];   // a primitive's value, as its C++ type holds it
        std::string_view text;           // an enumeration name, viewing the file's bytes
    };
    // One component or buffer of the record being read, waiting for the record to end.
    struct Part {
        enum class Kind : std::uint8_t { Value, Buffer, Map, SavedBuffer };
        Kind kind = Kind::Value;
        const StructLayout* layout = nullptr;   // Value, Buffer
        std::size_t at = 0;  // Value, Buffer: byte offset in `values`; Map, SavedBuffer: index in maps, buffers
        std::size_t length = 0;  // Buffer: elements
        std::size_t converted = 0;  // Buffer: elements converted before an error ended the conversion
    };
    struct Visitor;

    const Plan& PlanOf(int index) {
        Plan& plan = plans[static_cast<std::size_t>(index)];
        return plan.way != Plan::Way::Unknown ? plan : BuildPlan(plan, index);
    }
    const Plan& BuildPlan(Plan& plan, int index);
    static void PlanCopies(Plan& plan, const std::vector<SchemaCodec::FieldCodec>& fields);
    // Reads one value of a Direct plan into values at `at`; ToolkitError when it has no value in
    // the running build (an enumeration name it lacks).
    void ReadDirect(Engine::BinaryReader& reader, int index, const Plan& plan, std::size_t at);
    // Room for values of that many bytes in `values`; its byte offset.
    std::size_t Allocate(std::size_t bytes) {
        const std::size_t at = valuesUsed;
        valuesUsed += (bytes + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
        if (values.size() * alignof(std::max_align_t) < valuesUsed)
            values.resize(valuesUsed / alignof(std::max_align_t));
        return at;
    }
    void Apply();
    // A fresh part of the record being read.
    Part& NextPart() {
        if (partsUsed == parts.size()) parts.emplace_back();
        Part& part = parts[partsUsed++];
        part = Part{};
        return part;
    }

    SchemaCodec& codec;
    const WorldMetaDataUtils& utils;
    Engine::EntityStore& store;
    Rebuilder rebuilder;
    bool allMatched = true;
    std::exception_ptr conversionEnded;

    std::vector<Plan> plans;  // per description of the codec
    std::vector<Slot> slots;
    // The record being read; reused from record to record.
    std::vector<Part> parts;  // the first partsUsed are this record's
    std::size_t partsUsed = 0;
    std::vector<std::max_align_t> values;
    std::size_t valuesUsed = 0;  // bytes
    std::vector<FieldMap> maps;
    std::vector<SavedBuffer> buffers;
    std::size_t mapsUsed = 0;
    std::size_t buffersUsed = 0;
    std::exception_ptr recordEnded;  // an error that ends the conversion within this record
    FieldMap unused;  // values read only to be checked
};

}  // namespace HalvernTools::ECSGame::DataMigration::detail
