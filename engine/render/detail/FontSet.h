#pragma once

// The fonts of the UI renderer: one ImGui font atlas holding DejaVu Sans (regular and bold) baked
// at a small and a large size, and any font files that label fonts name (relative to the running
// game's assets folder), loaded the first time a label uses them. Labels pick the baked size
// closest above the size they are drawn at. Not API: used by the UI draw builder and the GL
// renderer only.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <imgui.h>

namespace Engine::detail {

class FontSet final {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The folder font files are named from (the running game's assets).
    void SetAssetsFolder(const std::filesystem::path& folder);
    // Makes the font file usable (logged once when it cannot be); true when the atlas changed and
    // its texture must be uploaded again. An empty name is the default font.
    bool Require(const std::string& file);
    // The face to draw with at that size in pixels: the file's own (bold or not, where it has no
    // bold face the regular one), else DejaVu Sans.
    [[nodiscard]] ImFont* Pick(const std::string& file, bool bold, float pixelSize) const;

    [[nodiscard]] ImFontAtlas& atlas() noexcept { return fontAtlas; }
    // True once after the atlas was (re)built: its texture must be uploaded again.
    [[nodiscard]] bool TakeChanged() noexcept;

private:
    struct Face {
        std::vector<ImFont*> regular;   // by baked size, small to large
        std::vector<ImFont*> bold;      // empty: no bold face
    };

    bool AddFace(Face& face, const std::filesystem::path& regularFile, const std::filesystem::path& boldFile);
    void Rebuild();
    [[nodiscard]] std::string Key(const std::string& file) const { return assetsKey + '\n' + file; }

    std::filesystem::path assets;
    std::string assetsKey;
    ImFontAtlas fontAtlas;
    Face defaultFace;
    std::map<std::string, Face> fileFaces;   // by Key
    std::map<std::string, bool> refused;     // by Key: files that could not be used, logged once
    bool changed = true;
};

}  // namespace Engine::detail
