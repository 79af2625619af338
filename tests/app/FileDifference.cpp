/*
 * Tells in one line where a stored text and a newly written one first part ways. When both parse
 * as JSON, a recursive walk compares them value by value and carries a path, copied at each step
 * down, that names the scene object, component and field reached. Equal JSON with different text
 * falls back to the first differing line, and anything that is not JSON on both sides to the first
 * differing byte. Only the first difference is reported, and an empty result means that the texts
 * are equal.
 */
#include "tests/app/FileDifference.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace AppTests {
namespace {

using json = nlohmann::ordered_json;

// A value as the difference shows it: its JSON text, cut short when long.
std::string Shown(const json& value) {
    std::string text = value.dump();
    // The limit counts bytes: a text of 81 bytes comes out as its first 80 and three dots.
    constexpr std::size_t longest = 80;
    if (text.size() > longest) text = text.substr(0, longest) + "...";
    return text;
}

// What a scene object or component in a list is called: "object "Well" (id 40)", "component Pomvale.Well (id 41)".
std::string EntryName(const std::string& list, std::size_t index, const json& entry) {
    std::string name = list == "objects" ? "object" : "component";
    // The type is tested before it is read because get throws on a value that is not a string.
    // Without an id the entry is known by its position, for example "component Pomvale.Well #3".
    if (entry.is_object()) {
        if (list == "objects" && entry.contains("name")) name += " " + entry["name"].dump();
        if (list == "components" && entry.contains("type") && entry["type"].is_string())
            name += " " + entry["type"].get<std::string>();
        if (entry.contains("id")) return name + " (id " + entry["id"].dump() + ")";
    }
    return name + " #" + std::to_string(index);
}

// The path walked so far, in words: one part per scene object, component and field.
class Path {
public:
    // Entering a member of an object: the scene form's own lists and its "fields" add no words.
    void Key(const std::string& key) {
        // Forgetting the previous list at each key means that only the array directly under
        // "objects" or "components" has its entries named.
        list.clear();
        if (!inField && (key == "objects" || key == "components")) {
            list = key;
        } else if (inField) {
            // inField is set only together with a new part, so there is a last part to extend. A
            // member x of the field price reads: field "price".x
            parts.back() += "." + key;
        } else if (key != "fields") {
            parts.push_back("field \"" + key + "\"");
            inField = true;
        }
    }
    void Index(std::size_t index, const json& entry) {
        if (!inField && !list.empty()) {
            parts.push_back(EntryName(list, index, entry));
        } else if (parts.empty()) {
            // A file whose root is an array has no part yet, so the index becomes the first one.
            // What follows is appended to it, as in [3].name.
            parts.push_back("[" + std::to_string(index) + "]");
            inField = true;
        } else {
            parts.back() += "[" + std::to_string(index) + "]";
        }
        // The list's name serves for one step only, so an array lying directly inside an entry
        // gets a plain index.
        list.clear();
    }
    [[nodiscard]] std::string Text() const {
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
        return text.empty() ? "the whole file" : text;
    }

private:
    std::vector<std::string> parts;
    std::string list;   // the scene list just entered, whose entries are named
    bool inField = false;
};

std::optional<std::string> FirstJsonDifference(const json& stored, const json& written, Path path) {
    const auto at = [&path](const std::string& what) { return path.Text() + ": " + what; };
    // The library keeps integers and floating point numbers as different types, so 1 against 1.0
    // is reported here, although == would call them equal.
    if (stored.type() != written.type()) return at("stored " + Shown(stored) + ", written " + Shown(written));
    if (stored.is_object()) {
        std::vector<std::string> storedKeys;
        std::vector<std::string> writtenKeys;
        for (const auto& [key, value] : stored.items()) storedKeys.push_back(key);
        for (const auto& [key, value] : written.items()) writtenKeys.push_back(key);
        // Missing and added fields are looked for before any value is compared, so they are
        // reported ahead of a changed value in the same object. The descent below relies on this:
        // reading a key that a const object lacks is not allowed.
        for (const std::string& key : storedKeys) {
            if (!written.contains(key)) return at("field \"" + key + "\" is stored but not written");
        }
        for (const std::string& key : writtenKeys) {
            if (!stored.contains(key)) return at("field \"" + key + "\" is written but not stored");
        }
        for (const std::string& key : storedKeys) {
            Path inner = path;
            inner.Key(key);
            if (auto difference = FirstJsonDifference(stored[key], written[key], inner)) return difference;
        }
        // ordered_json keeps the fields in file order, so {"a":1,"b":2} and {"b":2,"a":1} get this
        // far with equal values and differ only here.
        if (storedKeys != writtenKeys) return at("the same fields in another order");
        return std::nullopt;
    }
    if (stored.is_array()) {
        const std::size_t shared = std::min(stored.size(), written.size());
        // Entries are paired by position, so one inserted in the middle shows up as a difference
        // at its index and not as an addition. The path takes its name from the written entry.
        for (std::size_t i = 0; i < shared; ++i) {
            Path inner = path;
            inner.Index(i, written[i]);
            if (auto difference = FirstJsonDifference(stored[i], written[i], inner)) return difference;
        }
        if (stored.size() != written.size()) {
            // The first surplus entry is named. With 3 stored and 5 written, entries 0 to 2 were
            // equal and written[3] is reported.
            const json& extra = stored.size() > written.size() ? stored[shared] : written[shared];
            Path inner = path;
            inner.Index(shared, extra);
            return inner.Text() + ": " +
                   (stored.size() > written.size() ? "stored but not written" : "written but not stored") + " (" +
                   std::to_string(stored.size()) + " stored, " + std::to_string(written.size()) + " written)";
        }
        return std::nullopt;
    }
    if (stored != written) return at("stored " + Shown(stored) + ", written " + Shown(written));
    return std::nullopt;
}

// The offset of the first byte that differs.
std::size_t FirstByteDifference(const std::string& stored, const std::string& written) {
    // The search stops at the end of the shorter text, so "abc" against "abcd" gives 3, one past
    // the last byte of the first.
    const auto mismatch = std::mismatch(stored.begin(), stored.end(), written.begin(), written.end());
    return static_cast<std::size_t>(mismatch.first - stored.begin());
}

// The line of text around a byte.
std::string LineAround(const std::string& text, std::size_t at) {
    // The search starts one byte before the given one, so a newline at that place belongs to the
    // line it ends. Zero is handled apart because subtracting 1 would wrap around. In "ab\ncd"
    // with byte 4, the newline is found at 2 and the line is "cd".
    const std::size_t before = at == 0 ? std::string::npos : text.rfind('\n', std::min(at, text.size()) - 1);
    const std::size_t start = before == std::string::npos ? 0 : before + 1;
    // On the last line find returns npos, the largest value there is, and min turns it into the
    // text's length.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    return start < text.size() ? text.substr(start, end - start) : std::string();
}

// The first line of text that differs, with its number from 1.
std::string FirstLineDifference(const std::string& stored, const std::string& written) {
    const std::size_t at = FirstByteDifference(stored, written);
    const auto line = std::count(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    return "line " + std::to_string(line) + ": stored \"" + LineAround(stored, at) + "\", written \"" +
           LineAround(written, at) + "\"";
}

// The step through unsigned char keeps a byte such as 0xe9 from being widened as a negative number
// and printed with leading f digits. A place past the end, where one text is the start of the
// other, reads "nothing".
std::string Byte(const std::string& bytes, std::size_t at) {
    if (at >= bytes.size()) return "nothing";
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned>(static_cast<unsigned char>(bytes[at])));
    return text;
}

}  // namespace

std::string FirstDifference(const std::string& stored, const std::string& written) {
    if (stored == written) return {};
    // With exceptions turned off, text that is not JSON yields a discarded value, which the next
    // condition tests.
    const json storedJson = json::parse(stored, nullptr, false);
    const json writtenJson = json::parse(written, nullptr, false);
    if (!storedJson.is_discarded() && !writtenJson.is_discarded()) {
        if (auto difference = FirstJsonDifference(storedJson, writtenJson, Path{})) return *difference;
        // Reached when only the way of writing differs, such as spacing or line breaks.
        return "the same JSON, written otherwise: " + FirstLineDifference(stored, written);
    }
    const std::size_t at = FirstByteDifference(stored, written);
    return "byte " + std::to_string(at) + ": stored " + Byte(stored, at) + ", written " + Byte(written, at) + " (" +
           std::to_string(stored.size()) + " bytes stored, " + std::to_string(written.size()) + " written)";
}

}  // namespace AppTests
