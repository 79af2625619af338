#include "engine/render/sdl/SdlMessageBox.h"

#include <string_view>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"

namespace Engine {
namespace {

// SDL's video driver in use, or before SDL's video is up the one the environment chooses; nullptr
// when neither is known.
const char* VideoDriver() {
    if (const char* current = SDL_GetCurrentVideoDriver()) return current;
    return SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

bool ShowSdlMessageBox(const std::string& title, const std::string& text, SDL_Window* parent) {
    const char* driver = VideoDriver();
    if (driver != nullptr && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        Log::Warning("Window: cannot show a message box: the video driver is %s", driver);
        return false;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent) != 0) {
        Log::Warning("Window: cannot show a message box: %s", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
