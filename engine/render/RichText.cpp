/*
 * Turns marked-up text into runs of equal style in one pass from left to right. ParseRichText cuts
 * the text at each tag and feeds the pieces in order to a RunBuilder, which keeps a stack of
 * styles: an opening tag pushes a changed copy of the top, a closing tag pops back, and plain text
 * takes the style on top. Colour and size values are read by small parsers that return nothing on
 * bad input, which leaves the enclosing style in force.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <cmath>

#include "engine/ui/Label.h"

namespace Engine {
namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
char Lower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = Lower(c);
    return result;
}

int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = Lower(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Takes the digits without the "#". Three or six digits leave alpha at 1; any other count than 3,
// 4, 6 or 8, or one bad digit, rejects the whole value.
std::optional<Color> ParseHex(std::string_view digits) {
    const std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    const bool shortForm = count <= 4;
    const std::size_t channels = shortForm ? count : count / 2;
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t channel = 0; channel < channels; ++channel) {
        int value = 0;
        if (shortForm) {
            const int digit = HexDigit(digits[channel]);
            if (digit < 0) return std::nullopt;
            // Times 17 doubles the digit: 8 becomes 136, the same as "88", and f becomes 255.
            value = digit * 17;
        } else {
            const int high = HexDigit(digits[channel * 2]);
            const int low = HexDigit(digits[channel * 2 + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            value = high * 16 + low;
        }
        values[channel] = static_cast<float>(value) / 255.0f;
    }
    return Color(values[0], values[1], values[2], values[3]);
}

struct NamedColor {
    const char* name;
    Color color;
};

constexpr NamedColor namedColors[] = {
    {"aqua", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"brown", {0.647f, 0.165f, 0.165f, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"darkblue", {0.0f, 0.0f, 0.627f, 1.0f}},
    {"fuchsia", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"green", {0.0f, 0.502f, 0.0f, 1.0f}},
    {"grey", {0.502f, 0.502f, 0.502f, 1.0f}},
    {"gray", {0.502f, 0.502f, 0.502f, 1.0f}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1.0f}},
    {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"maroon", {0.502f, 0.0f, 0.0f, 1.0f}},
    {"navy", {0.0f, 0.0f, 0.502f, 1.0f}},
    {"olive", {0.502f, 0.502f, 0.0f, 1.0f}},
    {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},
    {"purple", {0.502f, 0.0f, 0.502f, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"silver", {0.753f, 0.753f, 0.753f, 1.0f}},
    {"teal", {0.0f, 0.502f, 0.502f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
};

// Strips one pair of matching quotes. A lone or mismatched quote stays, and the value then fails
// to parse.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// A size value against the enclosing size; none when it cannot be read or is not a finite size above 0.
std::optional<float> ParseSize(std::string_view value, float enclosing) {
    value = Unquoted(value);
    bool percent = false;
    if (!value.empty() && value.back() == '%') {
        percent = true;
        value.remove_suffix(1);
    } else if (value.size() > 2 && LowerCopy(value.substr(value.size() - 2)) == "px") {
        value.remove_suffix(2);
    }
    float number = 0.0f;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole value, so "12abc" is refused rather than read as 12.
    if (result.ec != std::errc() || result.ptr != value.data() + value.size()) return std::nullopt;
    // Inside a size of 40, "150%" gives 60, and "50%" nested in that gives 30.
    const float size = percent ? enclosing * number / 100.0f : number;
    // from_chars also accepts "inf" and "nan", which must not become a size.
    if (!std::isfinite(size) || size <= 0.0f) return std::nullopt;
    return size;
}

struct Style {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    float size = 0.0f;
};

// Keeps styles one entry longer than openNames: styles[0] is the base style and styles[i + 1] is
// the one opened by openNames[i]. The base is never popped, so styles.back() is always valid.
class RunBuilder final {
public:
    RunBuilder(float baseSize, std::vector<TextRun>& output) : runs(output) {
        runs.clear();
        styles.push_back({false, false, std::nullopt, baseSize});
    }

    void Text(std::string_view text) {
        if (text.empty()) return;
        const Style& style = styles.back();
        // Extends the last run when the style is unchanged, so "a<u>b" gives the single run "ab"
        // although a tag split it.
        if (!runs.empty() && runs.back().bold == style.bold && runs.back().italic == style.italic &&
            runs.back().size == style.size && SameColor(runs.back().color, style.color)) {
            runs.back().text.append(text);
            return;
        }
        runs.push_back({std::string(text), style.bold, style.italic, style.color, style.size});
    }

    void Tag(std::string_view body) {
        const bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        const std::size_t equals = body.find('=');
        const std::string name = LowerCopy(body.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
        // Unknown tags leave before the stack is touched, so they neither open nor close anything.
        if (name != "b" && name != "i" && name != "color" && name != "size") return;
        if (closing) {
            Close(name);
            return;
        }
        // Starts from the enclosing style and is pushed even when its value cannot be read;
        // otherwise the matching closing tag would close an outer tag of the same name.
        Style style = styles.back();
        if (name == "b") {
            style.bold = true;
        } else if (name == "i") {
            style.italic = true;
        } else if (name == "color") {
            if (const auto color = ParseTextColor(value)) style.color = color;
        } else if (const auto size = ParseSize(value, style.size)) {
            style.size = *size;
        }
        styles.push_back(style);
        openNames.push_back(name);
    }

private:
    static bool SameColor(const std::optional<Color>& a, const std::optional<Color>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || (a->r == b->r && a->g == b->g && a->b == b->b && a->a == b->a);
    }

    // Closes the innermost open tag of that name, and every tag opened inside it.
    void Close(const std::string& name) {
        // Searches from the innermost tag outwards. With b, i, color open, closing i finds index
        // 1: openNames shrinks to b and styles to the base and b, so color ends too. If no name
        // matches, nothing changes.
        for (std::size_t i = openNames.size(); i-- > 0;) {
            if (openNames[i] != name) continue;
            openNames.resize(i);
            styles.resize(i + 1);
            return;
        }
    }

    std::vector<Style> styles;
    std::vector<std::string> openNames;
    std::vector<TextRun>& runs;
};

}  // namespace

// A value starting with "#" is read only as hex; anything else is looked up by name, ignoring
// case.
std::optional<Color> ParseTextColor(std::string_view value) {
    value = Unquoted(value);
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    const std::string name = LowerCopy(value);
    for (const NamedColor& named : namedColors) {
        if (name == named.name) return named.color;
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool richText) {
    std::vector<TextRun> runs;
    ParseRichText(text, baseSize, richText, runs);
    return runs;
}

// The text must not point into runs, whose strings are destroyed before it is read. For "Hi
// <b>x</b>" the builder gets "Hi ", the tag b, "x", then the tag /b.
void ParseRichText(std::string_view text, float baseSize, bool richText, std::vector<TextRun>& runs) {
    RunBuilder builder(baseSize, runs);
    if (!richText || text.find('<') == std::string_view::npos) {
        builder.Text(text);
        return;
    }
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // The length counts both angle brackets, hence the 2 taken off below. At zero the "<"
            // is ordinary text and stays in the pending plain stretch.
            if (const std::size_t length = RichTextTagLength(text, i); length > 0) {
                // The pending text must go out before the tag changes the style it is stored with.
                builder.Text(text.substr(plainStart, i - plainStart));
                builder.Tag(text.substr(i + 1, length - 2));
                i += length;
                plainStart = i;
                continue;
            }
        }
        ++i;
    }
    // Adds what follows the last tag; tags still open simply last to the end of the text.
    builder.Text(text.substr(plainStart));
}

}  // namespace Engine
