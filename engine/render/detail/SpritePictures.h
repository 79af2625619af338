#pragma once

// The GPU copies of sprite pictures: PNG (or other stb_image) files named by sprites, relative to
// the running game's assets folder, read on first use and kept for the renderer's life. Reading
// happens while the UI draw list is built; the pixels go to the GPU in UploadPending, before the
// frame is drawn. A picture that cannot be had is logged once and the sprite is drawn as a plain
// tinted rectangle. Needs the GL context. Not API.

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/Gl.h"
#include "engine/render/detail/UiDrawBuilder.h"

namespace Engine::detail {

class SpritePictures final : public ISpritePictures {
public:
    // The folder sprite files are named from; set before each frame's build.
    void SetAssetsFolder(const std::filesystem::path& folder);
    [[nodiscard]] const SpritePicture* Find(const Sprite& sprite) override;
    // Sends the pictures read since the last call to the GPU.
    void UploadPending();

private:
    struct Entry {
        GlTexture texture;
        SpritePicture picture;
        bool usable = false;
        std::vector<unsigned char> pending;   // RGBA pixels not yet on the GPU
    };
    using Folder = std::unordered_map<std::string, Entry>;

    Entry Load(const std::string& file, const std::string& spriteName) const;

    std::filesystem::path assets;
    std::map<std::string, Folder> folders;
    Folder* current = nullptr;
    std::vector<Entry*> toUpload;   // entries stay put in their maps
};

}  // namespace Engine::detail
