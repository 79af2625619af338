/*
 * Turns a comma-separated table into app records and matching show flags, all or nothing.
 * ImportCSV cuts the text into lines, checks the header against columnsLine, loads the icon
 * sprites once, then sends each non-empty line through SplitCSVLine and the cell parsers. Finished
 * rows gather in local vectors and reach the caller's vectors only after the last line has passed,
 * so a failure midway leaves both as they were.
 */
#include "services/modules/CrossMarketingFileProcessor.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"

namespace HalvernTools {
namespace {

struct NamedSprite {
    std::string name;   // the file name without its extension
    Engine::Handle<Engine::Sprite> sprite;
};

// Every sprite of the packaged "Icons" folder, in file-name order.
std::vector<NamedSprite> LoadIcons() {
    std::vector<NamedSprite> icons;
    const std::filesystem::path folder = Engine::Runtime::Current().resources().resourcesFolder() / "Icons";
    std::error_code error;
    std::vector<std::string> names;
    // The error-code overloads keep a missing or unreadable folder from throwing: the loop then
    // ends and the result is simply shorter or empty.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            names.push_back(it->path().stem().string());
    }
    // Directory iteration has no specified order, so this sort is what makes the first match in
    // ImportCSV the same on every run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // A name whose sprite does not load is left out, so no table row can match it.
        if (Engine::Sprite* sprite = Engine::Resources::Load<Engine::Sprite>("Icons/" + name)) {
            icons.push_back({name, sprite});
        }
    }
    return icons;
}

// The result is a view into the caller's text and must not outlive it; text made of blanks alone
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<int> ParseInt(std::string_view cell) {
    std::string_view text = Trimmed(cell);
    // std::from_chars takes no leading plus, so one is removed by hand: "+5" gives 5, while "++5"
    // and a lone "+" give nothing.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Success alone is not enough: "12a" parses as 12 and stops at the letter, which the end check
    // refuses. A number too large for int fails through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Only text is folded, and only its ASCII letters, so lower must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// An empty optional stands for an unreadable cell, which lets ImportCSV tell it apart from a valid
// false.
std::optional<bool> ParseBool(std::string_view cell) {
    const std::string_view text = Trimmed(cell);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace

std::string CrossMarketingFileProcessor::columnsLine() {
    std::string line;
    for (const char* name : columnNames) {
        if (!line.empty()) line += ',';
        line += name;
    }
    return line;
}

std::vector<std::string> CrossMarketingFileProcessor::SplitCSVLine(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // Runs at least once, so an empty line gives one empty cell, and "a," gives "a" and an
        // empty cell.
        cells.emplace_back(
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // From the last cell to the first, so a quoted cell meets cells already joined after it.
    for (std::size_t i = cells.size(); i-- > 0;) {
        if (cells[i].empty() || cells[i].front() != '"') continue;
        // The line "a,b",c first splits into three cells; the first lacks its closing quote, takes
        // in the second and becomes "a,b". A quote that is not closed takes in everything up to
        // the end of the line.
        while (cells[i].back() != '"' && i + 1 < cells.size()) {
            cells[i] += "," + cells[i + 1];
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }
    return cells;
}

bool CrossMarketingFileProcessor::ImportCSV(std::string_view text, std::vector<CrossMarketingAppData>& apps,
                                            std::vector<CrossMarketingShowFlag>& flags) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // Text without a line feed, even empty text, still gives one line, so lines.front() below
        // exists.
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (lines.front() != columnsLine()) {
        Engine::Log::Error("CrossMarketingFileProcessor: the first line is not '%s'", columnsLine().c_str());
        return false;
    }
    const std::vector<NamedSprite> icons = LoadIcons();

    std::vector<CrossMarketingAppData> newApps;
    std::vector<CrossMarketingShowFlag> newFlags;
    for (std::size_t lineIndex = 1; lineIndex < lines.size(); ++lineIndex) {
        const std::string_view line = lines[lineIndex];
        if (line.empty()) continue;
        const int lineNumber = static_cast<int>(lineIndex) + 1;
        const std::vector<std::string> cells = SplitCSVLine(line);
        // Guarantees that the fixed indices 0 to 6 used below exist.
        if (cells.size() != columnNames.size()) {
            Engine::Log::Error("CrossMarketingFileProcessor: line %d has %zu cells instead of %zu; nothing imported",
                               lineNumber, cells.size(), columnNames.size());
            return false;
        }
        const std::optional<int> id = ParseInt(cells[0]);
        const std::optional<bool> showIOS = ParseBool(cells[5]);
        const std::optional<bool> showAndroid = ParseBool(cells[6]);
        const auto fail = [lineNumber](const char* column, const std::string& cell, const char* expected) {
            Engine::Log::Error("CrossMarketingFileProcessor: line %d, column '%s': '%s' is not %s; nothing imported",
                               lineNumber, column, cell.c_str(), expected);
            return false;
        };
        // These three checks must come before the optionals are dereferenced below; the first bad
        // column in this order is the one logged.
        if (!id) return fail(columnNames[0], cells[0], "a whole number");
        if (!showIOS) return fail(columnNames[5], cells[5], "true or false");
        if (!showAndroid) return fail(columnNames[6], cells[6], "true or false");

        CrossMarketingAppData app;
        app.id = *id;
        app.appName = cells[1];
        app.appleID = cells[2];
        app.androidPackageId = cells[3];
        // The match is case-sensitive and takes the first hit in sorted order: with icons "bobcat"
        // and "cat", the cell "cat" picks "bobcat".
        const auto icon = std::find_if(icons.begin(), icons.end(), [&cells](const NamedSprite& named) {
            return named.name.find(cells[4]) != std::string::npos;
        });
        // A row without a matching icon still imports; its icon keeps the default value.
        if (icon != icons.end()) app.icon = icon->sprite;
        app.showIOS = *showIOS;
        app.showAndroid = *showAndroid;
        newApps.push_back(std::move(app));
        newFlags.push_back({*id, true});
    }
    apps.insert(apps.end(), newApps.begin(), newApps.end());
    flags.insert(flags.end(), newFlags.begin(), newFlags.end());
    return true;
}

}  // namespace HalvernTools
