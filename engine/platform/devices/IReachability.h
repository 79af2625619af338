#pragma once

// Whether the device can reach the internet now, and how, as the platform reports it. A report of
// reachability does not promise that any particular host answers.

namespace Engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class IReachability {
public:
    virtual ~IReachability() = default;
    [[nodiscard]] virtual NetworkReachability internetReachability() const = 0;
};

}  // namespace Engine
