#pragma once

// Watches two budgets in develop builds with performanceBudgetTracking on, each error written at
// most once a run: the live instances of budgeted templates (checked every 3 s of game time; a
// template without a budget entry has budget 0) and the script time per frame in CPU items, once
// the CPU speed is calibrated. It also simulates load: extra instances of budgeted templates in
// front of the main camera and extra dummy work every frame, at most maxSimulatedSpending items
// and maxSimulatedCount instances a template, whatever the settings say (a value over a cap is
// lowered to it in the settings, with a warning). The script time of a frame runs from the first
// marker's step to the last marker's: the markers sit on the manager's own object, but the engine
// runs them ahead of every component's hook of the frame and after all of them, so a script made
// before the manager counts as much as one made after it.
// A persistent singleton; main thread only. The page's calibration counts for about a second, a
// share of each frame: what the frame's target interval leaves after the frame's own time.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Stopwatch.h"
#include "foundation/ComponentSingleton.h"

namespace HalvernTools::DebugTools {

class PerformanceBudgetManager final : public ComponentSingleton<PerformanceBudgetManager> {
public:
    static constexpr float TemplatesCheckInterval = 3.0f;
    static constexpr std::size_t framesKept = 100;
    // One calibration never runs longer than this on the real clock, whatever its own clock says.
    static constexpr double calibrationBackstopSeconds = 3.0;
    // A frame's share of a calibration spread over frames, in seconds: three quarters of what its
    // target interval (FramePeriod of the target frame rate) leaves after its own time, less half a
    // millisecond, room for frames that take longer than the last one; and at least a millisecond,
    // so that the count ends also where frames have nothing to spare.
    [[nodiscard]] static double CalibrationSliceFor(double frameInterval, double frameOwnTime) noexcept;

    float remainingToCheckTemplates = 0.0f;
    bool templatesBudgetExceededErrorWritten = false;
    bool cpuBudgetExceededErrorWritten = false;
    Engine::Stopwatch scriptsTotalSW;
    Engine::Stopwatch simulationSW;
    float dummyCount = 0.0f;
    std::map<std::string, std::vector<Engine::Handle<Engine::GameObject>>> simulatedTemplates;
    // The clock of calibrations not given one (100-ns ticks); empty: the monotonic clock.
    std::function<std::int64_t()> calibrationClock;
    // The real clock that holds a calibration's slices and its backstop (100-ns ticks); empty: the
    // monotonic clock. A calibration given a clock of its own still never holds a frame longer than
    // its share of this one.
    std::function<std::int64_t()> calibrationRealClock;

    static inline std::int64_t lastFrameScriptsElapsedMS = 0;
    static inline float scriptsMSPerFrame = 0.0f;

    // NaN while the CPU speed is not calibrated; else RoundToInt(scriptsMSPerFrame x 0.001 x speed).
    [[nodiscard]] static float GetCPUItemsSpent();

    // Counts dummy operations for one second of clock (100-ns ticks; empty: calibrationClock,
    // else the monotonic clock) and stores the speed in the local settings. A clock that shows no
    // time passing leaves the speed uncalibrated, with an error in the log; the backstop (real
    // seconds) ends the count when the clock does not reach a second. Holds the thread throughout.
    void CalcCPUSpeed(const std::function<std::int64_t()>& clock = {},
                      double backstopSeconds = calibrationBackstopSeconds);
    // The same count spread over frames: each frame's step goes on with it for CalibrationSliceFor
    // of the clock (and at most that of real time), the frame's own time being the last frame's
    // as the frame loop measured it (TimeState.lastFrameWorkTime) less what that frame counted; the
    // speed is stored once a second of the clock has been counted. Nothing while one runs.
    void StartCPUCalibration(std::function<std::int64_t()> clock = {},
                             double backstopSeconds = calibrationBackstopSeconds);
    [[nodiscard]] bool calibrating() const noexcept { return calibration.running; }
    // Counts for at most sliceSeconds of the clock and of real time; true once the calibration ended.
    bool StepCPUCalibration(double sliceSeconds);
    // One CPU item of dummy work.
    void DummyOperation();
    void UpdateSimulatedTemplates();
    void UpdateCPUPerformance();
    // Budget checks of one frame, delta seconds of game time (what the frame step does).
    void CheckBudgets(float delta);
    // The markers' steps: the first starts the frame's script time, the last ends it and adds it.
    // A frame that the first marker did not begin (the markers came mid-frame) adds nothing.
    void BeginFrameScripts();
    void EndFrameScripts();
    // The frame's script time in whole milliseconds.
    void AddFrameScriptsMS(std::int64_t ms);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckTemplates(float delta);
    void SimulateCPU();
    void CheckCPU();

    struct Calibration {
        bool running = false;
        std::function<std::int64_t()> clock;
        std::int64_t items = 0;
        std::int64_t elapsed = 0;       // ticks of its clock spent counting
        std::int64_t realElapsed = 0;   // real ticks spent counting
        std::int64_t backstop = 0;      // real ticks
        std::int64_t lastSlice = 0;     // ticks of its clock the last step counted
    };
    void EndCPUCalibration();

    Calibration calibration;
    std::array<std::int64_t, framesKept> framesMS{};   // a ring of the last frames' script times
    std::size_t framesCount = 0;
    std::size_t framesNext = 0;
    bool frameBegun = false;
};

// Markers without fields: while enabled, the first starts the frame's script time ahead of every
// component's hook of the frame (placed first in the engine's early phase), the last ends it
// after all of them (placed first in the late phase, after deferred destroys and scene loads).
class CPUTimeMeasuringFirstComponent final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // The marker's step of the frame.
    void FrameBegins();

private:
    Engine::SystemId system = 0;
};

class CPUTimeMeasuringLastComponent final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // The marker's step of the frame.
    void FrameEnds();

private:
    Engine::SystemId system = 0;
};

}  // namespace HalvernTools::DebugTools
