#pragma once

// The platform states of the current runtime, read by the static facades (Application, Screen,
// Input, PlayerPrefs, Clipboard ...). The runtime owns the states and installs this while it is
// current; every field is set for as long as it is installed.

#include "engine/base/Current.h"
#include "engine/platform/Fwd.h"

namespace Engine {

struct PlatformState : CurrentInstance<PlatformState> {
    ApplicationInfo* application = nullptr;
    ScreenState* screen = nullptr;
    InputState* input = nullptr;
    PlayerPrefsStore* prefs = nullptr;
    IClipboard* clipboard = nullptr;
    DataFolder* dataFolder = nullptr;
    bool quitRequested = false;   // by game code (Application.Quit); the app's loop ends after this frame
};

}  // namespace Engine
