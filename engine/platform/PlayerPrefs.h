#pragma once

// The player-preferences store: small typed values by key, kept in one JSON file in the
// persistent data folder ("PlayerPrefs.json"). Every write goes to memory; Save (and the runtime's
// quit and background steps) writes the file atomically (temporary file, then rename). A read of
// a key stored as another type gives the default.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Engine {

class PlayerPrefsStore final {
public:
    // A preferences file larger than this is damaged: the game's own are well under a KB.
    static constexpr std::uint64_t maxFileBytes = std::uint64_t{16} * 1024 * 1024;

    // Loads the file when it exists; a malformed file, or one that cannot be read as a file (a
    // folder in its place, one larger than maxFileBytes), is logged and set aside as
    // "PlayerPrefs.json.broken", and the store starts empty.
    explicit PlayerPrefsStore(std::filesystem::path file);

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file when anything changed since the last save; returns false (and logs) on failure.
    bool Save();
    [[nodiscard]] const std::filesystem::path& file() const noexcept { return path; }

private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path path;
    std::map<std::string, Value> values;
    bool dirty = false;
};

// Static facade over the current runtime's store.
class PlayerPrefs final {
public:
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace Engine
