/*
 * Completes a share request on the spot by replacing the clipboard's text and reporting success;
 * the title and subject are not used.
 */
#include "engine/platform/devices/DesktopShareSheet.h"

#include "engine/base/Log.h"
#include "engine/platform/Clipboard.h"

namespace Engine {

void DesktopShareSheet::Share(ShareRequest request, std::function<void(ShareResult)> onResult) {
    clipboard.SetText(request.text);
    Log::Info("Share: the shared text is on the clipboard (%zu bytes)", request.text.size());
    // Runs before Share returns. Calling an empty std::function would throw, hence the test.
    if (onResult) onResult(ShareResult::Shared);
}

const char* ShareResultName(ShareResult result) noexcept {
    switch (result) {
        case ShareResult::Shared: return "Shared";
        case ShareResult::NotShared: return "NotShared";
        case ShareResult::Unknown: return "Unknown";
    }
    return "Unknown";
}

}  // namespace Engine
