#pragma once

// An engine fixture for the device services' tests: the engine UI, foundation, toolkit UI and
// services types registered, and scripted device plugins installed (again after a relaunch).

#include <filesystem>

#include "engine/reflect/Fwd.h"
#include "engine/runtime/ScriptedDevices.h"
#include "foundation/FoundationTypes.h"
#include "services/ServicesTypes.h"
#include "support/EngineFixture.h"
#include "ui/UiTypes.h"

namespace ServicesTests {

inline void RegisterTypes(Engine::TypeRegistry& registry) {
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
}

// Without devices: the runtime's desktop plugins.
inline TestSupport::EngineFixtureOptions Options(Engine::ScriptedDevices* devices = nullptr,
                                                 const std::filesystem::path& assetsDir = {}) {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterTypes;
    options.assetsDir = assetsDir;
    if (devices != nullptr) {
        options.configureRuntime = [devices](Engine::RuntimeOptions& runtimeOptions) {
            devices->InstallInto(runtimeOptions);
        };
    }
    return options;
}

// A fixture with scripted devices, playing the given platform.
class DeviceFixture {
public:
    explicit DeviceFixture(Engine::DevicePlatform platform = Engine::DevicePlatform::Other,
                           const std::filesystem::path& assetsDir = {})
        : engine(Options(&devices, assetsDir)) {
        devices.PlayPlatform(engine.runtime(), platform);
    }
    void Play(Engine::DevicePlatform platform) { devices.PlayPlatform(engine.runtime(), platform); }

    Engine::ScriptedDevices devices;   // declared first: the fixture's options point at it
    TestSupport::EngineFixture engine;
};

}  // namespace ServicesTests
