#pragma once

// Window classes and a scene builder shared by the window tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registration.h"
#include "engine/runtime/EngineTypes.h"
#include "foundation/FoundationTypes.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"
#include "ui/UiTypes.h"
#include "ui/Window.h"
#include "ui/Windows.h"

namespace WindowTests {

// Notes every SetShown as "<object name>+" or "<object name>-" before applying it.
class LoggingWindow : public HalvernTools::Window {
public:
    static inline TestSupport::EventRecorder* log = nullptr;
    void SetShown(bool value) override {
        TestSupport::RecordTo(log, gameObject().name() + (value ? "+" : "-"));
        Window::SetShown(value);
    }
};
class PlainWindow : public LoggingWindow {};
class DerivedWindow : public PlainWindow {};
class OtherWindow : public LoggingWindow {};

// Runs a function in its frame step.
class Probe final : public Engine::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            const std::function<void()> call = onUpdate;   // the call may clear or replace it
            call();
        }
    }
};

inline void RegisterTestTypes(Engine::TypeRegistry& registry) {
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    registry.Class<LoggingWindow, HalvernTools::Window>("LoggingWindow", "WindowTests.LoggingWindow");
    registry.Class<PlainWindow, LoggingWindow>("PlainWindow", "WindowTests.PlainWindow");
    registry.Class<DerivedWindow, PlainWindow>("DerivedWindow", "WindowTests.DerivedWindow");
    registry.Class<OtherWindow, LoggingWindow>("OtherWindow", "WindowTests.OtherWindow");
}

inline TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterTestTypes;
    return options;
}

// Adds an object named name under parent holding a window of class T, shown or hidden.
template <class T>
T& AddWindow(Engine::GameObject& parent, const std::string& name, bool shown = false) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &parent.transform());
    T& window = object.AddComponent<T>();
    object.SetActive(shown);
    return window;
}

// A registry object: windows are added with AddWindow before Create() runs its creation step.
class RegistryBuilder {
public:
    RegistryBuilder() : root(Engine::GameObject::Create("Windows")) { root.SetActive(false); }
    Engine::GameObject& root;
    HalvernTools::Windows& Create() {
        auto& registry = root.AddComponent<HalvernTools::Windows>();
        root.SetActive(true);
        return registry;
    }
};

}  // namespace WindowTests
