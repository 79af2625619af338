#include "ECSGame/ECS_SAVE_MIGRATION/Serialization.h"

#include <exception>
#include <optional>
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

// Keeps the bytes of a save that did not load, so that the new game's first save cannot destroy them.
void KeepAside(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    DataMigration::detail::WriteFileBytes(Serialization::brokenSavePath(), bytes,
                                          "Serialization: keeping the save that did not load");
}

}  // namespace

std::string Serialization::path() { return Engine::Application::persistentDataPath() + "/SaveWorld.dat"; }

std::string Serialization::brokenSavePath() {
    return Engine::Application::persistentDataPath() + "/SaveWorld.broken.dat";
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
