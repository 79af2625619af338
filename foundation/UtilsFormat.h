#pragma once

// Display formatting of the toolkit: the short texts players see on labels (amounts with letter
// suffixes, money, durations, percentages) and PrintCollection, the one way to join a collection
// into a text for logs and debug pages. Numbers always print with "." as the decimal separator,
// whatever the device language. Main thread only (PrintCollection reuses shared builders).

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/ui/Fwd.h"

namespace HalvernTools::Utils {

// The 16 amount suffixes; index 0 is thousands, each next one a thousand times more.
inline constexpr std::array<std::string_view, 16> suffixes = {"K",  "M",  "B",  "T",  "aa", "ab",   "ac",   "ad",
                                                              "ae", "af", "ag", "ai", "ak", "MTTT", "BTTT", "TTTT"};

// amount rounded half to even to decimalPlaces (0 ... 15, else ArgumentOutOfRangeError) and
// printed in the general form with 15 significant digits (1E+16 past the fixed range).
[[nodiscard]] std::string ToString(double amount, int decimalPlaces);
[[nodiscard]] std::string ToString(float amount, int decimalPlaces);

// 12345 -> "12.34K": one to three integer digits and at most four significant digits. Below
// 10000 (negatives included) the nearest int. Past the last suffix the integer part grows
// ("1000TTTT" for 10^51); NaN and infinities print as "NaN", "Infinity", "-Infinity".
[[nodiscard]] std::string ToStringWithSuffixes(double value);
[[nodiscard]] std::string ToShownMoney(double amount, bool dollarSign = true);
[[nodiscard]] std::string ToShownMoney(int amount, bool dollarSign = true);

// A duration split into 365-day years, 30-day months, days, hours, minutes and seconds, each
// truncated toward zero and carrying the sign of the input.
struct TimeSplit {
    int years = 0;
    int months = 0;
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
[[nodiscard]] TimeSplit SplitTime(float seconds);
// "1:0:1:0:0:0" style: from the largest non-zero unit down to seconds.
[[nodiscard]] std::string ToShownTimeShort(float seconds);
// "1 h 1 m 1 s" style: the largest non-zero unit and at most two following ones, up to the first zero.
[[nodiscard]] std::string ToShownTime(float seconds);

// "{0}%" of coef * 100 truncated toward zero, computed in the argument's own precision, so
// 0.29f gives 29% but 0.29 gives 28%. NaN gives 0%; values past the int range saturate.
[[nodiscard]] std::string ToShownPercents(float coef);
[[nodiscard]] std::string ToShownPercents(double coef);

// When label is given its text becomes "{curr}/{max}"; when progressFill is given its fill amount
// becomes curr / max (the image clamps it to 0 ... 1). Either may be null.
void ShowProgressbar(int curr, int max, Engine::Label* label, Engine::Image* progressFill);

// Builders for PrintCollection: a cleared builder from the shared stack (a new one when it is
// empty), and back onto the stack, cleared.
[[nodiscard]] std::string GetPCSB();
void ReturnPCSB(std::string builder);

namespace detail {

// A number's default text: the shortest text that reads back as the same value, fixed notation
// for decimal exponents -5 < e < 15 (float: < 7), else "1E+20" style; "NaN", "Infinity", "-Infinity".
[[nodiscard]] std::string DefaultNumberText(double value);
[[nodiscard]] std::string DefaultNumberText(float value);

template <class T>
concept HasToStringMember = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept PointerLike = requires(const T& value) {
    static_cast<bool>(value);
    *value;
};

// Whether an item of type T has a text of its own (see AppendDefaultText).
template <class T>
constexpr bool HasDefaultText() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_convertible_v<const V&, std::string_view> ||
                  HasToStringMember<V>) {
        return true;
    } else if constexpr (PointerLike<V>) {
        return HasDefaultText<decltype(*std::declval<const V&>())>();
    } else {
        return false;
    }
}

// Appends an item's own text: texts as they are, numbers in their default text, flags as
// "True"/"False", enumerations as their number, types with ToString() through it; a null pointer
// or an absent optional appends nothing, others append their target's text.
template <class T>
void AppendDefaultText(std::string& out, const T& item) {
    using V = std::remove_cvref_t<T>;
    static_assert(HasDefaultText<V>(), "PrintCollection: give a toString callback for this item type");
    if constexpr (std::is_same_v<V, bool>) {
        out += item ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        out += item;
    } else if constexpr (std::is_pointer_v<V> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, char>) {
        if (item != nullptr) out += item;
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        out += std::string_view(item);
    } else if constexpr (std::is_integral_v<V>) {
        out += std::to_string(item);
    } else if constexpr (std::is_same_v<V, float>) {
        out += DefaultNumberText(item);
    } else if constexpr (std::is_floating_point_v<V>) {
        out += DefaultNumberText(static_cast<double>(item));
    } else if constexpr (std::is_enum_v<V>) {
        out += std::to_string(static_cast<std::underlying_type_t<V>>(item));
    } else if constexpr (HasToStringMember<V>) {
        out += item.ToString();
    } else {
        if (static_cast<bool>(item)) AppendDefaultText(out, *item);
    }
}

}  // namespace detail

// Joins the items' texts with separator; whenNoItems when nothing was printed. filter (when
// given) skips items; toString (when given) replaces the item's own text. Either may be nullptr.
// maxCount -1 prints all; any other value stops once that many items are printed, tested after
// each item, so at least one item prints. A toString callback may itself call PrintCollection.
template <std::ranges::input_range R, class ToString = std::nullptr_t, class Filter = std::nullptr_t>
[[nodiscard]] std::string PrintCollection(const R& items, std::string_view separator = ", ",
                                          std::string_view whenNoItems = "NoItems", int maxCount = -1,
                                          ToString toString = nullptr, Filter filter = nullptr) {
    std::string builder = GetPCSB();
    int printed = 0;
    for (const auto& item : items) {
        if constexpr (!std::is_null_pointer_v<Filter>) {
            if (!std::invoke(filter, item)) continue;
        }
        if (printed > 0) builder += separator;
        if constexpr (std::is_null_pointer_v<ToString>) {
            detail::AppendDefaultText(builder, item);
        } else {
            builder += std::invoke(toString, item);
        }
        ++printed;
        if (maxCount != -1 && printed >= maxCount) break;
    }
    if (printed == 0) builder += whenNoItems;
    std::string text = builder;
    ReturnPCSB(std::move(builder));
    return text;
}

}  // namespace HalvernTools::Utils
