#pragma once

// Scene objects for the physics tests, and a component that writes the physics callbacks its
// object receives into a journal the test owns (so a callback into a destroyed object would show).

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "support/EventRecorder.h"

namespace PhysicsTest {

inline Engine::GameObject& MakeObject(const std::string& name, Engine::Vector3 position,
                                      const std::string& tag = "Untagged", int layer = 0) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.SetTag(tag);
    object.SetLayer(layer);
    return object;
}

struct HitRecord {
    std::string tag;
    Engine::Vector3 point;
    Engine::Vector3 normal;
    Engine::Vector3 moveDirection;
    float moveLength = 0.0f;
};

class Recorder final : public Engine::Component {
public:
    TestSupport::EventRecorder* journal = nullptr;
    std::function<void(Engine::Collider&)> onEnter;   // runs inside OnTriggerEnter, after the entry is written
    bool throwOnEnter = false;
    std::vector<HitRecord> hits;

    void OnTriggerEnter(Engine::Collider& other) override {
        Write("enter " + other.gameObject().tag());
        if (onEnter) onEnter(other);
        if (throwOnEnter) throw std::runtime_error("recorder fails on purpose");
        if (onEnter) Write("enter handled");
    }
    void OnTriggerExit(Engine::Collider& other) override { Write("exit " + other.gameObject().tag()); }
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override {
        hits.push_back({hit.collider->gameObject().tag(), hit.point, hit.normal, hit.moveDirection, hit.moveLength});
    }

private:
    void Write(const std::string& what) { TestSupport::RecordTo(journal, name() + ": " + what); }
};

inline Recorder& Record(Engine::GameObject& object, TestSupport::EventRecorder& journal) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.journal = &journal;
    return recorder;
}

}  // namespace PhysicsTest
