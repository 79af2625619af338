#pragma once

// The desktop's share sheet: there is no sheet, so the shared text goes onto the clipboard, from
// where the player can paste it anywhere, and the request counts as shared.

#include "engine/core/Fwd.h"
#include "engine/platform/devices/IShareSheet.h"

namespace Engine {

class DesktopShareSheet final : public IShareSheet {
public:
    // Uses the runtime's clipboard at the time of each request; the runtime owns the sheet.
    explicit DesktopShareSheet(Runtime& owner) noexcept : runtime(owner) {}

    void Share(ShareRequest request, std::function<void(ShareResult)> onResult) override;

private:
    Runtime& runtime;
};

}  // namespace Engine
