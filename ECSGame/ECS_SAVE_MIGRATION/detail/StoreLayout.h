#pragma once

// How the values of the running build's saved types lie in memory: per structure type, its fields
// with their byte offsets and how each is converted, worked out once from the type registry so
// that saving and loading touch no names and call no accessors per value. Not API.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "engine/reflect/TypeInfo.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

enum class FieldKind : std::uint8_t {
    Primitive,     // one of the eight primitives
    Enum,          // saved as the value's name
    Struct,        // a nested structure
    Unsupported,   // a field type the save format has no form for
};

struct EnumLayout {
    const Engine::TypeInfo* type = nullptr;
    std::vector<Engine::EnumValue> byValue;   // ascending numeric order, declaration order among equals

    // The name of a number (the first declared one); nullptr when the enumeration has none.
    [[nodiscard]] const std::string* NameOf(std::int64_t value) const noexcept;
    [[nodiscard]] std::optional<std::int64_t> ValueOf(std::string_view name) const noexcept;
};

struct StructLayout;

struct FieldLayout {
    std::string name;
    std::string typeFullName;                // a primitive's type tag, else the type's full name
    std::size_t offset = 0;                  // from the start of the owning structure's value
    FieldKind kind = FieldKind::Unsupported;
    Engine::ValueKind valueKind = Engine::ValueKind::Int32;
    PrimitiveKind primitive = PrimitiveKind::Int32;   // Primitive
    const EnumLayout* enumLayout = nullptr;           // Enum
    int enumBytes = 4;                                // Enum: size of the underlying integer
    bool enumSigned = true;
    const StructLayout* structLayout = nullptr;       // Struct
};

// One step of writing a value into the file: a run of fields whose file bytes are their bytes in
// memory (numbers, on a little-endian machine), or one field that is converted on the way.
struct WriteStep {
    std::size_t offset = 0;               // Run: from the start of the value
    std::size_t bytes = 0;                // Run: how many bytes go out as they are
    const FieldLayout* field = nullptr;   // a field to convert; nullptr for a run
};

struct StructLayout {
    const Engine::TypeInfo* type = nullptr;
    std::vector<FieldLayout> fields;   // declaration order
    ShapePtr shape;                    // the field names, shared by the snapshot's field maps
    bool storable = true;              // every field is fixed-width, so the entity store can hold it
    std::vector<std::byte> defaults;   // a default value's bytes (the store's records are trivially copyable)
    std::vector<WriteStep> writeSteps; // the fields in declaration order, adjacent numbers joined
    std::size_t maxBytes = 0;          // the most bytes a value takes in the file
};

}  // namespace HalvernTools::ECSGame::DataMigration::detail
