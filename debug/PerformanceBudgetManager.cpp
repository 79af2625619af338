/*
 * Measures script time, turns it into CPU items and adds artificial load, frame by frame. Two
 * marker components on the manager's object bracket the frame: the first restarts a stopwatch, the
 * last feeds its milliseconds into an average over up to 100 frames. That average times the
 * calibrated speed gives the items spent, which the budget check compares with the settings. A
 * running calibration advances by one slice in Update, ahead of the checks, and leaves its result
 * in the local settings.
 */
#include "debug/PerformanceBudgetManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "debug/DebugPerformanceSettings.h"
#include "debug/PerformanceTemplate.h"
#include "engine/base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Random.h"
#include "foundation/BuildMode.h"
#include "foundation/UtilsRandom.h"

namespace HalvernTools::DebugTools {
namespace {

constexpr std::int64_t ticksPerSecond = 10'000'000;

// A point inside the unit sphere, by rejection from the cube around it.
Engine::Vector3 InsideUnitSphere() {
    Engine::Random& random = Engine::Random::Global();
    // The sphere fills about 52% of the cube, so a few tries are usually enough. The bound
    // guarantees an end, and the fallback, the centre, is still inside the sphere.
    for (int tries = 0; tries < 64; ++tries) {
        const Engine::Vector3 point(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (point.sqrMagnitude() <= 1.0f) return point;
    }
    return Engine::Vector3::zero;
}

}  // namespace

float PerformanceBudgetManager::GetCPUItemsSpent() {
    const DebugPerformanceLocalSettings& local = DebugPerformanceLocalSettings::instance();
    if (!local.CPUSpeedKnown()) return std::numeric_limits<float>::quiet_NaN();
    // An average of 4 ms at 500000 items a second gives 4 x 0.001 x 500000 = 2000 items.
    return static_cast<float>(
        Engine::Mathf::RoundToInt(static_cast<double>(scriptsMSPerFrame) * 0.001 * local.CPUSpeed()));
}

// The calibrated speed and the simulated spending both count calls of this method. Changing how
// much work it does changes what a CPU budget means and makes a speed measured before the change
// wrong.
void PerformanceBudgetManager::DummyOperation() {
    for (int i = 0; i < 100; ++i) {
        const float r = static_cast<float>(Utils::Random(10, 1000));
        const float x = std::sin(std::pow(std::sqrt(r), 2.4f));
        dummyCount = x * x + x * 32.0f / (x / 3.0f);
    }
}

double PerformanceBudgetManager::CalibrationSliceFor(double frameInterval, double frameOwnTime) noexcept {
    constexpr double least = 0.001;
    const double spare = frameInterval - std::max(0.0, frameOwnTime);
    // max(least, NaN) is least: an interval or time that is not a number leaves the least share.
    return std::max(least, 0.75 * spare - 0.0005);
}

void PerformanceBudgetManager::CalcCPUSpeed(const std::function<std::int64_t()>& clock, double backstopSeconds) {
    // Does nothing if a calibration is already running; the loop below then finishes that one,
    // with its own clock and backstop.
    StartCPUCalibration(clock, backstopSeconds);
    // One slice as long as the whole count may take.
    while (!StepCPUCalibration(std::max(1.0, backstopSeconds))) {
    }
}

void PerformanceBudgetManager::StartCPUCalibration(std::function<std::int64_t()> clock, double backstopSeconds) {
    if (calibration.running) return;
    calibration = {};
    calibration.running = true;
    // Can still be empty when neither clock is set; the step then reads the monotonic clock.
    calibration.clock = clock ? std::move(clock) : calibrationClock;
    calibration.backstop = static_cast<std::int64_t>(backstopSeconds * static_cast<double>(ticksPerSecond));
}

bool PerformanceBudgetManager::StepCPUCalibration(double sliceSeconds) {
    // With nothing running the answer is true, so a loop that waits for the end does not spin
    // forever.
    if (!calibration.running) return true;
    // Refers into the calibration, which EndCPUCalibration empties, so now() must not be called
    // after that.
    const std::function<std::int64_t()>& clock = calibration.clock;
    const auto now = [&clock] { return clock ? clock() : Engine::Stopwatch::GetTimestampTicks(); };
    const std::int64_t slice = static_cast<std::int64_t>(sliceSeconds * static_cast<double>(ticksPerSecond));
    const auto realNow = [this] {
        return calibrationRealClock ? calibrationRealClock() : Engine::Stopwatch::GetTimestampTicks();
    };
    const std::int64_t realStart = realNow();
    const std::int64_t start = now();
    std::int64_t elapsed = 0;
    std::int64_t items = 0;
    // Four limits, whichever comes first: the slice on the calibration's clock, the slice on the
    // real clock, a full second counted over all slices, and the backstop. The real-time limits
    // end the loop even when a supplied clock stands still.
    const auto sliceOver = [&] {
        const std::int64_t realElapsed = realNow() - realStart;
        return elapsed >= slice || realElapsed >= slice || calibration.elapsed + elapsed >= ticksPerSecond ||
               calibration.realElapsed + realElapsed >= calibration.backstop;
    };
    // Limits are tested between operations, so a slice can overrun by the length of one
    // DummyOperation.
    while (!sliceOver()) {
        DummyOperation();
        ++items;
        elapsed = now() - start;
    }
    calibration.items += items;
    calibration.elapsed += elapsed;
    calibration.lastSlice = elapsed;
    calibration.realElapsed += realNow() - realStart;
    if (calibration.elapsed < ticksPerSecond && calibration.realElapsed < calibration.backstop) return false;
    EndCPUCalibration();
    return true;
}

void PerformanceBudgetManager::EndCPUCalibration() {
    // Emptied before the outcome is known, so calibrating() turns false after a failure too and a
    // new calibration can start.
    const Calibration done = std::move(calibration);
    calibration = {};
    // Also keeps the division below from dividing by zero.
    if (done.elapsed <= 0) {
        Engine::Log::Error(
            "PerformanceBudgetManager: the clock showed no time passing over %lld dummy operations; the CPU speed stays unknown",
            static_cast<long long>(done.items));
        return;
    }
    // Dividing by the time really counted keeps the speed right when the backstop cut the count
    // short: 250000 items in 5000000 ticks, half a second, give 500000 items a second.
    DebugPerformanceLocalSettings::instance().cpuSpeed =
        static_cast<double>(done.items) / (static_cast<double>(done.elapsed) / static_cast<double>(ticksPerSecond));
}

void PerformanceBudgetManager::Awake() {
    ComponentSingleton::Awake();
    // A duplicate leaves before it gets markers, so it does not take part in the measuring.
    if (IsDuplicate()) return;
    if (gameObject().GetComponent<CPUTimeMeasuringFirstComponent>() == nullptr)
        gameObject().AddComponent<CPUTimeMeasuringFirstComponent>();
    if (gameObject().GetComponent<CPUTimeMeasuringLastComponent>() == nullptr)
        gameObject().AddComponent<CPUTimeMeasuringLastComponent>();
}

void PerformanceBudgetManager::OnDestroy() { ComponentSingleton::OnDestroy(); }

void PerformanceBudgetManager::OnEnable() {
    // Capped at once, so that the page shows from the start the spending that runs.
    (void)DebugPerformanceSettings::instance().CapSimulatedSpending();
    UpdateSimulatedTemplates();
}

void PerformanceBudgetManager::Update() {
    if (calibration.running) {
        const double interval = Engine::FramePeriod(Engine::Application::targetFrameRate());
        const double lastFrame = Engine::Runtime::Current().time().lastFrameWorkTime;
        // The last frame's work time includes the slice counted in it. If it took 14 ms, 8 of them
        // counting, its own time is 6 ms; without the subtraction each slice would make the next
        // one smaller.
        const double counted = static_cast<double>(calibration.lastSlice) / static_cast<double>(ticksPerSecond);
        (void)StepCPUCalibration(CalibrationSliceFor(interval, lastFrame - counted));
    }
    CheckBudgets(Engine::Time::deltaTime());
}

void PerformanceBudgetManager::CheckBudgets(float delta) {
    // The simulated CPU load sits behind this condition as well, so it does not run from here
    // while tracking is off.
    if (!BuildModeSettings::develop() || !DebugPerformanceSettings::instance().performanceBudgetTracking) return;
    if (!templatesBudgetExceededErrorWritten) CheckTemplates(delta);
    // Runs whether or not the errors have been written, since the load must go on after the first
    // report.
    SimulateCPU();
    if (!cpuBudgetExceededErrorWritten) CheckCPU();
}

void PerformanceBudgetManager::CheckTemplates(float delta) {
    // Starts at 0, so the first call checks at once.
    remainingToCheckTemplates -= delta;
    if (remainingToCheckTemplates > 0.0f) return;
    remainingToCheckTemplates = TemplatesCheckInterval;
    const DebugPerformanceSettings& settings = DebugPerformanceSettings::instance();
    for (const auto& [name, count] : PerformanceTemplate::shownCounts()) {
        const int budget = settings.GetBudget(name);
        if (budget >= count) continue;
        Engine::Log::Error("Template %s is shown %d times, over its budget of %d. Performance problems inbound",
                           name.c_str(), count, budget);
        // Set without leaving the loop: this pass reports each template over its budget, and later
        // passes are skipped.
        templatesBudgetExceededErrorWritten = true;
    }
}

void PerformanceBudgetManager::SimulateCPU() {
    const std::int64_t spending = DebugPerformanceSettings::instance().CapSimulatedSpending();
    for (std::int64_t i = 0; i < spending; ++i) DummyOperation();
}

void PerformanceBudgetManager::CheckCPU() {
    // The average ends with the last completed frame; the dummy work just done enters it when the
    // last marker closes this frame.
    const float spent = GetCPUItemsSpent();
    const std::int64_t budget = DebugPerformanceSettings::instance().CPUPerformanceBudget;
    // NaN (no calibration) is never above the budget.
    if (!(spent > static_cast<float>(budget))) return;
    cpuBudgetExceededErrorWritten = true;
    Engine::Log::Error("CPU budget exceeded (%s/%lld)", std::to_string(static_cast<long long>(spent)).c_str(),
                       static_cast<long long>(budget));
}

// Runs the load and the CPU check without the conditions of CheckBudgets.
void PerformanceBudgetManager::UpdateCPUPerformance() {
    SimulateCPU();
    if (!cpuBudgetExceededErrorWritten) CheckCPU();
}

void PerformanceBudgetManager::AddFrameScriptsMS(std::int64_t ms) {
    lastFrameScriptsElapsedMS = ms;
    framesMS[framesNext] = ms;
    framesNext = (framesNext + 1) % framesKept;
    if (framesCount < framesKept) ++framesCount;
    std::int64_t sum = 0;
    // Sums only the slots filled so far: after frames of 4, 5 and 9 ms the average is 18 / 3 = 6.
    // Once all 100 are filled, the newest frame replaces the oldest.
    for (std::size_t i = 0; i < framesCount; ++i) sum += framesMS[i];
    scriptsMSPerFrame = static_cast<float>(sum) / static_cast<float>(framesCount);
}

void PerformanceBudgetManager::UpdateSimulatedTemplates() {
    DebugPerformanceSettings& settings = DebugPerformanceSettings::instance();
    Engine::Camera* camera = Engine::Camera::main();
    for (PerformanceTemplateBudget& entry : settings.templatesBudget) {
        auto& list = simulatedTemplates[entry.templateName];
        // Instances destroyed elsewhere are dropped first; otherwise they would count towards the
        // wanted number and be dereferenced below.
        std::erase_if(list, [](const Engine::Handle<Engine::GameObject>& instance) { return !instance; });
        const std::size_t wanted = static_cast<std::size_t>(settings.CapSimulatedCount(entry));
        // Removes the oldest first: going from 5 to 2 destroys the first three.
        while (list.size() > wanted) {
            Engine::Runtime::Current().Destroy(list.front().Get());
            list.erase(list.begin());
        }
        // Template and camera are needed only for adding, so lowering a count works without
        // either.
        if (list.size() < wanted) {
            const PerformanceTemplate* original = nullptr;
            for (const auto& candidate : settings.performanceTemplatesForSimulation) {
                if (candidate && candidate->templateName == entry.templateName) {
                    original = candidate.Get();
                    break;
                }
            }
            if (original == nullptr || camera == nullptr) {
                Engine::Log::Error("PerformanceBudgetManager: cannot simulate %s: %s", entry.templateName.c_str(),
                                   original == nullptr ? "no template of that name to simulate" : "no main camera");
                // Skips only this template; its existing instances keep their positions and the
                // remaining entries are still handled.
                continue;
            }
            while (list.size() < wanted) {
                list.emplace_back(&Engine::Instantiate(original->gameObject(), &camera->transform()));
            }
        }
        for (const auto& instance : list) {
            // With a dispersion of 0.5 and a distance of 10, the centre is (0, 0, 10) and the
            // offset at most 5, so depths run from 5 to 15. A dispersion of 1 or more can put
            // instances level with the camera or behind it.
            const Engine::Vector3 local =
                (Engine::Vector3(0.0f, 0.0f, 1.0f) + InsideUnitSphere() * settings.templatesSimulationDisp) *
                settings.templatesSimulationDist;
            instance->transform().SetLocalPosition(local);
        }
    }
}

void PerformanceBudgetManager::BeginFrameScripts() {
    frameBegun = true;
    scriptsTotalSW.Restart();
}

void PerformanceBudgetManager::EndFrameScripts() {
    // Without this test, a late step with no early step before it would record a stopwatch reading
    // that belongs to no whole frame.
    if (!frameBegun) return;
    frameBegun = false;
    scriptsTotalSW.Stop();
    AddFrameScriptsMS(scriptsTotalSW.ElapsedMilliseconds());
}

namespace {

// Runs the marker's step in its place of the frame while the marker lives.
template <class Marker>
Engine::SystemId PlaceMarker(Marker& marker, Engine::FramePhase phase, void (Marker::*step)()) {
    // The system holds a handle, not the raw pointer, so a step that runs after the marker is gone
    // does nothing.
    const Engine::Handle<Marker> handle(&marker);
    return Engine::Runtime::Current().AddSystem(
        phase,
        [handle, step] {
            if (Marker* live = handle.Get()) (live->*step)();
        },
        Engine::SystemPlace::BeforeOthers);
}

void RemoveMarker(Engine::SystemId& system) {
    // The runtime may already be gone when a marker is disabled. The id returns to 0 either way,
    // which lets the next OnEnable register again.
    if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull()) runtime->RemoveSystem(system);
    system = 0;
}

}  // namespace

void CPUTimeMeasuringFirstComponent::OnEnable() {
    // A nonzero id means the step is registered; a second registration would restart the stopwatch
    // twice a frame and lose the first id.
    if (system == 0)
        system = PlaceMarker(*this, Engine::FramePhase::Early, &CPUTimeMeasuringFirstComponent::FrameBegins);
}

void CPUTimeMeasuringFirstComponent::OnDisable() { RemoveMarker(system); }

void CPUTimeMeasuringFirstComponent::FrameBegins() {
    if (PerformanceBudgetManager* manager = gameObject().GetComponent<PerformanceBudgetManager>())
        manager->BeginFrameScripts();
}

void CPUTimeMeasuringLastComponent::OnEnable() {
    if (system == 0) system = PlaceMarker(*this, Engine::FramePhase::Late, &CPUTimeMeasuringLastComponent::FrameEnds);
}

void CPUTimeMeasuringLastComponent::OnDisable() { RemoveMarker(system); }

void CPUTimeMeasuringLastComponent::FrameEnds() {
    // The manager is looked up on the marker's own object each frame, so a marker without one
    // beside it measures nothing.
    if (PerformanceBudgetManager* manager = gameObject().GetComponent<PerformanceBudgetManager>())
        manager->EndFrameScripts();
}

}  // namespace HalvernTools::DebugTools
