#pragma once

// Values of the running build's saved types as they lie in the entity store's memory, read into
// and written from the save's forms by their layouts (StoreLayout.h). Not API.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ByteSink.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreLayout.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

// Aligned scratch memory for one value of any saved type.
class Scratch final {
public:
    std::byte* For(std::size_t bytes) {
        const std::size_t words = bytes / sizeof(std::max_align_t) + 1;
        if (memory.size() < words) memory.resize(words);
        return reinterpret_cast<std::byte*>(memory.data());
    }

private:
    std::vector<std::max_align_t> memory;
};

// The value at data as a field map of the layout's shape. ToolkitError "Cant unversion {value},
// type = {type}" for a field of a type the format has no form for.
[[nodiscard]] FieldMap FromRaw(const StructLayout& layout, const std::byte* data);
// The same value straight in the file's encoding, with the same error.
void WriteRaw(ByteSink& writer, const StructLayout& layout, const std::byte* data);

// A saved primitive into a field of the target kind: the same kind, or a widening that keeps the
// value exactly (Byte to Int32, Int64, Single or Double; Int32 to Int64 or Double; Single to
// Double). False when neither applies; nothing is stored then.
[[nodiscard]] bool StorePrimitive(PrimitiveKind target, const UnversionedValue& value, std::byte* at);
// A saved primitive as a value of the target kind, by the same rules; none when they do not apply.
// A Decimal, which the store cannot hold, comes back only as itself.
[[nodiscard]] std::optional<UnversionedValue> ConvertPrimitive(PrimitiveKind target, const UnversionedValue& value);
// The number of a saved enumeration text: a value name, or a number in decimal text. ToolkitError
// when the enumeration has no such name.
[[nodiscard]] std::int64_t EnumNumberOf(const EnumLayout& layout, const std::string& text);
// A saved enumeration text into the enumeration field. ToolkitError when the enumeration has no
// such name or the number does not fit.
void StoreEnum(const FieldLayout& field, const std::string& text, std::byte* at);

}  // namespace HalvernTools::ECSGame::DataMigration::detail
