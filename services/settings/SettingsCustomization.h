/*
 * Holds the references to the labels and images that Customize dresses with the settings asset's
 * fonts and sprites.
 */
#pragma once

#include <vector>

#include "engine/base/Handle.h"
#include "engine/ui/Fwd.h"
#include "ui/WindowCustomization.h"

namespace HalvernTools {

// On the settings window template: applies SettingsModuleSettings' fonts and pictures.
class SettingsCustomization : public WindowCustomization {
public:
    Engine::Handle<Engine::Label> header;
    // Every entry gets the same captionFont.
    std::vector<Engine::Handle<Engine::Label>> captions;
    Engine::Handle<Engine::Label> info;
    Engine::Handle<Engine::Image> window;
    Engine::Handle<Engine::Image> cross;
    // These three lists take onPic, offPic and starsPic, one sprite per list whatever its length.
    std::vector<Engine::Handle<Engine::Image>> ons;
    std::vector<Engine::Handle<Engine::Image>> offs;
    std::vector<Engine::Handle<Engine::Image>> stars;

    void Customize() override;
};

}  // namespace HalvernTools
