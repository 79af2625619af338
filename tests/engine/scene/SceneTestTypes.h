#pragma once

// Components, transforms and data assets shared by the scene tests, and their registration.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fwd.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"

namespace SceneTest {

// Hook calls of the test components, as "<object>.<class>.<hook>"; cleared by each fixture.
TestSupport::EventRecorder& Events();

class Door : public Engine::Component {
public:
    float delay = 1.0f;
    int count = 0;
    std::string label;
    Engine::Handle<Engine::GameObject> target;
    Engine::Handle<Door> partner;
    Engine::Handle<Engine::Transform> anchor;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
};

// Reads another component's fields in its creation step.
class Peeker final : public Engine::Component {
public:
    Engine::Handle<Door> door;
    float seenDelay = -1.0f;
    std::string seenLabel = "not awoken";

    void Awake() override;
};

// Notes in its creation and enable steps every active Door the scene offers (FindObjectsOfType).
class Finder final : public Engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

private:
    void NoteDoors(const std::string& hook);
};

// Destroys its own object in its creation step, at once or at the frame's end.
class Vanisher final : public Engine::Component {
public:
    bool atOnce = true;

    void Awake() override;
};

// A transform kind with fields of its own, as a UI rect transform has.
class WideTransform final : public Engine::Transform {
public:
    float width = 0.0f;
};

class AbstractPart : public Engine::Component {
public:
    virtual void Act() = 0;
};

// A component class the registry does not know.
class Unregistered final : public Engine::Component {};

class GardenSettings : public Engine::ScriptableObject {
public:
    int speed = 5;
    std::string title = "Garden";
    float ratio = 0.5f;
    Engine::Handle<Engine::GameObject> prefab;
};

class FancySettings final : public GardenSettings {
public:
    int extra = 1;
};

// Never registered: loading it is an error.
class UnknownSettings final : public Engine::ScriptableObject {};

void Register(Engine::TypeRegistry& registry);

// Scene objects of the current runtime, inactive ones included: the first with that name, and all names.
Engine::GameObject* Named(const std::string& name);
std::vector<std::string> Names();
// Fixture options that register the types above.
TestSupport::EngineFixtureOptions FixtureOptions();

}  // namespace SceneTest
