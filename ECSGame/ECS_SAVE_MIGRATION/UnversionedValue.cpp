/*
 * Holds saved values apart from the types they came from and turns them into text. A FieldMap
 * pairs the names of a shared shape with values by position, so values are appended in the shape's
 * order and found by index or by name. Structures nest as values, which is why comparing and
 * printing recurse between FieldMap and UnversionedValue. Decimal checks and prints its four raw
 * words itself.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/io/Utf16.h"

namespace HalvernTools::ECSGame::DataMigration {
namespace {

// Gives maps without a shape a real one to point to, so that fullName() and the lookups need no
// null test.
const ShapePtr& EmptyShape() {
    static const ShapePtr shape = std::make_shared<const StructShape>();   // immutable, shared by empty maps
    return shape;
}

template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value, so
    // the float 0.1 gives "0.1". It adds no terminator; the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A negative depth counts as 0, as the cast would otherwise make it a huge length.
std::string Indent(int depth) { return std::string(static_cast<std::size_t>(std::max(depth, 0)) * 2, ' '); }

}  // namespace

// --- Section: Decimal ---

bool Decimal::IsValid() const noexcept {
    const auto bits = static_cast<std::uint32_t>(flags);
    const std::uint32_t scale = (bits >> 16) & 0xFFu;
    // The mask covers every bit except the scale (16 to 23) and the sign (31). Flags 0x80020000
    // pass with scale 2; 0x001D0000 fails, as its scale is 29.
    return (bits & 0x7F00FFFFu) == 0 && scale <= 28;
}

// For example, lo 150 with flags 0x80020000 yields the digits 0, 5, 1, which are reversed to
// "150", get a point two places from the end and then the sign: "-1.50".
std::string Decimal::ToString() const {
    // Long division of the 96-bit magnitude by ten, most significant word first.
    std::uint32_t words[3] = {static_cast<std::uint32_t>(hi), static_cast<std::uint32_t>(mid),
                              static_cast<std::uint32_t>(lo)};
    std::string digits;
    while (words[0] != 0 || words[1] != 0 || words[2] != 0) {
        std::uint64_t remainder = 0;
        for (std::uint32_t& word : words) {
            // The remainder is below 10, so the quotient fits in 32 bits again and the cast loses
            // nothing.
            const std::uint64_t current = (remainder << 32) | word;
            word = static_cast<std::uint32_t>(current / 10);
            remainder = current % 10;
        }
        digits.push_back(static_cast<char>('0' + remainder));
    }
    // Must be noted before zeros are padded in, since zero is printed without a sign. The padding
    // guarantees a digit before the point: magnitude 5 with scale 2 becomes "0.05", and zero
    // becomes "0.00".
    const bool zero = digits.empty();
    const auto scale = static_cast<std::size_t>((static_cast<std::uint32_t>(flags) >> 16) & 0xFFu);
    while (digits.size() <= scale) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (scale > 0) digits.insert(digits.end() - static_cast<std::ptrdiff_t>(scale), '.');
    if (!zero && (static_cast<std::uint32_t>(flags) & 0x80000000u) != 0) digits.insert(digits.begin(), '-');
    return digits;
}

// --- Section: Field maps ---

FieldMap::FieldMap() : shapePtr(EmptyShape()) {}

FieldMap::FieldMap(ShapePtr structShape) : shapePtr(structShape ? std::move(structShape) : EmptyShape()) {}

const UnversionedValue& FieldMap::ValueAt(std::size_t index) const {
    // Tested against count, not the storage, because inline slots past count may still hold old
    // values. With five inline slots, index 6 is moreValues[1].
    if (index >= count) {
        throw std::out_of_range("FieldMap: no value " + std::to_string(index) + " in " + shapePtr->fullName);
    }
    return index < inlineCount ? inlineValues[index] : moreValues[index - inlineCount];
}

const UnversionedValue* FieldMap::Find(std::string_view fieldName) const {
    // Only fields that already have a value are searched; a name the shape has but the map has not
    // reached yet gives nullptr.
    for (std::size_t i = 0; i < count; ++i) {
        if (shapePtr->fieldNames[i] == fieldName) return &ValueAt(i);
    }
    return nullptr;
}

UnversionedValue* FieldMap::Find(std::string_view fieldName) {
    return const_cast<UnversionedValue*>(std::as_const(*this).Find(fieldName));
}

// Inline values are left in place and moreValues keeps its capacity, so refilling one map
// repeatedly saves allocations. Setting count to 0 is what hides the old values.
void FieldMap::Reset(const ShapePtr& structShape) {
    if (shapePtr != structShape) shapePtr = structShape ? structShape : EmptyShape();
    count = 0;
    moreValues.clear();
}

void FieldMap::Append(UnversionedValue value) { AppendSlot() = std::move(value); }

UnversionedValue& FieldMap::AppendSlot() {
    // Keeps count within the shape's names, which lets Find index fieldNames unchecked.
    if (count >= shapePtr->fieldNames.size()) {
        throw ArgumentError("FieldMap: " + shapePtr->fullName + " has no field left for another value");
    }
    // The slot may hold an old value, so the caller must set it. Finish with the reference before
    // the next append, which can move the values in moreValues.
    UnversionedValue& slot = count < inlineCount ? inlineValues[count] : moreValues.emplace_back();
    ++count;
    return slot;
}

bool operator==(const FieldMap& a, const FieldMap& b) {
    // Names are compared as text rather than by shape pointer, so maps built on separate but equal
    // shapes can be equal.
    if (a.fullName() != b.fullName() || a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a.NameAt(i) != b.NameAt(i) || !(a.ValueAt(i) == b.ValueAt(i))) return false;
    }
    return true;
}

// --- Section: Values ---

std::string UnversionedValue::ToString() const {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<T, char16_t>) {
                return Engine::Utf16::ToUtf8(std::u16string_view(&held, 1));
            } else if constexpr (std::is_same_v<T, Decimal>) {
                return held.ToString();
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return FloatText(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<T, Boxed<FieldMap>>) {
                return ToTreeText(held.get(), 0);
            } else {
                // Takes the byte and the two integer kinds; a byte is promoted to int and prints
                // as a number, 65 as "65".
                return std::to_string(held);
            }
        },
        data);
}

std::string UnversionedValue::KindName() const {
    // Indexed by the variant's position, so the order must follow the alternatives of Storage.
    static constexpr const char* names[] = {"System.Boolean",    "System.Byte",   "System.Char",  "System.Decimal",
                                            "System.Double",     "System.Single", "System.Int32", "System.Int64",
                                            "enumeration value", "structure"};
    return names[data.index()];
}

void UnversionedValue::ThrowWrongType() const {
    throw InvalidCastError("UnversionedValue: the value " + ToString() + " is a " + KindName() +
                           ", not the type asked for");
}

std::string ToTreeText(const UnversionedValue& value, int indent) {
    // Only a field map uses the indent; other values follow their key on the same line.
    if (const auto* map = value.TryGet<FieldMap>()) return ToTreeText(*map, indent);
    return value.ToString();
}

// Keys stand at the same depth as their braces, and a nested map brings its own indentation after
// the colon. At indent 0, a = 1 and b = {c = 2} give the lines "{", "a:1,", "b:  {", "  c:2", "
// }" and "}".
std::string ToTreeText(const FieldMap& map, int indent) {
    const std::string indentation = Indent(indent);
    if (map.empty()) return indentation + "{ }";
    std::string text = indentation + "{\n";
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (i > 0) text += ",\n";
        text += indentation + map.NameAt(i) + ":" + ToTreeText(map.ValueAt(i), indent + 1);
    }
    text += "\n" + indentation + "}";
    return text;
}

}  // namespace HalvernTools::ECSGame::DataMigration
