#include "foundation/UtilsFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/math/Mathf.h"
#include "foundation/Errors.h"

namespace HalvernTools::Utils {

namespace {

// Exact powers of ten for the rounding step of ToString.
constexpr std::array<double, 16> powersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// 10^(3k) for the suffix lookup.
constexpr std::array<double, 17> thousandsPowers = {1e0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24,
                                                    1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45, 1e48};

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// The general form with 15 significant digits: %G drops trailing zeros and switches to "1E+16"
// outside -5 < e < 15. The program never changes LC_NUMERIC, so the point stays ".".
std::string GeneralForm15(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// Lays out shortest round-trip digits (from to_chars' scientific form) as fixed or scientific.
std::string LayOutShortest(const char* first, const char* last, int scientificFromScale) {
    std::string_view text(first, static_cast<std::size_t>(last - first));
    std::string out;
    if (!text.empty() && text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t ePos = text.find('e');
    const std::string_view mantissa = text.substr(0, ePos);
    int exponent = 0;
    const std::string_view expText = text.substr(ePos + 1);
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0), expText.data() + expText.size(), exponent);
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') digits += c;
    }
    if (digits == "0") return out + "0";
    const int scale = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    if (scale > scientificFromScale || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        char expBuffer[16];
        const int length = std::snprintf(expBuffer, sizeof expBuffer, "E%c%02d", exponent < 0 ? '-' : '+',
                                         exponent < 0 ? -exponent : exponent);
        out.append(expBuffer, static_cast<std::size_t>(length));
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else if (scale >= count) {
        out += digits;
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        out.append(digits, 0, static_cast<std::size_t>(scale));
        out += '.';
        out.append(digits, static_cast<std::size_t>(scale));
    }
    return out;
}

template <class F>
std::string ShortestText(F value, int scientificFromScale) {
    if (!std::isfinite(value)) return NonFiniteText(static_cast<double>(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return LayOutShortest(buffer, result.ptr, scientificFromScale);
}

std::string IntText(int value) { return std::to_string(value); }

// The digits of an integral scaled value (|scaled| < 10^15) with decimals places split off and
// trailing zeros dropped: 123450 with 3 decimals is "123.45".
std::string FixedFromScaled(double scaled, int decimals) {
    if (scaled == 0) return std::signbit(scaled) ? "-0" : "0";
    char digits[24];
    const auto whole = static_cast<long long>(std::fabs(scaled));
    const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    std::string_view all(digits, static_cast<std::size_t>(end - digits));
    std::string out;
    if (scaled < 0) out += '-';
    const auto places = static_cast<std::size_t>(decimals);
    if (all.size() <= places) {
        out += "0";
        std::string fraction(places - all.size(), '0');
        fraction += all;
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) out += "." + fraction;
        return out;
    }
    out += all.substr(0, all.size() - places);
    std::string_view fraction = all.substr(all.size() - places);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

// Builders handed out by GetPCSB and given back by ReturnPCSB; main thread only.
std::vector<std::string> builderStack;

}  // namespace

namespace detail {

std::string DefaultNumberText(double value) { return ShortestText(value, 15); }
std::string DefaultNumberText(float value) { return ShortestText(value, 7); }

}  // namespace detail

std::string ToString(double amount, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces > 15) {
        throw ArgumentOutOfRangeError("decimalPlaces must be in 0 ... 15, got " + std::to_string(decimalPlaces));
    }
    if (!(std::fabs(amount) < 1e16)) return GeneralForm15(amount);
    const double power = powersOfTen[static_cast<std::size_t>(decimalPlaces)];
    // Halves go to the even neighbour: the default rounding mode, which the program never changes.
    const double scaled = std::nearbyint(amount * power);
    // A result of at most 15 significant digits in the fixed range prints as its own digits, which
    // is what the general form gives for it; the common label case needs no printf.
    const double magnitude = std::fabs(scaled);
    if (magnitude < 1e15 &&
        (magnitude == 0 || magnitude >= powersOfTen[static_cast<std::size_t>(std::max(0, decimalPlaces - 4))])) {
        return FixedFromScaled(scaled, decimalPlaces);
    }
    return GeneralForm15(scaled / power);
}

std::string ToString(float amount, int decimalPlaces) { return ToString(static_cast<double>(amount), decimalPlaces); }

std::string ToStringWithSuffixes(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value < 10000) {
        // Single precision first, as the amount is shown; below float range saturates anyway.
        const double clamped = value < -static_cast<double>(std::numeric_limits<float>::max())
                                   ? -static_cast<double>(std::numeric_limits<float>::max())
                                   : value;
        return IntText(Engine::Mathf::RoundToInt(static_cast<float>(clamped)));
    }
    const int b = static_cast<int>(std::log10(value));
    // Past the last suffix, the last one stays and the integer part grows.
    const int k = std::min(b / 3, static_cast<int>(suffixes.size()));
    const int decimals = std::max(0, 3 - (b - 3 * k));
    std::string text = ToString(value / thousandsPowers[static_cast<std::size_t>(k)], decimals);
    text += suffixes[static_cast<std::size_t>(k - 1)];
    return text;
}

std::string ToShownMoney(double amount, bool dollarSign) {
    std::string text = ToStringWithSuffixes(amount);
    return dollarSign ? "$" + text : text;
}

std::string ToShownMoney(int amount, bool dollarSign) { return ToShownMoney(static_cast<double>(amount), dollarSign); }

TimeSplit SplitTime(float seconds) {
    // Single precision throughout: each unit is the truncated quotient, then subtracted.
    const auto take = [&seconds](float unit) {
        const int count = Engine::Mathf::SaturatingFloatToInt(seconds / unit);
        seconds = seconds - static_cast<float>(count) * unit;
        return count;
    };
    TimeSplit split;
    split.years = take(31536000.0f);
    split.months = take(2592000.0f);
    split.days = take(86400.0f);
    split.hours = take(3600.0f);
    split.minutes = take(60.0f);
    split.seconds = Engine::Mathf::SaturatingFloatToInt(seconds);
    return split;
}

std::string ToShownTimeShort(float seconds) {
    const TimeSplit t = SplitTime(seconds);
    const int fields[] = {t.years, t.months, t.days, t.hours, t.minutes, t.seconds};
    // The first non-zero field among years ... hours leads; minutes and seconds always show.
    std::size_t first = 0;
    while (first < 4 && fields[first] == 0) ++first;
    std::string text;
    for (std::size_t i = first; i < 6; ++i) {
        if (i > first) text += ':';
        text += IntText(fields[i]);
    }
    return text;
}

std::string ToShownTime(float seconds) {
    const TimeSplit t = SplitTime(seconds);
    struct Field {
        int value;
        const char* unit;
    };
    // Months and minutes share the letter "m"; a leading field takes at most two followers.
    const Field fields[] = {{t.years, " y"}, {t.months, " m"},  {t.days, " d"},
                            {t.hours, " h"}, {t.minutes, " m"}, {t.seconds, " s"}};
    constexpr std::size_t maxFollowers[] = {2, 1, 1, 2, 1, 0};
    std::size_t first = 0;
    while (first < 5 && fields[first].value == 0) ++first;
    std::string text = IntText(fields[first].value) + fields[first].unit;
    for (std::size_t i = first + 1; i <= first + maxFollowers[first] && fields[i].value != 0; ++i) {
        text += ' ';
        text += IntText(fields[i].value);
        text += fields[i].unit;
    }
    return text;
}

std::string ToShownPercents(float coef) {
    const float percents = coef * 100.0f;
    return IntText(Engine::Mathf::SaturatingFloatToInt(percents)) + "%";
}

std::string ToShownPercents(double coef) {
    const double percents = coef * 100.0;
    return IntText(Engine::Mathf::SaturatingFloatToInt(percents)) + "%";
}

std::string GetPCSB() {
    if (builderStack.empty()) return {};
    std::string builder = std::move(builderStack.back());
    builderStack.pop_back();
    builder.clear();
    return builder;
}

void ReturnPCSB(std::string builder) {
    builder.clear();
    builderStack.push_back(std::move(builder));
}

}  // namespace HalvernTools::Utils
