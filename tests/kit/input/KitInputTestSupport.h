#pragma once

// The kit input tests' engine: the engine UI, toolkit and services types plus the kit's input
// types, a controllable stand-in that records what it is sent, and a joystick scene built in code
// on the real TouchesManager.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Registration.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/FoundationTypes.h"
#include "kit/input/HCJoystick.h"
#include "kit/input/IControllable.h"
#include "kit/input/KitInputTypes.h"
#include "services/ServicesTypes.h"
#include "services/input/TouchesManager.h"
#include "support/EngineFixture.h"
#include "ui/UiTypes.h"

namespace KitInputTests {

// A steered object that records every drag and drag end it is sent.
class RecordingControllable final : public Engine::Component, public HcUtils::IControllable {
public:
    std::vector<Engine::Vector2> drags;
    int dragEnds = 0;
    bool canControl = false;
    Engine::Event<bool> changed;

    void OnDragged(Engine::Vector2 dir) override { drags.push_back(dir); }
    void OnDragEnded() override { ++dragEnds; }
    Engine::Event<bool>& CanControlChanged() override { return changed; }
    void SetCanControl(bool value) override {
        canControl = value;
        changed.Invoke(value);
    }
};

inline void RegisterTypes(Engine::TypeRegistry& registry) {
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    HcUtils::RegisterKitInputTypes(registry);
    registry.Class<RecordingControllable, Engine::Component>("RecordingControllable", "Tests.Kit.RecordingControllable")
        .Implements<HcUtils::IControllable>();
}

inline TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterTypes;
    return options;
}

// An engine with the real touch list, made first so that components made later read the
// pointers of the frame they run in, and one frame of input per call.
struct PointerScene {
    TestSupport::EngineFixture engine{Options()};
    HalvernTools::TouchesManager& touches = HalvernTools::TouchesManager::instance();

    void Down(int finger, Engine::Vector2 at) {
        engine.FingerDown(finger, at.x, at.y);
        engine.StepFrame();
    }
    void Move(int finger, Engine::Vector2 at) {
        engine.FingerMove(finger, at.x, at.y);
        engine.StepFrame();
    }
    // The finger's ending frame, then the frame it is gone in.
    void Up(int finger, Engine::Vector2 at) {
        engine.FingerUp(finger, at.x, at.y);
        engine.StepFrames(2);
    }
};

// A joystick with maxDistance 100 that records its events.
struct JoystickScene : PointerScene {
    Engine::GameObject& object = Engine::GameObject::Create("Joystick");
    HcUtils::HCJoystick& stick = object.AddComponent<HcUtils::HCJoystick>();
    std::vector<Engine::Vector2> starts;
    std::vector<Engine::Vector2> drags;
    int ends = 0;

    JoystickScene() {
        stick.maxDistance = 100.0f;
        stick.DragStarted.AddListener([this](Engine::Vector2 point) { starts.push_back(point); });
        stick.Dragged.AddListener([this](Engine::Vector2 delta) { drags.push_back(delta); });
        stick.DragEnded.AddListener([this] { ++ends; });
        engine.StepFrame();
    }
};

}  // namespace KitInputTests
