#pragma once

// The desktop's internet reachability: reachable over the local network when some network
// interface other than loopback is up and has an address, else not reachable. Asked afresh on
// every query.

#include "engine/platform/devices/IReachability.h"

namespace Engine {

class DesktopReachability final : public IReachability {
public:
    [[nodiscard]] NetworkReachability internetReachability() const override;
};

}  // namespace Engine
