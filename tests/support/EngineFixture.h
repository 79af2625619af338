#pragma once

// A headless engine for one test: a temporary data folder, a manual wall clock, a seeded random
// generator and a type registry of its own (engine types plus whatever the test registers).
// Steps frames by hand and feeds input. Destroyed after every test, so nothing leaks between tests.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"
#include "support/TempDir.h"

namespace TestSupport {

struct EngineFixtureOptions {
    // Registers the test's own types after the engine's; the registry is finalised afterwards.
    std::function<void(Engine::TypeRegistry&)> registerTypes;
    std::uint64_t seed = 12345;
    // Empty: a fresh temporary folder (see assetsDir()). Set it to use the project's assets.
    std::filesystem::path assetsDir;
    // What the build generated for the assets, looked up first (the runtime's generatedAssetsDir); empty: none.
    std::filesystem::path generatedAssetsDir;
    // Empty: a fresh temporary folder.
    std::filesystem::path dataDir;
    // Adjusts the runtime's options before each start (scripted device plugins, for one).
    std::function<void(Engine::RuntimeOptions&)> configureRuntime;
};

class EngineFixture {
public:
    explicit EngineFixture(EngineFixtureOptions options = {});
    ~EngineFixture();
    EngineFixture(const EngineFixture&) = delete;
    EngineFixture& operator=(const EngineFixture&) = delete;

    [[nodiscard]] Engine::Runtime& runtime() noexcept { return *engine; }
    [[nodiscard]] Engine::TypeRegistry& types() noexcept { return registry; }
    [[nodiscard]] Engine::ManualClock& clock() noexcept { return *manualClock; }
    [[nodiscard]] Engine::InputState& input() noexcept;
    [[nodiscard]] const std::filesystem::path& dataDir() const noexcept { return dataPath; }
    [[nodiscard]] const std::filesystem::path& assetsDir() const noexcept { return assetsPath; }
    // Writes a file under the assets folder (a scene, a template, a settings asset).
    void WriteAsset(const std::string& relativePath, std::string_view text) const;

    Engine::FrameStats StepFrame(float delta = 1.0f / 60.0f);
    void StepFrames(int count, float delta = 1.0f / 60.0f);
    // Steps frames of the given delta until at least seconds of real time have passed.
    void StepSeconds(float seconds, float delta = 1.0f / 60.0f);

    // Loads a scene from JSON text at once; false (and the loader's log line) when it fails.
    bool LoadScene(std::string_view json, const std::string& name = "test scene");

    // Input for the next frame; positions in screen pixels, origin bottom-left.
    void FingerDown(int fingerId, float x, float y);
    void FingerMove(int fingerId, float x, float y);
    void FingerUp(int fingerId, float x, float y);
    void MouseDown(float x, float y);
    void MouseUp(float x, float y);
    // Down in one frame, up in the next.
    void PressKey(Engine::KeyCode key);
    void Click(float x, float y);

    // Ends the runtime early (its quit step, then everything is destroyed), e.g. to relaunch.
    void Shutdown();
    // Shuts down and starts a fresh runtime on the same data folder and clock, like a relaunch.
    void Relaunch();

private:
    void Start();

    EngineFixtureOptions options;
    Engine::TypeRegistry registry;
    std::optional<Engine::TypeRegistry::ScopedCurrent> scopedRegistry;
    std::unique_ptr<TempDir> ownedData;
    std::unique_ptr<TempDir> ownedAssets;
    std::filesystem::path dataPath;
    std::filesystem::path assetsPath;
    Engine::ManualClock* manualClock = nullptr;
    std::int64_t clockTicks = Engine::ManualClock::defaultStartTicks;
    std::unique_ptr<Engine::Runtime> engine;
};

}  // namespace TestSupport
