#pragma once

#include "engine/base/Handle.h"
#include "engine/ui/Fwd.h"
#include "ui/WindowCustomization.h"

namespace HalvernTools {

// On the message window template: applies MessageWindowSettings' fonts and pictures.
class MessageWindowCustomization : public WindowCustomization {
public:
    Engine::Handle<Engine::Label> header;
    Engine::Handle<Engine::Label> message;
    Engine::Handle<Engine::Label> okText;
    Engine::Handle<Engine::Image> window;
    Engine::Handle<Engine::Image> button;

    void Customize() override;
};

}  // namespace HalvernTools
