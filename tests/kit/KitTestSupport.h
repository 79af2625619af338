#pragma once

// The kit tests' engine: the toolkit, services and kit types registered, scripted device plugins
// playing an Android phone (so landing vibrations are recorded), a resource registry with one entry
// per kind (templates made in code; the fruit have a body and a ball collider 0.1 across), and
// plain counter depots built in code. Frames are 1/32 s, so
// flights and burst delays add up without rounding.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/ScriptedDevices.h"
#include "kit/depots/BaseDepot.h"
#include "kit/depots/TransferPair.h"
#include "kit/resources/BaseResource.h"
#include "kit/resources/ResourceManager.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"

namespace KitTests {

// A counter depot of one kind that fires that kind, with the burst settings a test picks.
class TestDepot final : public HcUtils::BaseDepot {
public:
    using BaseDepot::Transfer;

    HcUtils::ResourceType type = HcUtils::ResourceType::Water;
    int unitsPerBurst = 5;
    float burstDelay = 0.3f;

    [[nodiscard]] int UnitsPerBurst() const override { return unitsPerBurst; }
    [[nodiscard]] float BurstDelay() const override { return burstDelay; }
    std::shared_ptr<HcUtils::TransferPair> Transfer(HcUtils::IDepot& other, HcUtils::ResourceType type) override;
    void TransferUnit(HcUtils::IDepot& other) override;
};

struct DepotSetup {
    std::string name;
    Engine::Vector3 position;
    int amount = 0;
    int capacity = 10;
    int unitsPerBurst = 5;
    float burstDelay = 0.3f;
    HcUtils::ResourceType type = HcUtils::ResourceType::Water;
};

// "A.Filled", "B.TransferFinished" ... in the order raised.
class Journal final {
public:
    // Every event of the depot; ValuesChanged only when withValues.
    void Watch(HcUtils::IDepot& depot, const std::string& tag, bool withValues = true);
    TestSupport::EventRecorder lines;
};

// A resource registry with the entries from Default on, each with a unit template made in code
// (inactive, so it runs no hook), in a scene object "Resources".
HcUtils::ResourceManager& MakeResourceRegistry(int entries);

class KitFixture {
public:
    static constexpr float frame = 1.0f / 32.0f;
    // The registry's entries, from Default on; -1: no registry in the scene at all.
    explicit KitFixture(int registryEntries = 6);

    TestDepot& MakeDepot(const DepotSetup& setup);
    [[nodiscard]] HcUtils::ResourceManager& registry() const;
    [[nodiscard]] Engine::Runtime& runtime() { return engine.runtime(); }
    [[nodiscard]] float Now() const;

    void Step(int frames = 1) { engine.StepFrames(frames, frame); }
    // Steps until condition holds (checked after each frame); false when maxFrames pass first.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 400);
    // Units in flight or otherwise in use (active); templates and idle units are inactive.
    [[nodiscard]] std::vector<HcUtils::BaseResource*> ActiveUnits() const;
    [[nodiscard]] int Vibrations() const { return static_cast<int>(devices.vibration->calls.size()); }

    Engine::ScriptedDevices devices;   // declared first: the fixture's options point at it
    TestSupport::EngineFixture engine;

private:
    Engine::Handle<HcUtils::ResourceManager> manager;
};

}  // namespace KitTests
