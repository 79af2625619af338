#pragma once

// Where a file named by an asset (a sprite's picture, a font) is found: relative to the assets
// folder and inside it. Not API.

#include <filesystem>
#include <optional>
#include <string>

namespace Engine::detail {

// The path of the file, or none (with why) for a name that is empty, absolute or leads out of the
// assets folder.
[[nodiscard]] inline std::optional<std::filesystem::path> ResolveAssetFile(const std::filesystem::path& assets,
                                                                           const std::string& file, std::string& why) {
    const std::filesystem::path relative = std::filesystem::path(file).lexically_normal();
    if (file.empty()) {
        why = "has no file name";
        return std::nullopt;
    }
    if (relative.is_absolute() || relative.has_root_name() || (!relative.empty() && *relative.begin() == "..")) {
        why = "must lie inside the assets folder";
        return std::nullopt;
    }
    return assets / relative;
}

}  // namespace Engine::detail
