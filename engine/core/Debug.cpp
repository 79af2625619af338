#include "engine/core/Debug.h"

#include <algorithm>

#include "engine/base/Current.h"
#include "engine/core/ObjectStore.h"

namespace Engine {
namespace {

DebugLineRecord outside;   // used while no runtime runs

// Without a renderer nothing drops the expired lines, so a long run drops them itself once the record
// grows, and keeps only the newest lines should even the live ones pile up.
constexpr std::size_t maxRecordedLines = 8192;

std::vector<DebugLine>& Lines() {
    DebugLineRecord* own = CurrentInstance<DebugLineRecord>::CurrentOrNull();
    return (own != nullptr ? *own : outside).lines;
}

bool IsLive(const DebugLine& line, double now, std::int64_t frame) {
    if (line.frame == frame) return true;
    return now < line.startTime + static_cast<double>(line.duration);
}

double Now() {
    ObjectStore* store = ObjectStore::CurrentOrNull();
    return store != nullptr ? store->time().time : 0.0;
}

std::int64_t Frame() {
    ObjectStore* store = ObjectStore::CurrentOrNull();
    return store != nullptr ? store->time().frameCount : 0;
}

}  // namespace

void Debug::DrawLine(Vector3 from, Vector3 to, Color color, float duration) {
    std::vector<DebugLine>& lines = Lines();
    if (lines.size() >= maxRecordedLines) {
        DropExpiredLines();
        if (lines.size() >= maxRecordedLines) {
            lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(maxRecordedLines / 2));
        }
    }
    lines.push_back({from, to, color, duration, Now(), Frame()});
}

const std::vector<DebugLine>& Debug::RecordedLines() { return Lines(); }

std::vector<DebugLine> Debug::LiveLines() {
    const double now = Now();
    const std::int64_t frame = Frame();
    std::vector<DebugLine> live;
    for (const DebugLine& line : Lines()) {
        if (IsLive(line, now, frame)) live.push_back(line);
    }
    return live;
}

void Debug::DropExpiredLines() {
    const double now = Now();
    const std::int64_t frame = Frame();
    std::erase_if(Lines(), [&](const DebugLine& line) { return !IsLive(line, now, frame); });
}

void Debug::ClearLines() { Lines().clear(); }

}  // namespace Engine
