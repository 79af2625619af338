#include "engine/render/Screenshot.h"

#include <fstream>

#include <stb_image_write.h>

#include "engine/base/Log.h"

namespace Engine {
namespace {

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<char>*>(context);
    const char* first = static_cast<const char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgb) {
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
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!out) {
            Log::Error("Screenshot: cannot write '%s'", file.c_str());
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        Log::Error("Screenshot: cannot write '%s': %s", file.c_str(), error.message().c_str());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace Engine
