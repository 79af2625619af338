/*
 * Keeps preferences in a sorted in-memory map and mirrors them in a JSON file, where each key
 * holds an object with a type tag "t" and a value "v". The constructor loads and checks the file,
 * the setters change only the map and mark it dirty, and Save writes it out when dirty. The tags
 * and the float text that Save writes must stay in step with what the constructor accepts, or the
 * next start rejects the file. The static functions forward to the store of the current
 * PlatformState.
 */
#include "engine/platform/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformState.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// Floats are stored as text because JSON numbers cannot express NaN or infinity. Without a
// precision, to_chars gives the shortest text that reads back as the same float, such as "0.1" for
// 0.1f.
std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseFloat(const std::string& text) {
    if (text == "NaN") return std::nanf("");
    if (text == "Infinity") return HUGE_VALF;
    if (text == "-Infinity") return -HUGE_VALF;
    float value = 0.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "1.5x" stops at the x and is refused, as are an empty text
    // and a value too large for a float.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path file) : path(std::move(file)) {
    const Files::ReadResult<std::string> text = Files::Read(path, maxFileBytes);
    // With no file yet, the store starts empty and clean, and nothing is logged.
    if (text.outcome == Files::ReadOutcome::Missing) return;
    // One that cannot be read as a file (a folder, a FIFO in its place) is set aside as a damaged one.
    const Json json = text.read() ? Json::parse(text.bytes, nullptr, false) : Json();
    // Parsing runs with exceptions off, so malformed text yields a discarded value, and an
    // unreadable file yields null above. Neither is an object, so both take the damaged-file path.
    bool valid = json.is_object();
    if (valid) {
        for (const auto& [key, entry] : json.items()) {
            // A single bad entry rejects the whole file, not just its own key.
            if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) {
                valid = false;
                break;
            }
            const Json& kind = entry["t"];
            const Json& value = entry["v"];
            // Tag and value type must agree: a "v" of 5 passes under "i", while 5.0 or "5" does
            // not.
            if (kind == "i" && value.is_number_integer()) {
                const auto number = value.get<long long>();
                // Read as long long first, so 3000000000 is seen as out of range instead of being
                // narrowed to some other int.
                if (number < INT32_MIN || number > INT32_MAX) {
                    valid = false;
                    break;
                }
                values[key] = static_cast<int>(number);
            } else if (kind == "f" && value.is_string()) {
                const auto parsed = ParseFloat(value.get<std::string>());
                if (!parsed) {
                    valid = false;
                    break;
                }
                values[key] = *parsed;
            } else if (kind == "s" && value.is_string()) {
                values[key] = value.get<std::string>();
            } else {
                valid = false;
                break;
            }
        }
    }
    if (!valid) {
        Log::Error("PlayerPrefs: '%s' %s; it is kept as '%s.broken' and the store starts empty",
                   Files::ShownPath(path).c_str(),
                   text.read() ? "is not a valid preferences file" : text.problem.c_str(),
                   Files::ShownPath(path.filename()).c_str());
        // Entries read before the bad one are already in the map, so they are dropped here.
        values.clear();
        std::error_code ignored;
        // The error_code overload keeps a failed rename from throwing out of the constructor.
        std::filesystem::rename(path, path.string() + ".broken", ignored);
    }
}

int PlayerPrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // get_if gives null when another type is stored, and nothing is converted: after SetFloat with
    // 2, GetInt returns the default.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float PlayerPrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefsStore::SetInt(const std::string& key, int value) {
    // Replaces both value and type, and marks the store dirty even if the value is the same.
    values[key] = value;
    dirty = true;
}
void PlayerPrefsStore::SetFloat(const std::string& key, float value) {
    values[key] = value;
    dirty = true;
}
void PlayerPrefsStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    dirty = true;
}
bool PlayerPrefsStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

void PlayerPrefsStore::DeleteKey(const std::string& key) {
    // Deleting an absent key changes nothing, so it causes no file write.
    if (values.erase(key) != 0) dirty = true;
}

void PlayerPrefsStore::DeleteAll() {
    // Tested before the clear, since afterwards the map is always empty.
    if (!values.empty()) dirty = true;
    values.clear();
}

bool PlayerPrefsStore::Save() {
    if (!dirty) return true;
    Json json = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            // The JSON library turns a list of pairs that start with a string into an object, here
            // {"t": "i", "v": 7} for 7.
            json[key] = {{"t", "i"}, {"v", *number}};
        } else if (const float* real = std::get_if<float>(&value)) {
            json[key] = {{"t", "f"}, {"v", FloatText(*real)}};
        } else {
            json[key] = {{"t", "s"}, {"v", std::get<std::string>(value)}};
        }
    }
    // The replace handler substitutes invalid UTF-8 instead of throwing, so such a string reads
    // back changed.
    const std::string error = Files::WriteAtomically(path, json.dump(1, ' ', false, Json::error_handler_t::replace));
    if (!error.empty()) {
        Log::Error("PlayerPrefs: cannot save '%s': %s", Files::ShownPath(path).c_str(), error.c_str());
        // dirty stays true after a failure, so the next Save tries again.
        return false;
    }
    dirty = false;
    return true;
}

namespace {

PlayerPrefsStore& Store() { return *PlatformState::Current().prefs; }

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace Engine
