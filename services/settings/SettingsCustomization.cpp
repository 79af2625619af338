/*
 * Copies fonts and sprites from the shared settings asset onto the labels and images the component
 * refers to, looking the asset up on each call.
 */
#include "services/settings/SettingsCustomization.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/settings/SettingsModuleSettings.h"

namespace HalvernTools {

void SettingsCustomization::Customize() {
    const SettingsModuleSettings& settings = SettingsModuleSettings::instance();
    SetFont(header.Get(), settings.headerFont.Get());
    SetFont(info.Get(), settings.infoFont.Get());
    // One font serves the whole list, as one sprite does for each image list below; an empty list
    // is passed over.
    for (const auto& caption : captions) SetFont(caption.Get(), settings.captionFont.Get());
    SetPic(window.Get(), settings.windowPic.Get());
    SetPic(cross.Get(), settings.crossPic.Get());
    for (const auto& image : ons) SetPic(image.Get(), settings.onPic.Get());
    for (const auto& image : offs) SetPic(image.Get(), settings.offPic.Get());
    for (const auto& image : stars) SetPic(image.Get(), settings.starsPic.Get());
}

}  // namespace HalvernTools
