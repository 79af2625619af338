#pragma once

// The pictures of the finger markers.

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

class TouchSettings final : public SettingsScriptable<TouchSettings> {
public:
    Engine::Handle<Engine::Sprite> picNormal;
    Engine::Handle<Engine::Sprite> picPressed;
    bool okIfNoPics = false;   // not read at run time
};

}  // namespace HalvernTools
