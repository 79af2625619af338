#pragma once

// One value of the running build as the single-value conversions of UnversioningConverter take
// and give it (hand-written migration code calls them): one of the eight primitives of the save
// format, a value of a registered enumeration (its type and number), or a value of a saved
// structure type in a BoxedValue.

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "engine/entities/BoxedValue.h"
#include "engine/reflect/TypeInfo.h"

namespace HalvernTools::ECSGame::DataMigration {

// A value of a registered enumeration, by number (a number without a name is a value too).
struct EnumNumber {
    const Engine::TypeInfo* type = nullptr;
    std::int64_t number = 0;
    friend bool operator==(const EnumNumber&, const EnumNumber&) = default;
};

class VersionedValue final {
public:
    // Indices 0 to 7 are the primitives in PrimitiveKind order, as in UnversionedValue.
    using Storage = std::variant<bool, std::uint8_t, char16_t, Decimal, double, float, std::int32_t, std::int64_t,
                                 EnumNumber, Engine::BoxedValue>;

    template <class T>
        requires std::is_constructible_v<Storage, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, VersionedValue>) &&
                 (!std::is_enum_v<std::remove_cvref_t<T>>)
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the requires clause leaves copies and moves out.
    VersionedValue(T&& value) : data(std::forward<T>(value)) {}   // implicit by design, as a variant is

    [[nodiscard]] bool IsPrimitive() const noexcept { return data.index() < primitiveKindCount; }
    [[nodiscard]] bool IsEnum() const noexcept { return std::holds_alternative<EnumNumber>(data); }
    [[nodiscard]] bool IsStruct() const noexcept { return std::holds_alternative<Engine::BoxedValue>(data); }
    [[nodiscard]] const Storage& storage() const noexcept { return data; }

    // The value as a T: a primitive's own type, a C++ enumeration registered as the held one (its
    // number must fit), or the held structure's type. InvalidCastError for anything else.
    template <class T>
    [[nodiscard]] T Get() const {
        if constexpr (std::is_enum_v<T>) {
            using Underlying = std::underlying_type_t<T>;
            const auto* held = std::get_if<EnumNumber>(&data);
            if (held == nullptr || held->type == nullptr || held->type->cppType != std::type_index(typeid(T)) ||
                !Fits<Underlying>(held->number)) {
                ThrowWrongType();
            }
            return static_cast<T>(static_cast<Underlying>(held->number));
        } else if constexpr (isPrimitive<T>) {
            const T* held = std::get_if<T>(&data);
            if (held == nullptr) ThrowWrongType();
            return *held;
        } else {
            const auto* boxed = std::get_if<Engine::BoxedValue>(&data);
            if (boxed == nullptr || !boxed->HasValue() || boxed->type().cppType != std::type_index(typeid(T))) {
                ThrowWrongType();
            }
            return boxed->Get<T>();
        }
    }

private:
    template <class T>
    static constexpr bool isPrimitive =
        std::is_same_v<T, bool> || std::is_same_v<T, std::uint8_t> || std::is_same_v<T, char16_t> ||
        std::is_same_v<T, Decimal> || std::is_same_v<T, double> || std::is_same_v<T, float> ||
        std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>;

    template <class U>
    static bool Fits(std::int64_t number) noexcept {
        if constexpr (std::is_signed_v<U>) {
            return number >= std::numeric_limits<U>::min() && number <= std::numeric_limits<U>::max();
        } else {
            return number >= 0 && static_cast<std::uint64_t>(number) <= std::numeric_limits<U>::max();
        }
    }
    [[noreturn]] void ThrowWrongType() const;

    Storage data;
};

}  // namespace HalvernTools::ECSGame::DataMigration
