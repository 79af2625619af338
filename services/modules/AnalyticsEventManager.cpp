/*
 * Reduces the runtime's reachability to yes or no, or a text for it; each state but NotReachable
 * counts as available.
 */
#include "services/modules/AnalyticsEventManager.h"

#include "engine/runtime/Runtime.h"

namespace HalvernTools {

bool AnalyticsEventManager::internet() {
    return Engine::Runtime::Current().reachability().internetReachability() !=
           Engine::NetworkReachability::NotReachable;
}

std::string AnalyticsEventManager::internetStr() { return internet() ? "available" : "not_available"; }

}  // namespace HalvernTools
