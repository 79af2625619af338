#pragma once

#include "ui/Windows.h"

namespace Pomvale {

// The game's window registry: the backdrop is hidden while the main menu is shown.
class PomvaleWindows final : public HalvernTools::Windows {
public:
    // The base rule, and the main-menu window (its exact class, found without a template) is not
    // shown.
    [[nodiscard]] bool backShown() const override;
};

}  // namespace Pomvale
