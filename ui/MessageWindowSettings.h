#pragma once

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/ui/Font.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

// Fonts and pictures of the message window, applied by its customisation when it is created.
class MessageWindowSettings : public SettingsScriptable<MessageWindowSettings> {
public:
    Engine::Handle<Engine::Font> headerFont;
    Engine::Handle<Engine::Font> messageFont;
    Engine::Handle<Engine::Font> okFont;
    Engine::Handle<Engine::Sprite> windowPic;
    Engine::Handle<Engine::Sprite> buttonPic;
};

}  // namespace HalvernTools
