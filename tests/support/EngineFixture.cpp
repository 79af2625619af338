/*
 * Runs a headless engine for a test, with a clock and input that the test controls. The
 * constructor prepares the type registry and the data and assets directories once, then Start
 * builds the runtime from them. Relaunch shuts the runtime down and calls Start again on the same
 * directories, registry and clock time, as if the player had reopened the game. Input helpers only
 * queue events; they take effect when a frame is stepped.
 */
#include "support/EngineFixture.h"

#include <fstream>

#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneService.h"

namespace TestSupport {

EngineFixture::EngineFixture(EngineFixtureOptions fixtureOptions) : options(std::move(fixtureOptions)) {
    Engine::RegisterEngineTypes(registry);
    // A test's own types must be added before Finalize closes the registration.
    if (options.registerTypes) options.registerTypes(registry);
    registry.Finalize();
    scopedRegistry.emplace(registry);
    if (options.dataDir.empty()) {
        // The temporary directories belong to the fixture, not to the runtime, so files written
        // there survive Relaunch.
        ownedData = std::make_unique<TempDir>();
        dataPath = ownedData->Path();
    } else {
        dataPath = options.dataDir;
    }
    if (options.assetsDir.empty()) {
        ownedAssets = std::make_unique<TempDir>();
        assetsPath = ownedAssets->Path();
    } else {
        assetsPath = options.assetsDir;
    }
    Start();
}

EngineFixture::~EngineFixture() {
    // The runtime holds a pointer to the registry, so it goes first.
    engine.reset();
    scopedRegistry.reset();
}

void EngineFixture::Start() {
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = dataPath;
    runtimeOptions.assetsDir = assetsPath;
    runtimeOptions.generatedAssetsDir = options.generatedAssetsDir;
    runtimeOptions.headless = true;
    runtimeOptions.randomSeed = options.seed;
    auto clockOwned = std::make_unique<Engine::ManualClock>(clockTicks);
    // Taken before the move below; the runtime owns the clock, so this pointer is valid only while
    // the engine lives.
    manualClock = clockOwned.get();
    runtimeOptions.clock = std::move(clockOwned);
    runtimeOptions.types = &registry;
    // Runs last so that a test can override the defaults set above.
    if (options.configureRuntime) options.configureRuntime(runtimeOptions);
    engine = std::make_unique<Engine::Runtime>(std::move(runtimeOptions));
}

Engine::InputState& EngineFixture::input() noexcept { return engine->input(); }

void EngineFixture::WriteAsset(const std::string& relativePath, std::string_view text) const {
    const auto file = assetsPath / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

Engine::FrameStats EngineFixture::StepFrame(float delta) { return engine->StepFrame(delta); }

void EngineFixture::StepFrames(int count, float delta) {
    for (int i = 0; i < count; ++i) engine->StepFrame(delta);
}

void EngineFixture::StepSeconds(float seconds, float delta) {
    // The small margin keeps rounding in the summed frame times from costing an extra frame.
    const double end = engine->time().unscaledTime + static_cast<double>(seconds) - 1e-6;
    while (engine->time().unscaledTime < end) engine->StepFrame(delta);
}

bool EngineFixture::LoadScene(std::string_view json, const std::string& name) {
    return engine->scenes().LoadSceneFromText(json, name);
}

void EngineFixture::FingerDown(int fingerId, float x, float y) { input().QueueFingerDown(fingerId, {x, y}); }
void EngineFixture::FingerMove(int fingerId, float x, float y) { input().QueueFingerMove(fingerId, {x, y}); }
void EngineFixture::FingerUp(int fingerId, float x, float y) { input().QueueFingerUp(fingerId, {x, y}); }

void EngineFixture::MouseDown(float x, float y) {
    // The pointer moves first, so the button goes down at the new position.
    input().QueueMouseMove({x, y});
    input().QueueMouseButton(0, true);
}

void EngineFixture::MouseUp(float x, float y) {
    input().QueueMouseMove({x, y});
    input().QueueMouseButton(0, false);
}

void EngineFixture::PressKey(Engine::KeyCode key) {
    input().QueueKey(key, true);
    // A frame between press and release lets the game see them as two events.
    StepFrame();
    input().QueueKey(key, false);
    StepFrame();
}

void EngineFixture::Click(float x, float y) {
    MouseDown(x, y);
    StepFrame();
    MouseUp(x, y);
    StepFrame();
}

void EngineFixture::Shutdown() {
    if (!engine) return;
    // Saved while the clock still exists, so that Start can resume from the same time. A second
    // Shutdown returns above and leaves this value alone.
    clockTicks = manualClock->UtcNowTicks();
    engine->Quit();
    engine.reset();
}

void EngineFixture::Relaunch() {
    Shutdown();
    Start();
}

}  // namespace TestSupport
