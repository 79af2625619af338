#include "game/PomvaleWindows.h"

#include "ECSGame/levels/MainMenuWindow.h"

namespace Pomvale {

bool PomvaleWindows::backShown() const {
    if (!Windows::backShown()) return false;
    // Get is not const: it may copy a template, which it cannot do without one.
    auto* menu = const_cast<PomvaleWindows*>(this)->Get<HalvernTools::ECSGame::MainMenuWindow>(nullptr, false);
    return menu == nullptr || !menu->shown();
}

}  // namespace Pomvale
