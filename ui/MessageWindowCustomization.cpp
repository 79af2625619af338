/*
 * Customize reads the shared settings instance and passes three fonts and two pictures to the
 * matching labels and images.
 */
#include "ui/MessageWindowCustomization.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/MessageWindowSettings.h"

namespace HalvernTools {

void MessageWindowCustomization::Customize() {
    const MessageWindowSettings& settings = MessageWindowSettings::instance();
    // An empty handle on either side arrives as null in SetFont or SetPic.
    SetFont(header.Get(), settings.headerFont.Get());
    SetFont(message.Get(), settings.messageFont.Get());
    SetFont(okText.Get(), settings.okFont.Get());
    SetPic(window.Get(), settings.windowPic.Get());
    SetPic(button.Get(), settings.buttonPic.Get());
}

}  // namespace HalvernTools
