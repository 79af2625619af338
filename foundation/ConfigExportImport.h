#pragma once

// The balance text: every balance config that is not a location config, ordered by class short
// name, as records of
//     <ClassShortName> ":" LF <the config's serialised fields as one-line compact JSON> LF LF
// with nothing before, between or after them. It goes to "SaveBalance.dat" in the persistent data
// folder (written atomically) or to the clipboard, and is read back by position: record i goes to
// config i, names are never compared. Reading takes CR LF texts and a missing final LF LF, skips
// a key that names no field of its config with a warning naming the key, and stops with a log
// line at the first record it cannot read (broken JSON, a value of the wrong type); configs before
// it keep their new values, that record's config and those after it keep their old ones. Object
// references are not part of the text and are never read from one: a key that names a reference
// field is skipped with a warning naming it, and the reference stays as it is.
// The scene component carries the developer panel's five buttons. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace HalvernTools {

class BalanceSettingsBase;

class ConfigExportImport final : public Engine::Component {
public:
    // Editor switches, each running its action once outside play; the running game ignores them.
    bool save = false;
    bool load = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;

    // The balance file's name in the persistent data folder.
    static constexpr const char* fileName = "SaveBalance.dat";
    // A balance file larger than this is damaged: the game's own are a few KB.
    static constexpr std::uint64_t maxFileBytes = std::uint64_t{16} * 1024 * 1024;
    // The persistent data folder + "/SaveBalance.dat".
    [[nodiscard]] static std::string path();
    [[nodiscard]] static bool saveExists();

    // The exported configs in record order: by class short name in the toolkit's text order
    // (detail/TextOrder.h: "_" before digits before letters, letters without regard to case
    // first), equal names in registration order.
    [[nodiscard]] static std::vector<BalanceSettingsBase*> GetBalanceSettings();
    [[nodiscard]] static std::string Export();
    // Applies a balance text; none or an empty text changes nothing.
    static void Import(std::optional<std::string_view> text);
    // -1 for none or an empty text; else the number of places where two line feeds follow each
    // other, overlaps counted.
    [[nodiscard]] static int GetConfigsCount(std::optional<std::string_view> text);
    // The balance file's text; none when there is no file, and when it cannot be read (a folder or
    // a FIFO in its place, a file larger than maxFileBytes), which is logged as an error.
    [[nodiscard]] static std::optional<std::string> TryReadFile();

    // Save throws ToolkitError when the file cannot be written (the old file then stays);
    // ClearSave passes on the file system's failure.
    static void Save();
    static void Load();
    static void Copy();
    static void Paste();
    static void ClearSave();

    // The panel's buttons.
    void OnSavePressed() { Save(); }
    void OnLoadPressed() { Load(); }
    void OnCopyPressed() { Copy(); }
    void OnApplyFromClipboardPressed() { Paste(); }
    void OnClearSavePressed() { ClearSave(); }

    // Called after each config an import changed, so the panel's Config page can show the new
    // values. The debug layer sets it while that page exists and clears it (empty) afterwards.
    static void SetConfigValuesViewUpdater(std::function<void()> updater);
};

}  // namespace HalvernTools
