/*
 * Reads and writes go to the desktop through SDL until a write fails to stick; from then on they
 * use the in-memory copy, until a later write succeeds.
 */
#include "engine/render/sdl/SdlClipboard.h"

#include <memory>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"

namespace Engine {
namespace {

struct SdlFree {
    void operator()(char* text) const noexcept { SDL_free(text); }
};

}  // namespace

std::string SdlClipboard::GetText() const {
    if (keptInMemory) return kept;
    // SDL hands over ownership of this string, which must go back through SDL_free.
    const std::unique_ptr<char, SdlFree> text(SDL_GetClipboardText());
    return text ? std::string(text.get()) : std::string();
}

void SdlClipboard::SetText(std::string_view text) {
    // A string_view need not end in a zero, which SDL's C string call requires.
    const std::string copy(text);
    keptInMemory = false;
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warning("Clipboard: the desktop refused the text (%s); it is kept for this run only", SDL_GetError());
        keptInMemory = true;
    } else if (!copy.empty() && SDL_HasClipboardText() != SDL_TRUE) {
        // The driver took the text but has no clipboard to keep it in.
        keptInMemory = true;
    }
    kept = copy;
}

bool SdlClipboard::HasText() const {
    if (keptInMemory) return !kept.empty();
    return SDL_HasClipboardText() == SDL_TRUE;
}

}  // namespace Engine
