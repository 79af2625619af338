#include "debug/DebugStopTime.h"

#include "ECSGame/GameTime.h"

namespace HalvernTools::DebugTools {

void DebugStopTime::Update() {
    if (Engine::Input::GetKeyUp(button)) ECSGame::GameTime::SetPause(!ECSGame::GameTime::paused());
}

}  // namespace HalvernTools::DebugTools
