/*
 * Encodes RGB pixels as a PNG held wholly in memory, then hands the finished bytes to one atomic
 * file write, so a failed encoding leaves the target file untouched.
 */
#include "engine/render/Screenshot.h"

#include <string>
#include <string_view>

#include <stb_image_write.h>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace Engine {
namespace {

// The encoder's write callback: context is WritePng's vector, and output is added at its end
// because it may arrive in several pieces.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<char>*>(context);
    const char* first = static_cast<const char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb) {
    // The signs are tested first, since a negative side cast to size_t would wrap. A 540 x 960
    // picture needs exactly 1,555,200 bytes.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
        Log::Error("Screenshot: %d x %d pixels do not match the %zu bytes given", width, height, rgb.size());
        return false;
    }
    std::vector<char> png;
    if (stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3) == 0) {
        Log::Error("Screenshot: the PNG for '%s' cannot be encoded", file.c_str());
        return false;
    }
    // Written beside the target first, so a failed write never leaves half a picture behind.
    const std::string error = Files::WriteAtomically(file, std::string_view(png.data(), png.size()));
    if (!error.empty()) {
        Log::Error("Screenshot: cannot write '%s': %s", Files::ShownPath(file).c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace Engine
