#pragma once

// The desktop's clipboard through SDL, for the windowed game (SDL's video subsystem must be up,
// as it is while the window is open). Where the desktop has no clipboard (SDL's offscreen driver)
// the text is kept in memory, as the headless clipboard does, so a paste after a copy still works.

#include <string>
#include <string_view>

#include "engine/platform/Clipboard.h"

namespace Engine {

class SdlClipboard final : public IClipboard {
public:
    [[nodiscard]] std::string GetText() const override;
    void SetText(std::string_view text) override;
    [[nodiscard]] bool HasText() const override;

private:
    bool keptInMemory = false;   // the desktop refused or dropped the last text set
    std::string kept;
};

}  // namespace Engine
