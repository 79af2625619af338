/*
 * Builds the folder path for the module's window templates; its trailing slash lets defaultPath
 * append the file name directly.
 */
#include "services/modules/RateAppAdvanced.h"

#include "foundation/HVNGameRoot.h"

namespace HalvernTools::detail {

std::string RateAppWindowFolder() {
    return std::string(HalvernManager::MainPluginFolder) + "/RateAppAdvanced/Windows/";
}

}  // namespace HalvernTools::detail
