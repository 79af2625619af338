#pragma once

namespace HalvernTools::ECSGame {

// How the game root drives its controllers.
//   Auto: the root steps the loop every frame and keeps view controllers.
//   Manual: nothing steps the loop unless code calls UpdateManual or RunGame; no view controllers.
enum class GameRunningType { Auto = 0, Manual = 1 };

}  // namespace HalvernTools::ECSGame
