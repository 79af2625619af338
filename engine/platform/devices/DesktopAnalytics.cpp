/*
 * Each event method builds a JSON object from its arguments and hands it to one shared helper,
 * which stamps the time and appends it to the file. The object holds only the path, so no event
 * depends on an earlier one.
 */
#include "engine/platform/devices/DesktopAnalytics.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/time/WallClock.h"

namespace Engine {
namespace {

void Append(const std::filesystem::path& path, nlohmann::ordered_json line) {
    // Added last, and ordered_json keeps insertion order, so the time closes every line.
    line["ticks"] = WallClock::Current().UtcNowTicks();
    // dump() without an indent escapes line breaks inside strings, so the one added here ends the
    // record.
    const std::string error = Files::Append(path, line.dump() + "\n");
    if (!error.empty()) {
        Log::Error("Analytics: cannot write '%s': %s; the event is dropped", Files::ShownPath(path).c_str(),
                   error.c_str());
    }
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path file) : path(std::move(file)) {}

void DesktopAnalytics::GameStarted(const std::string& levelNumber) {
    nlohmann::ordered_json line;
    line["event"] = "game_started";
    line["level"] = levelNumber;
    Append(path, std::move(line));
}

void DesktopAnalytics::GameFinished(bool levelComplete, int score, const std::string& levelNumber) {
    nlohmann::ordered_json line;
    line["event"] = "game_finished";
    line["completed"] = levelComplete;
    line["score"] = score;
    line["level"] = levelNumber;
    Append(path, std::move(line));
}

}  // namespace Engine
