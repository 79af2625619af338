#pragma once

// The level screens' link to the skins window, which lives in the skins module: the window is
// found by its registered class name, so the level screens need no compile-time tie to it.

namespace HalvernTools::ECSGame::detail {

// The full name the skins window's class is registered under.
inline constexpr const char* skinsWindowFullName = "HalvernTools.ECSGame.SkinsWindow";

// Whether the registered window of exactly the skins window's class exists and is shown.
[[nodiscard]] bool SkinsWindowShown();
// Shows the registered window of the skins window's class (or derived); nothing when there is none.
void ShowSkinsWindow();

}  // namespace HalvernTools::ECSGame::detail
