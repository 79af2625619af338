/*
 * Walks the system's list of interface addresses and reports a local network as soon as one entry
 * qualifies; no host is contacted.
 */
#include "engine/platform/devices/DesktopReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine {

NetworkReachability DesktopReachability::internetReachability() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    // Ends the loop in place of a return, so the list is freed on both outcomes.
    bool found = false;
    for (const ifaddrs* at = list; at != nullptr && !found; at = at->ifa_next) {
        // An interface without an address has a null pointer here.
        if (at->ifa_addr == nullptr) continue;
        const int family = at->ifa_addr->sa_family;
        const unsigned flags = at->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
                (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace Engine
