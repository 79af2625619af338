/*
 * Confirms before a write that the path still leads to the folder whose lock is held, and moves
 * the lock to the folder now at the path when it does not. ReadyForWriting may replace the held
 * lock, which closes the old descriptor, so a caller takes the descriptor after that call and not
 * before.
 */
#include "engine/platform/DataFolder.h"

#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformState.h"

namespace Engine {
namespace {

std::filesystem::path Normal(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // A trailing separator leaves an empty filename: "/a/b/" becomes "/a/b", the same form that
    // parent_path gives for "/a/b/file", so Holds can compare the two. The root has nothing to
    // strip.
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path folder, std::optional<FolderLock> lock)
    : where(std::move(folder)), normal(Normal(where)), held(std::move(lock)) {}

bool DataFolder::Holds(const std::filesystem::path& file) const { return Normal(file).parent_path() == normal; }

std::string DataFolder::ReadyForWriting() {
    const std::string shown = Files::ShownPath(where);
    std::error_code error;
    if (!held || !held->held()) {
        std::filesystem::create_directories(where, error);
        if (error) return "cannot create '" + shown + "': " + error.message();
        return {};
    }
    if (held->IsAt(where)) {
        told.clear();
        return {};
    }
    std::string problem;
    std::filesystem::create_directories(where, error);
    if (error) {
        problem = "the data folder '" + shown +
                  "' was moved or deleted, and no new one can be made at its path: " + error.message();
    } else {
        // The old lock is still held during this attempt; if it fails, held is unchanged and the
        // next call tries again.
        FolderLock next = FolderLock::TryLock(where);
        if (next.held()) {
            Log::Warning(
                "DataFolder: '%s' is no longer the folder this game held (it was moved or deleted); the "
                "game now holds the folder at that path and writes there",
                shown.c_str());
            // The move assignment closes the old folder's descriptor, which frees the moved folder
            // for others.
            held = std::move(next);
            told.clear();
            return {};
        }
        problem = next.outcome() == FolderLock::Outcome::InUse
                      ? "the data folder '" + shown +
                            "' was moved or deleted, and another game now runs on the folder at its path"
                      : "the data folder '" + shown + "' was moved or deleted, and the folder now at its path " +
                            "cannot be locked (" + next.problem() + ")";
    }
    // The reason is returned on each failing call but logged only when it changes; success clears
    // told, so a later recurrence is logged again.
    if (problem != told) {
        Log::Error("DataFolder: %s; nothing is written there", problem.c_str());
        told = problem;
    }
    return problem;
}

DataFolder* DataFolder::CurrentOrNull() noexcept {
    const PlatformState* state = PlatformState::CurrentOrNull();
    return state == nullptr ? nullptr : state->dataFolder;
}

}  // namespace Engine
