#pragma once

// The save file service: keeps the whole entity store in one file, SaveWorld.dat in the app's
// persistent data folder. The game root saves through it (autosave, background, quit) and loads
// through it once per start-up; a load that fails means a new game. Main thread only; only the
// mail of SendSaveToDeveloper runs in the background, after the file has been read.
//
// A save is written to a temporary file in the same folder, flushed and renamed over the old one,
// so a failure or a crash midway leaves the last good save in place. Every save also keeps the
// good save before it, written the same way, as SaveWorld.previous.dat: when the save does not
// load, the one before is loaded, and only when neither loads does a new game start. A save file
// ends with a check of its own bytes, so a damaged one that still parses does not load either. A
// file far larger than any save (UnversionedWorldData::maxFileBytes) is damaged from its size and
// is never read; one that memory cannot hold while it is read or loaded is damaged too. A save
// file that exists but does not load, and whatever stands in its place (a folder, a FIFO), is put
// aside by a rename under a name of its own, SaveWorld.broken.<n>.dat with n counting up, which
// needs no room on the disk, so that no player's progress is destroyed; a kept copy is never
// overwritten nor read whole, and only the newest keptBrokenSaves copies stay (a file the same as
// the newest is not kept again but removed, as the copy holds its bytes). A file that cannot be
// put aside stays where it is and no save writes over it. Release builds also mail a file that
// fails to convert to the developers as "Broken save". What the player is to be told about a save
// that did not load is in loadNotice, and why the last save was not kept whole in lastSaveProblem.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ECSGame/ISaveService.h"
#include "engine/entities/EntityStore.h"

namespace HalvernTools::ECSGame {

class Serialization final {
public:
    // The names of the save and of the save before in the persistent data folder.
    static constexpr const char* fileName = "SaveWorld.dat";
    static constexpr const char* previousFileName = "SaveWorld.previous.dat";
    // The persistent data folder followed by "/SaveWorld.dat".
    [[nodiscard]] static std::string path();
    // The save before the last one: the persistent data folder followed by "/SaveWorld.previous.dat".
    [[nodiscard]] static std::string previousPath();
    // How many copies of saves that did not load are kept at most.
    static constexpr int keptBrokenSaves = 5;
    // The kept copies of saves that did not load, oldest first: "SaveWorld.broken.<n>.dat" beside
    // the save (and "SaveWorld.broken.dat", the one copy older builds kept, as the oldest).
    [[nodiscard]] static std::vector<std::string> brokenSavePaths();
    [[nodiscard]] static bool saveExists();
    // The store of the active world.
    [[nodiscard]] static Engine::EntityStore& manager();
    // True after a load attempt whose file was read but did not turn back into the store; reset at
    // the start of every load attempt.
    [[nodiscard]] static bool migrationFailing() noexcept;

    // Converts the whole store and writes it to path, replacing the previous file; the last save
    // this run wrote or loaded goes to previousPath first. A file that cannot be written is logged
    // as an error and the previous file stays; neither file is written while it holds a save that
    // did not load and could not be put aside. A value the format cannot hold reaches the caller
    // as ToolkitError (nothing is written).
    static void SaveWorld();
    static void SaveWorld(const Engine::EntityStore& store);
    // Why the run's last save was not kept whole, on one line ("cannot write '...': ..."): the
    // save's own failure, else that of the save before; empty when both were written, or when
    // there was no save since the load.
    [[nodiscard]] static std::string lastSaveProblem();
    // True when the store now holds the saved world: the save's, or when the save is there but does
    // not load (cannot be read, a header whose check fails, a file that fails to read or convert,
    // which is logged), the save before's. False when neither loads, and for no save at all. Never
    // throws for what a file holds or for the memory it would need.
    static bool TryLoadWorld();
    static bool TryLoadWorld(Engine::EntityStore& store);
    // What the player should be told about the last load attempt, on one screen: which game they
    // now have and where each file that did not load was kept. Empty when every file that was
    // there loaded (or there was none).
    [[nodiscard]] static std::string loadNotice();
    // Deletes the save and the save before it.
    static void DeleteSave();
    // Destroys every entity with all its components and buffers.
    static void ClearWorld();
    static void ClearWorld(Engine::EntityStore& store);
    // Mails the file's bytes as Base64 to the developers with the reason as the title, without
    // waiting; a failed send reaches the log. With no save file, logs an error and sends nothing.
    static void SendSaveToDeveloper(const std::string& reason);
    // Writes a save given as Base64 text to path (the store is not reloaded). The text must be a
    // non-empty Base64 form of a readable save file: ArgumentError for empty text, FormatError for
    // text that is not Base64 or bytes that are not a save (the file is then left as it was).
    static void ApplySaveFromStr(const std::string& saveStr);
};

// The game root's gateway to Serialization.
class SerializationSaveService final : public ISaveService {
public:
    bool TryLoadWorld(Engine::EntityStore& store) override { return Serialization::TryLoadWorld(store); }
    void SaveWorld(const Engine::EntityStore& store) override { Serialization::SaveWorld(store); }
    [[nodiscard]] std::string SaveProblem() const override { return Serialization::lastSaveProblem(); }
    [[nodiscard]] bool SaveExists() const override { return Serialization::saveExists(); }
    [[nodiscard]] std::string TakeLoadNotice() override { return Serialization::loadNotice(); }
};

}  // namespace HalvernTools::ECSGame
