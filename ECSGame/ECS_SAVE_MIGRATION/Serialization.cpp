#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"
#include "engine/base/Log.h"
#include "engine/entities/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Runtime.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"
#include "foundation/SerializationUtils.h"
#include "services/mail/EmailToDevs.h"

namespace HalvernTools::ECSGame {

using DataMigration::UnversionedWorldData;

namespace {

bool lastLoadFailing = false;   // the outcome of the run's last load attempt
std::string lastLoadNotice;     // what the player is to be told about it
std::string lastSaveFailure;    // why the run's last save kept nothing; empty when it worked
// Files that did not load and could not be put aside: no save writes over them.
std::vector<std::string> notSavedOver;

// The bytes of the last save that this run wrote or loaded: the next save keeps them beside itself
// as the save before. Only a save known to be good is kept so, never a file that did not load.
struct GoodSave {
    std::uint64_t run = 0;   // the runtime that wrote or loaded it
    std::string path;
    std::vector<std::uint8_t> bytes;
};
GoodSave lastGood;

std::uint64_t RunSerial() {
    const Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    return runtime == nullptr ? 0 : runtime->serial();
}

void RememberGoodSave(std::vector<std::uint8_t> bytes) {
    lastGood = {RunSerial(), Serialization::path(), std::move(bytes)};
}

void ForgetGoodSave() { lastGood = {}; }

const std::vector<std::uint8_t>* GoodSaveOfThisRun() {
    if (lastGood.bytes.empty() || lastGood.run != RunSerial() || lastGood.path != Serialization::path()) return nullptr;
    return &lastGood.bytes;
}

bool SavedOverNever(const std::string& path) {
    return std::find(notSavedOver.begin(), notSavedOver.end(), path) != notSavedOver.end();
}

// The error's message and where it happened, then its inner error the same way. (There are no
// stack traces here: the failing step stands in for one.)
void LogLoadError(const std::exception& error, const char* where) {
    Engine::Log::Write(Engine::LogType::Error, std::string(error.what()) + " at " + where);
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        Engine::Log::Write(Engine::LogType::Error, std::string("Inner exception:\n") + inner.what() + " at " + where);
    } catch (...) {
        Engine::Log::Write(Engine::LogType::Error, std::string("Inner exception:\nunknown error at ") + where);
    }
}

// Mails a save file's bytes as Base64 to the developers. The file is read here, at once; only the
// send runs in the background, and its failure is logged by the mail service.
void SendFileToDeveloper(const std::string& path, const std::string& reason) {
    const auto file = DataMigration::detail::ReadSaveFile(path);
    if (file.outcome == Engine::Files::ReadOutcome::Missing) {
        Engine::Log::Error("Serialization: there is no save file to send to the developers");
        return;
    }
    if (!file.read()) {
        Engine::Log::Error("Serialization: the save file cannot be sent to the developers: '%s' %s",
                           Engine::Files::ShownPath(path).c_str(), file.problem.c_str());
        return;
    }
    EmailToDevs::Send(reason, SerializationUtils::EncodeToString(file.bytes));
}

constexpr const char* brokenPrefix = "SaveWorld.broken.";
constexpr const char* brokenSuffix = ".dat";
constexpr const char* unnumberedBrokenName = "SaveWorld.broken.dat";

struct KeptCopy {
    std::uint32_t number = 0;   // 0 for the one copy of the days before copies were numbered
    std::filesystem::path path;
    // What it is (the link itself for a link): a folder put aside in the save's place is never
    // deleted with the old copies, as it may hold anything, and only a regular file is compared.
    std::filesystem::file_type kind = std::filesystem::file_type::regular;
};

// The number in a kept copy's file name: SaveWorld.broken.<digits>.dat, or SaveWorld.broken.dat
// as 0; none for any other name.
std::optional<std::uint32_t> KeptCopyNumber(const std::string& name) {
    if (name == unnumberedBrokenName) return 0u;
    const std::string_view prefix(brokenPrefix);
    const std::string_view suffix(brokenSuffix);
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.front() < '1' || digits.front() > '9') return std::nullopt;
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

// The kept copies in the data folder, oldest first: whatever was put aside (a folder, a FIFO in the
// save's place too), so that no copy's number is given twice.
std::vector<KeptCopy> KeptCopies() {
    std::vector<KeptCopy> copies;
    std::error_code error;
    const std::filesystem::path folder = Engine::Application::persistentDataPath();
    for (std::filesystem::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
        if (const std::optional<std::uint32_t> number = KeptCopyNumber(at->path().filename().string())) {
            std::error_code kindError;
            copies.push_back({*number, at->path(), at->symlink_status(kindError).type()});
        }
    }
    std::sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) { return a.number < b.number; });
    return copies;
}

// Where a save that did not load was kept, or why it could not be.
struct Keeping {
    std::filesystem::path keptAs;   // empty when the file was not kept
    std::string problem;            // why it was not kept; empty when there was nothing to keep
};

// Puts a save that did not load aside under a name of its own, so that neither the new game's
// first save nor a later broken save destroys it; whatever stands in the save's place (a folder, a
// FIFO) goes aside the same way, so that saves may go on. A rename in the folder needs no room, so a
// full disk keeps it too; the oldest copies beyond the newest few are deleted. A file whose bytes
// the newest copy already holds is not kept twice: it is removed, as nothing of it is lost (the
// copy is compared by its size first, then a chunk at a time, never read whole). An empty file has
// nothing to keep. bytes: what the file held, when it could be read.
Keeping KeepAside(const std::filesystem::path& file, const std::vector<std::uint8_t>* bytes) {
    if (bytes != nullptr && bytes->empty()) return {};
    std::vector<KeptCopy> copies = KeptCopies();
    std::error_code error;
    if (bytes != nullptr && !copies.empty() && copies.back().kind == std::filesystem::file_type::regular &&
        Engine::Files::HoldsBytes(copies.back().path, *bytes)) {
        if (!std::filesystem::remove(file, error) && error) {
            Engine::Log::Error("Serialization: cannot delete '%s', which '%s' holds already: %s",
                               Engine::Files::ShownPath(file).c_str(), copies.back().path.filename().c_str(),
                               error.message().c_str());
        }
        return {copies.back().path, {}};
    }
    const std::uint32_t last = copies.empty() ? 0u : copies.back().number;
    if (last == std::numeric_limits<std::uint32_t>::max()) return {{}, "the kept copies are numbered up to the end"};
    const std::filesystem::path path = file.parent_path() / (brokenPrefix + std::to_string(last + 1) + brokenSuffix);
    const std::filesystem::file_type there = std::filesystem::symlink_status(path, error).type();
    if (there != std::filesystem::file_type::not_found) {
        return {{},
                there == std::filesystem::file_type::none ? error.message()
                                                          : "'" + path.filename().string() + "' is there already"};
    }
    const std::filesystem::file_type kind = std::filesystem::symlink_status(file, error).type();
    std::filesystem::rename(file, path, error);
    if (error) return {{}, error.message()};
    copies.push_back({last + 1, path, kind});
    const std::size_t kept = static_cast<std::size_t>(Serialization::keptBrokenSaves);
    for (std::size_t i = 0; i + kept < copies.size(); ++i) {
        if (copies[i].kind == std::filesystem::file_type::directory) continue;
        if (!std::filesystem::remove(copies[i].path, error) && error) {
            Engine::Log::Error("Serialization: cannot delete the old broken save '%s': %s",
                               Engine::Files::ShownPath(copies[i].path).c_str(), error.message().c_str());
        }
    }
    return {path, {}};
}

// One save file's load attempt.
struct FileLoad {
    enum class Outcome { Missing, Loaded, Damaged };
    Outcome outcome = Outcome::Missing;
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;   // what the file held (nothing when it could not be read)
    Keeping keeping;                   // what became of a damaged file
};

// Loads one save file into the store: logs what fails, puts a file that does not load aside (or,
// when it cannot be, keeps every save from writing over it) and, in release builds, mails one
// that failed to convert to the developers. A file that cannot be read (larger than any save, one
// that memory cannot hold, a folder or a FIFO in its place) and running out of memory while it
// loads are a damaged save like any other: nothing of either leaves the load.
FileLoad LoadFile(const std::string& path, Engine::EntityStore& store) {
    FileLoad result;
    result.path = path;
    auto file = DataMigration::detail::ReadSaveFile(path);
    if (file.outcome == Engine::Files::ReadOutcome::Missing) return result;
    result.outcome = FileLoad::Outcome::Damaged;
    bool loaded = false;
    bool failing = false;
    if (!file.read()) {
        Engine::Log::Error("Serialization: '%s' is there but cannot be read: it %s",
                           Engine::Files::ShownPath(path).c_str(), file.problem.c_str());
    } else {
        result.bytes = std::move(file.bytes);
        try {
            // Read and converted record by record: the same outcome as reading the whole file into
            // its name-keyed form and converting that, without the value tree.
            const auto utils = DataMigration::WorldMetaDataUtils::For(store.types());
            const std::optional<bool> converted = DataMigration::detail::LoadStoreFile(result.bytes, store, *utils);
            if (converted) {
                loaded = *converted;
                if (!loaded) {
                    Engine::Log::Error("save is invaid, UnversionedToVersioned failed");
                    failing = true;
                }
            }
        } catch (const Engine::BinaryReadError& error) {
            LogLoadError(error, "UnversionedWorldData.LoadVersionIndependant");
            failing = true;
        } catch (const std::bad_alloc&) {
            Engine::Log::Error("Serialization: '%s' needs more memory to load than there is",
                               Engine::Files::ShownPath(path).c_str());
            failing = true;
        } catch (const std::exception& error) {
            LogLoadError(error, "UnversioningConverter.UnversionedToVersioned");
            failing = true;
        }
    }
    if (loaded) {
        result.outcome = FileLoad::Outcome::Loaded;
        return result;
    }
    result.keeping = KeepAside(path, file.read() ? &result.bytes : nullptr);
    if (!result.keeping.problem.empty()) {
        Engine::Log::Error("Serialization: '%s' did not load and could not be put aside: %s; nothing is saved over it",
                           Engine::Files::ShownPath(path).c_str(), result.keeping.problem.c_str());
        notSavedOver.push_back(path);
    }
    if (failing && BuildMode::release()) {
        // The bytes read before the file was put aside. A mail that cannot be made (no memory left
        // for its text) is logged; the load goes on to the save before.
        try {
            EmailToDevs::Send("Broken save", SerializationUtils::EncodeToString(result.bytes));
        } catch (const std::exception& error) {
            Engine::Log::Error("Serialization: the broken save cannot be mailed: %s", error.what());
        }
    }
    if (failing) lastLoadFailing = true;
    // Only a loaded file's bytes are kept on; the save before may need the memory.
    result.bytes = {};
    return result;
}

// "A", "A and B".
std::string NamesOf(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// What the player is told when a save file did not load: which game they now have, and what became
// of each file that did not load.
std::string LoadNotice(bool loadedTheOneBefore, const std::vector<const FileLoad*>& damaged) {
    std::string text = loadedTheOneBefore ? "Your last save could not be read, so the game saved before it was loaded."
                                          : "Your saved game could not be read, so a new game was started.";
    std::vector<std::string> kept;
    std::vector<std::string> stay;
    const std::string folder = Engine::Files::ShownPath(Engine::Application::persistentDataPath());
    int empty = 0;
    for (const FileLoad* file : damaged) {
        if (!file->keeping.keptAs.empty()) {
            // Two files of the same bytes are kept once, as one copy.
            const std::string name = file->keeping.keptAs.filename().string();
            if (std::find(kept.begin(), kept.end(), name) == kept.end()) kept.push_back(name);
        } else if (!file->keeping.problem.empty()) {
            stay.push_back(file->path.filename().string());
        } else {
            ++empty;
        }
    }
    if (!kept.empty()) {
        text += kept.size() == 1 ? "\n\nThe damaged file was put aside, unchanged, as "
                                 : "\n\nThe damaged files were put aside, unchanged, as ";
        text += NamesOf(kept) + " in " + folder + ".";
    }
    if (!stay.empty()) {
        const bool one = stay.size() == 1;
        text += one ? "\n\nThe damaged file could not be put aside (the log says why), so it stays as "
                    : "\n\nThe damaged files could not be put aside (the log says why), so they stay as ";
        text += NamesOf(stay) + " in " + folder +
                (one ? ", and the game does not save over it." : ", and the game does not save over them.");
    }
    if (empty > 0) {
        const bool all = empty == static_cast<int>(damaged.size());
        text += !all         ? "\n\nThe other file was empty."
                : empty == 1 ? "\n\nThe file was empty, so nothing was kept."
                             : "\n\nBoth files were empty, so nothing was kept.";
    }
    return text;
}

}  // namespace

std::string Serialization::path() { return Engine::Application::persistentDataPath() + "/" + fileName; }

std::string Serialization::previousPath() { return Engine::Application::persistentDataPath() + "/" + previousFileName; }

std::vector<std::string> Serialization::brokenSavePaths() {
    std::vector<std::string> paths;
    for (const KeptCopy& copy : KeptCopies()) paths.push_back(copy.path.string());
    return paths;
}

bool Serialization::saveExists() {
    std::error_code error;
    return std::filesystem::exists(path(), error);
}

Engine::EntityStore& Serialization::manager() { return Engine::World::Active().store(); }

bool Serialization::migrationFailing() noexcept { return lastLoadFailing; }

std::string Serialization::lastSaveProblem() { return lastSaveFailure; }

void Serialization::SaveWorld() { SaveWorld(manager()); }

void Serialization::SaveWorld(const Engine::EntityStore& store) {
    std::vector<std::uint8_t> bytes;
    try {
        // The snapshot's file bytes straight from the store: no value tree on the autosave's path.
        const auto utils = DataMigration::WorldMetaDataUtils::For(store.types());
        bytes = DataMigration::detail::WriteStoreFile(store, *utils, DataVersion::versionInd());
    } catch (const std::exception& error) {
        lastSaveFailure = error.what();
        throw;
    }
    if (SavedOverNever(path())) {
        // The folder is in the player's message about the load already.
        lastSaveFailure = std::filesystem::path(path()).filename().string() +
                          " holds a save that did not load and could not be put aside, so it is not saved over";
        Engine::Log::Error("SaveWorld: %s", lastSaveFailure.c_str());
        return;
    }
    // First the save before, so that a file damaged after this save still leaves a good one. One
    // that cannot be kept fails the save as well (the save itself is written all the same): the
    // player would count on it.
    const std::vector<std::uint8_t>* before = GoodSaveOfThisRun();
    std::string beforeFailure;
    if (before != nullptr && !SavedOverNever(previousPath())) {
        beforeFailure =
            DataMigration::detail::WriteFileBytes(previousPath(), *before, "SaveWorld: keeping the save before");
    }
    lastSaveFailure = DataMigration::detail::WriteFileBytes(path(), bytes, "SaveWorld");
    if (lastSaveFailure.empty()) {
        RememberGoodSave(std::move(bytes));
        lastSaveFailure = std::move(beforeFailure);
    }
}

bool Serialization::TryLoadWorld() { return TryLoadWorld(manager()); }

bool Serialization::TryLoadWorld(Engine::EntityStore& store) {
    lastLoadFailing = false;
    lastLoadNotice.clear();
    lastSaveFailure.clear();
    notSavedOver.clear();
    ForgetGoodSave();
    FileLoad current = LoadFile(path(), store);
    if (current.outcome == FileLoad::Outcome::Loaded) {
        RememberGoodSave(std::move(current.bytes));
        return true;
    }
    const bool noSave = current.outcome == FileLoad::Outcome::Missing;
    // A file that did not load may have left part of its world behind.
    if (!noSave) ClearWorld(store);
    FileLoad before = LoadFile(previousPath(), store);
    if (before.outcome == FileLoad::Outcome::Loaded) {
        RememberGoodSave(std::move(before.bytes));
        if (noSave) {
            Engine::Log::Warning("Serialization: there is no '%s'; the save before it was loaded",
                                 Engine::Files::ShownPath(path()).c_str());
        } else {
            lastLoadNotice = LoadNotice(true, {&current});
        }
        return true;
    }
    std::vector<const FileLoad*> damaged;
    if (!noSave) damaged.push_back(&current);
    if (before.outcome == FileLoad::Outcome::Damaged) damaged.push_back(&before);
    if (!damaged.empty()) lastLoadNotice = LoadNotice(false, damaged);
    return false;
}

std::string Serialization::loadNotice() { return lastLoadNotice; }

void Serialization::DeleteSave() {
    // The save before goes too: a start without a save would otherwise load it.
    ForgetGoodSave();
    for (const std::string& file : {path(), previousPath()}) {
        std::error_code error;
        if (!std::filesystem::exists(file, error)) continue;
        if (!std::filesystem::remove(file, error) && error) {
            Engine::Log::Error("Serialization: cannot delete '%s': %s", Engine::Files::ShownPath(file).c_str(),
                               error.message().c_str());
        } else {
            std::erase(notSavedOver, file);   // nothing is there to keep any more
        }
    }
}

void Serialization::ClearWorld() { ClearWorld(manager()); }

void Serialization::ClearWorld(Engine::EntityStore& store) { store.DestroyAllEntities(); }

void Serialization::SendSaveToDeveloper(const std::string& reason) { SendFileToDeveloper(path(), reason); }

void Serialization::ApplySaveFromStr(const std::string& saveStr) {
    if (saveStr.empty()) throw ArgumentError("ApplySaveFromStr: the save text is empty");
    const std::optional<std::vector<std::uint8_t>> bytes = SerializationUtils::DecodeFromString(saveStr);
    if (!bytes) throw ArgumentError("ApplySaveFromStr: the save text is empty");
    // The same checks as a load, so that no unreadable file replaces the save.
    try {
        if (!UnversionedWorldData::FromFileBytes(*bytes)) {
            throw FormatError("ApplySaveFromStr: the save's header check fails");
        }
    } catch (const Engine::BinaryReadError& error) {
        throw FormatError(std::string("ApplySaveFromStr: the text is not a readable save: ") + error.what());
    }
    // A save put there on purpose: the file that did not load is replaced, so saves may go on.
    if (DataMigration::detail::WriteFileBytes(path(), *bytes, "ApplySaveFromStr").empty()) {
        std::erase(notSavedOver, path());
    }
}

}  // namespace HalvernTools::ECSGame
