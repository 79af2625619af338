#pragma once

// The analytics module's scene manager. Its event hooks do nothing in this build (only the three
// level calls of the game reach the publisher's SDK, elsewhere); it answers whether the device
// reports internet reachability.

#include <string>

#include "foundation/ComponentHasInstance.h"

namespace HalvernTools {

class AnalyticsEventManager : public ComponentHasInstance<AnalyticsEventManager> {
public:
    bool isWatchedSent = false;

    virtual void LevelStart(const std::string& /*levelNumber*/) {}
    virtual void LevelFailed(const std::string& /*levelNumber*/) {}
    virtual void LevelFinish(const std::string& /*levelNumber*/) {}
    virtual void OnAdPressed(const std::string& /*type*/, const std::string& /*placement*/, bool /*available*/) {}
    virtual void OnAdShowingFinished(const std::string& /*type*/, const std::string& /*placement*/,
                                     const std::string& /*state*/) {}

    // Whether the device reports any internet reachability (the runtime's reachability plugin).
    [[nodiscard]] static bool internet();
    // "available" or "not_available".
    [[nodiscard]] static std::string internetStr();
};

}  // namespace HalvernTools
