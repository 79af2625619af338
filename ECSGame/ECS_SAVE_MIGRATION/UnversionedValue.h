#pragma once

// The name-keyed form of saved values: what a save holds once it no longer depends on the build
// that wrote it. A value is one of the eight primitives of the save format, the name of an
// enumeration value, or a field map (a nested structure).
//
// A field map is an ordered map from field name to value. Its field names live in a StructShape
// shared by every value of the same structure in one saved world, so a world of ten thousand
// entities keeps each name once, and the code that matches fields by name does it once per shape
// instead of once per value. The shape is fixed; the values may be changed in place.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration {

// The primitive kinds of the save format, in the order of their type tags.
enum class PrimitiveKind : std::uint8_t { Boolean, Byte, Char, Decimal, Double, Single, Int32, Int64 };
inline constexpr int primitiveKindCount = 8;

// A decimal number as the file holds it: the 96-bit magnitude in three words (low first) and the
// flags word, whose bits 16 to 23 hold the scale 0 to 28 and bit 31 the sign; no other bit is set.
struct Decimal {
    std::int32_t lo = 0;
    std::int32_t mid = 0;
    std::int32_t hi = 0;
    std::int32_t flags = 0;

    [[nodiscard]] bool IsValid() const noexcept;
    // The number in decimal text with its scale's digits after the point ("-1.50").
    [[nodiscard]] std::string ToString() const;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// The saved field names of one structure type, in the order its field maps hold their values.
struct StructShape {
    std::string fullName;
    std::vector<std::string> fieldNames;
};
using ShapePtr = std::shared_ptr<const StructShape>;

class FieldMap;

// A value kept on the heap and copied deeply, so that a value can hold a structure of values.
template <class T>
class Boxed final {
public:
    explicit Boxed(T value);
    Boxed(const Boxed& other);
    Boxed(Boxed&& other) noexcept = default;
    Boxed& operator=(const Boxed& other);
    Boxed& operator=(Boxed&& other) noexcept = default;
    ~Boxed();

    [[nodiscard]] T& get() noexcept { return *held; }
    [[nodiscard]] const T& get() const noexcept { return *held; }
    friend bool operator==(const Boxed& a, const Boxed& b) { return a.get() == b.get(); }

private:
    std::unique_ptr<T> held;
};

class UnversionedValue final {
public:
    // Indices 0 to 7 are the primitives in PrimitiveKind order; then an enumeration value's name,
    // then a nested structure.
    using Storage = std::variant<bool, std::uint8_t, char16_t, Decimal, double, float, std::int32_t, std::int64_t,
                                 std::string, Boxed<FieldMap>>;

    UnversionedValue() = default;   // false
    template <class T>
        requires std::is_constructible_v<Storage, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, UnversionedValue>)
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the requires clause leaves copies and moves out.
    UnversionedValue(T&& value) : data(std::forward<T>(value)) {}   // implicit by design, as a variant is
    UnversionedValue(FieldMap map);                                 // implicit too

    [[nodiscard]] bool IsPrimitive() const noexcept { return data.index() < primitiveKindCount; }
    // Precondition: IsPrimitive().
    [[nodiscard]] PrimitiveKind primitiveKind() const noexcept { return static_cast<PrimitiveKind>(data.index()); }
    [[nodiscard]] bool IsEnumText() const noexcept { return std::holds_alternative<std::string>(data); }
    [[nodiscard]] bool IsFieldMap() const noexcept { return std::holds_alternative<Boxed<FieldMap>>(data); }

    template <class T>
    [[nodiscard]] bool Is() const noexcept {
        return TryGet<T>() != nullptr;
    }
    // The value as a T (a primitive's type, std::string for an enumeration value, FieldMap);
    // nullptr / InvalidCastError when it holds something else.
    template <class T>
    [[nodiscard]] const T* TryGet() const noexcept {
        if constexpr (std::is_same_v<T, FieldMap>) {
            const auto* boxed = std::get_if<Boxed<FieldMap>>(&data);
            return boxed != nullptr ? &boxed->get() : nullptr;
        } else {
            return std::get_if<T>(&data);
        }
    }
    template <class T>
    [[nodiscard]] T* TryGet() noexcept {
        return const_cast<T*>(std::as_const(*this).template TryGet<T>());
    }
    template <class T>
    [[nodiscard]] T& As() {
        if (T* held = TryGet<T>()) return *held;
        ThrowWrongType();
    }
    template <class T>
    [[nodiscard]] const T& As() const {
        if (const T* held = TryGet<T>()) return *held;
        ThrowWrongType();
    }

    // Replaces the value in place.
    template <class T>
    void Set(T value) {
        if constexpr (std::is_same_v<T, FieldMap>) {
            data.template emplace<Boxed<FieldMap>>(std::move(value));
        } else {
            data.template emplace<T>(std::move(value));
        }
    }

    [[nodiscard]] const Storage& storage() const noexcept { return data; }
    // The value's own text: "True"/"False", numbers in shortest round-trip form, a character as
    // itself, an enumeration value's name, a field map in the value-tree text form.
    [[nodiscard]] std::string ToString() const;
    // The kind's name for messages ("System.Int32", "enumeration value", "structure").
    [[nodiscard]] std::string KindName() const;

    friend bool operator==(const UnversionedValue& a, const UnversionedValue& b) { return a.data == b.data; }

private:
    [[noreturn]] void ThrowWrongType() const;

    Storage data;
};

// An ordered map from field name to value, in the order of its shape's field names. It is built
// by appending the values in that order. The first few values live inside the map itself, so
// that a small structure's value costs no allocation of its own.
class FieldMap final {
public:
    // An empty map of an unnamed structure without fields.
    FieldMap();
    explicit FieldMap(ShapePtr structShape);

    [[nodiscard]] const std::string& fullName() const noexcept { return shapePtr->fullName; }
    [[nodiscard]] const ShapePtr& shape() const noexcept { return shapePtr; }
    [[nodiscard]] std::size_t size() const noexcept { return count; }
    [[nodiscard]] bool empty() const noexcept { return count == 0; }
    [[nodiscard]] const std::string& NameAt(std::size_t index) const { return shapePtr->fieldNames.at(index); }
    // std::out_of_range for an index at or past size().
    [[nodiscard]] const UnversionedValue& ValueAt(std::size_t index) const;
    [[nodiscard]] UnversionedValue& ValueAt(std::size_t index) {
        return const_cast<UnversionedValue&>(std::as_const(*this).ValueAt(index));
    }
    // The value of the first field of that name; nullptr when there is none.
    [[nodiscard]] const UnversionedValue* Find(std::string_view fieldName) const;
    [[nodiscard]] UnversionedValue* Find(std::string_view fieldName);
    // Appends the value of the shape's next field; ArgumentError when every field has its value.
    void Append(UnversionedValue value);
    // The same, handing out the new field's value to be set in place (it holds a left-over until then).
    [[nodiscard]] UnversionedValue& AppendSlot();
    void Reserve(std::size_t total) {
        if (total > inlineCount) moreValues.reserve(total - inlineCount);
    }
    // Starts the map over as a map of that shape without values, keeping its memory.
    void Reset(const ShapePtr& structShape);

    // The same full name, field names and values, in the same order.
    friend bool operator==(const FieldMap& a, const FieldMap& b);

private:
    static constexpr std::size_t inlineCount = 5;

    ShapePtr shapePtr;
    std::size_t count = 0;
    std::array<UnversionedValue, inlineCount> inlineValues;   // past count: left-overs, never read
    std::vector<UnversionedValue> moreValues;
};

template <class T>
Boxed<T>::Boxed(T value) : held(std::make_unique<T>(std::move(value))) {}
template <class T>
Boxed<T>::Boxed(const Boxed& other) : held(std::make_unique<T>(other.get())) {}
template <class T>
Boxed<T>& Boxed<T>::operator=(const Boxed& other) {
    if (this != &other) held = std::make_unique<T>(other.get());
    return *this;
}
template <class T>
Boxed<T>::~Boxed() = default;

inline UnversionedValue::UnversionedValue(FieldMap map) : data(std::in_place_type<Boxed<FieldMap>>, std::move(map)) {}

// The value-tree text form: depth d is indented by d times two spaces; an empty map is "{ }", any
// other map "{", one "key:value" line per entry joined by ",\n", and "}".
[[nodiscard]] std::string ToTreeText(const UnversionedValue& value, int indent);
[[nodiscard]] std::string ToTreeText(const FieldMap& map, int indent);

}  // namespace HalvernTools::ECSGame::DataMigration
