/*
 * Sets up an engine with the kit's types, scripted devices and a code-made resource registry, then
 * lets tests build depots and step frames. The fixture's constructor starts the engine first,
 * picks the platform on its runtime and makes the registry last. Depots made here fire units of
 * their own kind, and a journal writes their events into one list, so the order between several
 * depots can be checked.
 */
#include "tests/kit/KitTestSupport.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "foundation/FoundationTypes.h"
#include "kit/KitTypes.h"
#include "kit/resources/Apple.h"
#include "kit/resources/Cherry.h"
#include "kit/resources/Coin.h"
#include "kit/resources/Lemon.h"
#include "kit/resources/Water.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace KitTests {
namespace {

using HcUtils::BaseResource;
using HcUtils::ResourceType;

// The returned callbacks keep a reference to devices, so devices has to outlive the engine that is
// built from these options.
TestSupport::EngineFixtureOptions Options(Engine::ScriptedDevices& devices) {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        HalvernTools::RegisterFoundationTypes(registry);
        HalvernTools::RegisterUiTypes(registry);
        HalvernTools::RegisterServicesTypes(registry);
        HcUtils::RegisterKitTypes(registry);
    };
    options.configureRuntime = [&devices](Engine::RuntimeOptions& runtimeOptions) {
        devices.InstallInto(runtimeOptions);
    };
    return options;
}

// A fruit unit with its body and a ball collider of radius 0.05 (0.1 across).
template <class F>
BaseResource& MakeFruit(Engine::GameObject& object) {
    // The links to the body and the collider are set by hand, since no scene file fills them in
    // here.
    F& fruit = object.AddComponent<F>();
    fruit.rigidbody = &object.AddComponent<Engine::Rigidbody>();
    auto& ball = object.AddComponent<Engine::SphereCollider>();
    ball.radius = 0.05f;
    fruit.collider = &ball;
    return fruit;
}

// An inactive object holding the unit class of that kind: a template that runs no hook.
BaseResource& MakeTemplate(ResourceType type, Engine::Transform& under) {
    // The parent is inactive already, so the components added below stay inactive in the hierarchy
    // although this object is never switched off itself.
    Engine::GameObject& object = Engine::GameObject::Create(HcUtils::ResourceTypeName(type) + "Unit", &under);
    switch (type) {
        case ResourceType::Water: return object.AddComponent<HcUtils::Water>();
        case ResourceType::Apple: return MakeFruit<HcUtils::Apple>(object);
        case ResourceType::Lemon: return MakeFruit<HcUtils::Lemon>(object);
        case ResourceType::Cherry: return MakeFruit<HcUtils::Cherry>(object);
        case ResourceType::Coin: return object.AddComponent<HcUtils::Coin>();
        // Serves ResourceType::Default and any number outside the named kinds.
        default: return object.AddComponent<BaseResource>();
    }
}

}  // namespace

// Answers null before anything is locked or spent. The type argument is ignored, because
// TransferUnit fires the depot's own type field; the amount goes to the base class overload that
// the using declaration keeps visible.
std::shared_ptr<HcUtils::TransferPair> TestDepot::Transfer(HcUtils::IDepot& other, HcUtils::ResourceType /*type*/) {
    if (!IsTransferAvailable(other) || IsLocked(other)) return nullptr;
    return Transfer(other, GetTransferAmount(other));
}

void TestDepot::TransferUnit(HcUtils::IDepot& other) {
    // Counted and spent before the launch, because a unit that cannot fly lands inside
    // StartUnitTransferAnimation. Launching first would report the last unit's arrival ahead of
    // the source's Depleted event.
    ++_unitsFired;
    Spend(type);
    StartUnitTransferAnimation(type, other);
}

// The listeners keep a pointer to this journal, so it must be alive whenever a watched depot
// raises an event. The tag is copied into each listener.
void Journal::Watch(HcUtils::IDepot& depot, const std::string& tag, bool withValues) {
    depot.Filled.AddListener([this, tag](HcUtils::IDepot&) { lines.Record(tag + ".Filled"); });
    depot.Depleted.AddListener([this, tag](HcUtils::IDepot&) { lines.Record(tag + ".Depleted"); });
    depot.TransferFinished.AddListener([this, tag](HcUtils::IDepot&) { lines.Record(tag + ".TransferFinished"); });
    depot.LastUnitArived.AddListener([this, tag] { lines.Record(tag + ".LastUnitArived"); });
    if (withValues) depot.ValuesChanged.AddListener([this, tag] { lines.Record(tag + ".ValuesChanged"); });
}

HcUtils::ResourceManager& MakeResourceRegistry(int entries) {
    Engine::GameObject& templates = Engine::GameObject::Create("Templates");
    templates.SetActive(false);
    Engine::GameObject& registryObject = Engine::GameObject::Create("Resources");
    HcUtils::ResourceManager& created = registryObject.AddComponent<HcUtils::ResourceManager>();
    // Entry i describes kind i, so infos can be indexed by the enum's value. With entries 4 the
    // list stops at Lemon, and Cherry and Coin have no entry.
    for (int kind = 0; kind < entries; ++kind) {
        HcUtils::ResourceInfo info;
        info.type = static_cast<ResourceType>(kind);
        info.unitTemplate = &MakeTemplate(info.type, templates.transform());
        created.infos.push_back(std::move(info));
    }
    return created;
}

KitFixture::KitFixture(int registryEntries) : engine(Options(devices)) {
    devices.PlayPlatform(engine.runtime(), Engine::DevicePlatform::Android);
    // A count of 0 still makes a registry, with no entries; a negative one makes none and leaves
    // the handle empty.
    if (registryEntries >= 0) manager = &MakeResourceRegistry(registryEntries);
}

TestDepot& KitFixture::MakeDepot(const DepotSetup& setup) {
    Engine::GameObject& object = Engine::GameObject::Create(setup.name);
    object.transform().SetPosition(setup.position);
    TestDepot& depot = object.AddComponent<TestDepot>();
    // Written straight to the fields, so no event is raised and nothing is clamped: a test can
    // start from 10 of 10 or even -1 of -1.
    depot._amount = setup.amount;
    depot._capacity = setup.capacity;
    depot.unitsPerBurst = setup.unitsPerBurst;
    depot.burstDelay = setup.burstDelay;
    depot.type = setup.type;
    return depot;
}

// Needs a fixture made with 0 or more entries; a registry loaded from a scene does not fill this
// handle.
HcUtils::ResourceManager& KitFixture::registry() const { return *manager; }

float KitFixture::Now() const { return Engine::Time::time(); }

bool KitFixture::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Steps before it checks, so a condition that already holds still costs one frame. The
        // default 400 frames are 12.5 s.
        Step();
        if (condition()) return true;
    }
    return false;
}

std::vector<BaseResource*> KitFixture::ActiveUnits() const {
    return Engine::Runtime::Current().FindObjectsOfType<BaseResource>();
}

}  // namespace KitTests
