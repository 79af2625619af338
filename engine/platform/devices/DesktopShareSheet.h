#pragma once

// The desktop's share sheet: there is no sheet, so the shared text goes onto the clipboard, from
// where the player can paste it anywhere, and the request counts as shared.

#include "engine/platform/Fwd.h"
#include "engine/platform/devices/IShareSheet.h"

namespace Engine {

class DesktopShareSheet final : public IShareSheet {
public:
    // Puts the text on the given clipboard, which outlives the sheet (both are the runtime's).
    explicit DesktopShareSheet(IClipboard& target) noexcept : clipboard(target) {}

    void Share(ShareRequest request, std::function<void(ShareResult)> onResult) override;

private:
    IClipboard& clipboard;
};

}  // namespace Engine
