/*
 * Caches decoded sprite pictures per assets folder and hands out pointers into that cache. A
 * lookup that misses goes from Find to Load, which reads and decodes the file and makes an empty
 * texture name; Find then queues the entry, and UploadPending later fills the texture and its
 * smaller levels. The texture id is given out before the texture has pixels, so UploadPending has
 * to run after the frame's lookups and before its drawing. The queue points into the maps, which
 * keep their elements in place as they grow.
 */
#include "engine/render/detail/SpritePictures.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <stb_image.h>

#include "engine/assets/Sprite.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/detail/AssetFiles.h"
#include "engine/render/detail/PictureShapes.h"

namespace Engine::detail {
namespace {

struct StbFree {
    void operator()(unsigned char* pixels) const noexcept { stbi_image_free(pixels); }
};

// A picture file larger than this is refused unread: the decoder takes its size as an int, and the
// pictures a game ships are a few MB at most.
constexpr std::uint64_t maxPictureBytes = std::uint64_t{64} * 1024 * 1024;

}  // namespace

void SpritePictures::SetAssetsFolder(const std::filesystem::path& folder) {
    // The null test lets the first call through even for an empty folder, which equals the initial
    // value of assets.
    if (current != nullptr && folder == assets) return;
    assets = folder;
    // Coming back to an earlier folder finds its entries again, without a second read. A std::map
    // keeps its values in place, so current survives later insertions.
    current = &folders[folder.string()];
}

const SpritePicture* SpritePictures::Find(const Sprite& sprite) {
    if (sprite.file.empty() || current == nullptr) return nullptr;
    auto found = current->find(sprite.file);
    if (found == current->end()) {
        // A failed load is stored too, so it is not tried again; the warning names the first
        // sprite that asked for the file.
        found = current->emplace(sprite.file, Load(sprite.file, sprite.name())).first;
        if (!found->second.pending.empty()) toUpload.push_back(&found->second);
    }
    return found->second.usable ? &found->second.picture : nullptr;
}

void SpritePictures::UploadPending() {
    for (Entry* entry : toUpload) {
        glBindTexture(GL_TEXTURE_2D, entry->texture.get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        PictureLevel level{static_cast<int>(entry->picture.width), static_cast<int>(entry->picture.height),
                           std::move(entry->pending)};
        // Runs until both sides are 1: a 4 x 4 picture goes up as 4, 2 and 1, which makes index 2
        // the highest level.
        for (GLint index = 0;; ++index) {
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.rgba.data());
            if (level.width == 1 && level.height == 1) {
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index);
                break;
            }
            level = HalvePicture(level.rgba.data(), level.width, level.height);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        entry->pending = {};
    }
    toUpload.clear();
}

SpritePictures::Entry SpritePictures::Load(const std::string& file, const std::string& spriteName) const {
    // Not usable until the last step, so each early return below hands back a failure.
    Entry entry;
    std::string why;
    const std::optional<std::filesystem::path> path = ResolveAssetFile(assets, file, why);
    if (!path) {
        Log::Warning("Renderer: the picture '%s' of sprite '%s' %s; it is drawn as a plain rectangle", file.c_str(),
                     spriteName.c_str(), why.c_str());
        return entry;
    }
    // Read as every file is (never waiting on a FIFO in its place), then decoded from memory.
    const Files::ReadResult<std::vector<std::uint8_t>> bytes = Files::ReadBytes(*path, maxPictureBytes);
    if (!bytes.read()) {
        Log::Warning("Renderer: cannot read the picture '%s' of sprite '%s' (it %s); it is drawn as a plain rectangle",
                     file.c_str(), spriteName.c_str(),
                     bytes.outcome == Files::ReadOutcome::Missing ? "is missing" : bytes.problem.c_str());
        return entry;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds. The size cap of 64 MiB keeps the
    // cast to int in range.
    const std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load_from_memory(bytes.bytes.data(), static_cast<int>(bytes.bytes.size()), &width, &height, &channels, 4));
    if (!pixels) {
        Log::Warning("Renderer: cannot read the picture '%s' of sprite '%s' (%s); it is drawn as a plain rectangle",
                     file.c_str(), spriteName.c_str(), stbi_failure_reason());
        return entry;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width > largest || height > largest) {
        Log::Warning(
            "Renderer: the picture '%s' of sprite '%s' is %d x %d, larger than this GPU takes (%d); it is drawn as a "
            "plain rectangle",
            file.c_str(), spriteName.c_str(), width, height, largest);
        return entry;
    }
    // Only the name now; the pixels follow in UploadPending.
    entry.texture = MakeTexture();
    // Copied, as the decoder's buffer is freed on return. The sides are widened before
    // multiplying: 32768 x 32768 x 4 is 4294967296, too much for an int.
    entry.pending.assign(pixels.get(),
                         pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);

    const SliceBorder border = FindSliceBorder(pixels.get(), width, height);
    // The id is the GL name itself, not an address, so it stays right when the entry moves into
    // its map.
    entry.picture.texture = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(entry.texture.get()));
    entry.picture.width = static_cast<float>(width);
    entry.picture.height = static_cast<float>(height);
    entry.picture.borderLeft = static_cast<float>(border.left);
    entry.picture.borderBottom = static_cast<float>(border.bottom);
    entry.picture.borderRight = static_cast<float>(border.right);
    entry.picture.borderTop = static_cast<float>(border.top);
    entry.usable = true;
    return entry;
}

}  // namespace Engine::detail
