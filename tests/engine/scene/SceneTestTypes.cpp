/*
 * Supplies the scene tests with components that note their hook calls in one recorder, and with
 * helpers that look into the running engine. FixtureOptions hands Register to the fixture, which
 * is how the type and field names used in scene text become known. The lookups and some hooks go
 * through Runtime::Current(), so they need a running engine.
 */
#include "SceneTestTypes.h"

#include "engine/reflect/Registration.h"
#include "engine/runtime/Runtime.h"

namespace SceneTest {

TestSupport::EventRecorder& Events() {
    // Built on the first call and then shared by all tests of the process, so old entries stay
    // until someone clears them.
    static TestSupport::EventRecorder events;
    return events;
}

void Door::Awake() { Events().Record(name() + ".Door.Awake"); }
void Door::OnEnable() { Events().Record(name() + ".Door.OnEnable"); }
void Door::Start() { Events().Record(name() + ".Door.Start"); }
void Door::OnDestroy() { Events().Record(name() + ".Door.OnDestroy"); }

void Peeker::Awake() {
    Events().Record(name() + ".Peeker.Awake");
    // With an empty handle the start values stay, which a test can tell apart from values that
    // were read.
    if (door) {
        seenDelay = door->delay;
        seenLabel = door->label;
    }
}

void Finder::Awake() { NoteDoors("Awake"); }
void Finder::OnEnable() { NoteDoors("OnEnable"); }

void Finder::NoteDoors(const std::string& hook) {
    std::string seen = name() + ".Finder." + hook + " finds";
    // A result looks like "Early.Finder.Awake finds Late LateChild"; with no door found the text
    // ends at "finds".
    for (const Door* door : Engine::Runtime::Current().FindObjectsOfType<Door>()) seen += " " + door->name();
    Events().Record(seen);
}

void Vanisher::Awake() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (atOnce) {
        // The component may be gone when this returns, so nothing after it may touch a member.
        runtime.DestroyImmediate(&gameObject());
    } else {
        runtime.Destroy(&gameObject());
    }
}

void Register(Engine::TypeRegistry& registry) {
    // These strings are what scene files write, so changing one breaks the JSON in the tests.
    registry.Class<Door, Engine::Component>("Door", "Tests.Scene.Door")
        .Field("delay", &Door::delay)
        .Field("count", &Door::count)
        .Field("label", &Door::label)
        .Field("target", &Door::target)
        .Field("partner", &Door::partner)
        .Field("anchor", &Door::anchor);
    registry.Class<Peeker, Engine::Component>("Peeker", "Tests.Scene.Peeker").Field("door", &Peeker::door);
    registry.Class<Finder, Engine::Component>("Finder", "Tests.Scene.Finder");
    registry.Class<Vanisher, Engine::Component>("Vanisher", "Tests.Scene.Vanisher").Field("atOnce", &Vanisher::atOnce);
    registry.Class<WideTransform, Engine::Transform>("WideTransform", "Tests.Scene.WideTransform")
        .Field("width", &WideTransform::width);
    // Registered although it cannot be created, so that a scene using it is told it is abstract
    // and not that it is unknown.
    registry.Class<AbstractPart, Engine::Component>("AbstractPart", "Tests.Scene.AbstractPart");
    registry.Class<GardenSettings, Engine::ScriptableObject>("GardenSettings", "Tests.Scene.GardenSettings")
        .Field("speed", &GardenSettings::speed)
        .Field("title", &GardenSettings::title)
        .Field("ratio", &GardenSettings::ratio)
        .Field("prefab", &GardenSettings::prefab);
    // Names GardenSettings as its base and lists only the field it adds.
    registry.Class<FancySettings, GardenSettings>("FancySettings", "Tests.Scene.FancySettings")
        .Field("extra", &FancySettings::extra);
}

Engine::GameObject* Named(const std::string& name) {
    for (Engine::GameObject* object : Engine::Runtime::Current().AllGameObjects()) {
        if (object->name() == name) return object;
    }
    return nullptr;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (Engine::GameObject* object : Engine::Runtime::Current().AllGameObjects()) names.push_back(object->name());
    return names;
}

TestSupport::EngineFixtureOptions FixtureOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = Register;
    return options;
}

}  // namespace SceneTest
