#include "debug/DebugStopTime.h"

#include "ECSGame/GameTime.h"
#include "engine/ui/InputField.h"

namespace HalvernTools::DebugTools {

void DebugStopTime::Update() {
    // A key typed into a text field is text, not a shortcut.
    if (Engine::Input::GetKeyUp(button) && !Engine::InputField::AnyTakesTheKeys()) {
        ECSGame::GameTime::SetPause(!ECSGame::GameTime::paused());
    }
}

}  // namespace HalvernTools::DebugTools
