#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"
#include "engine/core/Log.h"
#include "engine/entities/World.h"
#include "engine/platform/Application.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"
#include "foundation/SerializationUtils.h"
#include "services/mail/EmailToDevs.h"

namespace HalvernTools::ECSGame {

using DataMigration::UnversionedWorldData;

namespace {

bool lastLoadFailing = false;   // the outcome of the run's last load attempt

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

constexpr const char* brokenPrefix = "SaveWorld.broken.";
constexpr const char* brokenSuffix = ".dat";
constexpr const char* unnumberedBrokenName = "SaveWorld.broken.dat";

struct KeptCopy {
    std::uint32_t number = 0;   // 0 for the one copy of the days before copies were numbered
    std::filesystem::path path;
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

// The kept copies in the data folder, oldest first.
std::vector<KeptCopy> KeptCopies() {
    std::vector<KeptCopy> copies;
    std::error_code error;
    const std::filesystem::path folder = Engine::Application::persistentDataPath();
    for (std::filesystem::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
        std::error_code kindError;
        if (!at->is_regular_file(kindError)) continue;
        if (const std::optional<std::uint32_t> number = KeptCopyNumber(at->path().filename().string())) {
            copies.push_back({*number, at->path()});
        }
    }
    std::sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) { return a.number < b.number; });
    return copies;
}

// Keeps the bytes of a save that did not load under a name of their own, so that neither the new
// game's first save nor a later broken save destroys them; the oldest copies beyond the newest
// few are deleted. A file the newest copy already holds is not kept twice.
void KeepAside(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    std::vector<KeptCopy> copies = KeptCopies();
    if (!copies.empty() && DataMigration::detail::ReadFileBytes(copies.back().path) == bytes) return;
    const std::uint32_t last = copies.empty() ? 0u : copies.back().number;
    if (last == std::numeric_limits<std::uint32_t>::max()) {
        Engine::Log::Error("Serialization: the kept broken saves are numbered up to the end; this one is not kept");
        return;
    }
    const std::filesystem::path path = std::filesystem::path(Engine::Application::persistentDataPath()) /
                                       (brokenPrefix + std::to_string(last + 1) + brokenSuffix);
    std::error_code error;
    if (std::filesystem::exists(path, error) || error) {
        Engine::Log::Error("Serialization: '%s' is there already; the broken save is not kept over it", path.string().c_str());
        return;
    }
    if (!DataMigration::detail::WriteFileBytes(path, bytes, "Serialization: keeping the save that did not load")) return;
    copies.push_back({last + 1, path});
    const std::size_t kept = static_cast<std::size_t>(Serialization::keptBrokenSaves);
    for (std::size_t i = 0; i + kept < copies.size(); ++i) {
        if (!std::filesystem::remove(copies[i].path, error) && error) {
            Engine::Log::Error("Serialization: cannot delete the old broken save '%s': %s", copies[i].path.string().c_str(),
                               error.message().c_str());
        }
    }
}

}  // namespace

std::string Serialization::path() { return Engine::Application::persistentDataPath() + "/SaveWorld.dat"; }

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

void Serialization::SaveWorld() { SaveWorld(manager()); }

void Serialization::SaveWorld(const Engine::EntityStore& store) {
    // The snapshot's file bytes straight from the store: no value tree on the autosave's path.
    const auto utils = DataMigration::WorldMetaDataUtils::For(store.types());
    const std::vector<std::uint8_t> bytes = DataMigration::detail::WriteStoreFile(store, *utils, DataVersion::versionInd());
    DataMigration::detail::WriteFileBytes(path(), bytes, "SaveWorld");
}

bool Serialization::TryLoadWorld() { return TryLoadWorld(manager()); }

bool Serialization::TryLoadWorld(Engine::EntityStore& store) {
    lastLoadFailing = false;
    if (!saveExists()) return false;
    const std::optional<std::vector<std::uint8_t>> bytes = DataMigration::detail::ReadFileBytes(path());
    if (!bytes) return false;

    bool loaded = false;
    try {
        // Read and converted record by record: the same outcome as reading the whole file into
        // its name-keyed form and converting that, without the value tree.
        const auto utils = DataMigration::WorldMetaDataUtils::For(store.types());
        const std::optional<bool> converted = DataMigration::detail::LoadStoreFile(*bytes, store, *utils);
        if (converted) {
            loaded = *converted;
            if (!loaded) {
                Engine::Log::Error("save is invaid, UnversionedToVersioned failed");
                lastLoadFailing = true;
            }
        }
    } catch (const Engine::BinaryReadError& error) {
        LogLoadError(error, "UnversionedWorldData.LoadVersionIndependant");
        lastLoadFailing = true;
    } catch (const std::exception& error) {
        LogLoadError(error, "UnversioningConverter.UnversionedToVersioned");
        lastLoadFailing = true;
    }
    if (!loaded) KeepAside(*bytes);
    if (lastLoadFailing && BuildMode::release()) SendSaveToDeveloper("Broken save");
    return loaded;
}

void Serialization::DeleteSave() {
    std::error_code error;
    if (!std::filesystem::exists(path(), error)) return;
    if (!std::filesystem::remove(path(), error) && error) {
        Engine::Log::Error("Serialization: cannot delete '%s': %s", path().c_str(), error.message().c_str());
    }
}

void Serialization::ClearWorld() { ClearWorld(manager()); }

void Serialization::ClearWorld(Engine::EntityStore& store) { store.DestroyAllEntities(); }

void Serialization::SendSaveToDeveloper(const std::string& reason) {
    const std::optional<std::vector<std::uint8_t>> bytes = DataMigration::detail::ReadFileBytes(path());
    if (!bytes) {
        Engine::Log::Error("Serialization: there is no save file to send to the developers");
        return;
    }
    // The file is read here, at once; only the send runs in the background, and its failure is
    // logged by the mail service.
    EmailToDevs::Send(reason, SerializationUtils::EncodeToString(*bytes));
}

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
    DataMigration::detail::WriteFileBytes(path(), *bytes, "ApplySaveFromStr");
}

}  // namespace HalvernTools::ECSGame
