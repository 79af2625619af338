#pragma once

// Debug lines, as the engine shows them in its scene view. There is no scene view here, so every
// line is recorded for the renderer (which draws the live ones later) and for tests. A line of
// duration 0 lives for the frame it was drawn in; a longer one for that many seconds of scaled
// time. The record belongs to the current runtime: a new runtime starts with none, and a runtime
// made inside it leaves the record as it was. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
    float duration = 0.0f;     // seconds of scaled time; 0: this frame only
    double startTime = 0.0;    // scaled time when it was drawn
    std::int64_t frame = 0;    // the frame it was drawn in
};

// The lines of one runtime, which owns them and makes them current with itself.
struct DebugLineRecord {
    std::vector<DebugLine> lines;
};

class Debug final {
public:
    static void DrawLine(Vector3 from, Vector3 to, Color color = Color::white, float duration = 0.0f);

    // Every line drawn since the runtime started (or since ClearLines), in drawing order.
    [[nodiscard]] static const std::vector<DebugLine>& RecordedLines();
    // The lines to show now: drawn this frame, or still within their duration.
    [[nodiscard]] static std::vector<DebugLine> LiveLines();
    // Forgets the recorded lines that are no longer live (the renderer calls it once a frame).
    static void DropExpiredLines();
    static void ClearLines();
};

}  // namespace Engine
