/*
 * Gives AdsManager's pure virtual destructor the body that derived destructors call.
 */
#include "services/modules/Ads.h"

namespace HalvernTools::Ads {

AdsManager::~AdsManager() = default;

}  // namespace HalvernTools::Ads
