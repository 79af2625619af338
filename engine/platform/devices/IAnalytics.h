#pragma once

// The publisher's analytics SDK, as the game sees it: it is told that a level started or that a
// level finished (completed or failed, with a score). Calls are accepted at any time and give no
// result.

#include <string>

namespace Engine {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void GameStarted(const std::string& levelNumber) = 0;
    virtual void GameFinished(bool levelComplete, int score, const std::string& levelNumber) = 0;
};

}  // namespace Engine
