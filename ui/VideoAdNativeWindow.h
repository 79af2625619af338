#pragma once

// Emulated video-ad dialogs. They are data only in this build: the ads module is absent.

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "ui/NativeWindow.h"

namespace HalvernTools {

class VideoAdNativeWindow : public NativeWindow {
public:
    Engine::Handle<Engine::GameObject> closeParent;
    Engine::Handle<Engine::GameObject> videoFinished;
    Engine::Handle<Engine::GameObject> videoInProgress;
    Engine::Handle<Engine::Label> videoRemaining;
    Engine::Handle<Engine::Button> debugCompleteInstantly;
};

class RewardedNativeWindow : public VideoAdNativeWindow {
public:
    Engine::Handle<Engine::Button> debugFailInstantly;
};

class InterstitialNativeWindow : public VideoAdNativeWindow {};

class BannerNativeWindow : public VideoAdNativeWindow {};

}  // namespace HalvernTools
