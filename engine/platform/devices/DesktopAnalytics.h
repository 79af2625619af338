#pragma once

// The desktop's analytics SDK: nothing leaves the machine; every event is appended as one JSON line
// to a file in the data folder ("Analytics.jsonl"), so what the game reported can be inspected:
//
//   {"event": "game_started", "level": "0", "ticks": 638396640000000000}
//   {"event": "game_finished", "completed": true, "score": 3, "level": "0", "ticks": ...}
//
// "ticks" is the wall clock's UTC time in 100-ns ticks. A file that cannot be written, and anything
// that is no regular file in its place (a FIFO is never waited on), is logged and the event is
// dropped; the game goes on. A line that cannot be written whole is not left in part.

#include <filesystem>

#include "engine/platform/devices/IAnalytics.h"

namespace Engine {

class DesktopAnalytics final : public IAnalytics {
public:
    explicit DesktopAnalytics(std::filesystem::path file);

    void GameStarted(const std::string& levelNumber) override;
    void GameFinished(bool levelComplete, int score, const std::string& levelNumber) override;

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return path; }

private:
    std::filesystem::path path;
};

}  // namespace Engine
