/*
 * Builds the consent window template's default path from the main plugin folder and a fixed
 * remainder.
 */
#include "services/modules/GDPRWindow.h"

#include "foundation/HVNGameRoot.h"

namespace HalvernTools {

std::string GDPRWindowTemplateSettings::defaultPath() const {
    return std::string(HalvernManager::MainPluginFolder) + "/GDPR/Windows/GDPRWindow.json";
}

}  // namespace HalvernTools
