#include "app/StopNotice.h"

#include "PomvaleWindow.h"

#if POMVALE_HAS_WINDOW
#include "engine/render/sdl/SdlMessageBox.h"
#endif

namespace Pomvale {

void SayWhyItStops(std::FILE* err, const std::string& reason, const DesktopMessageBox& desktop) {
    std::fprintf(err, "pomvale: %s\n", reason.c_str());
    // Flushed first: the box waits for the player, and a launcher's log should have the line by then.
    std::fflush(err);
    if (desktop) desktop("Pomvale", reason);
}

DesktopMessageBox DesktopMessageBoxOfThisBuild() {
#if POMVALE_HAS_WINDOW
    return [](const std::string& title, const std::string& text) { (void)Engine::ShowSdlMessageBox(title, text); };
#else
    return {};
#endif
}

}  // namespace Pomvale
