#include "engine/core/ObjectStore.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using testing::ElementsAreArray;
using TestSupport::EventRecorder;

// Writes its disable and destruction steps as "<object>.OnDisable" and "<object>.OnDestroy", and
// runs in them what the test gives it.
class Doomed final : public Engine::Component {
public:
    EventRecorder* events = nullptr;
    std::function<void(Doomed&)> inDisable;
    std::function<void(Doomed&)> inDestroy;

    void OnDisable() override { Step("OnDisable", inDisable); }
    void OnDestroy() override { Step("OnDestroy", inDestroy); }

private:
    void Step(const char* hook, const std::function<void(Doomed&)>& act) {
        TestSupport::RecordTo(events, name() + "." + hook);
        // A copy: what it does may destroy this component, and the function with it.
        if (const std::function<void(Doomed&)> run = act; run) run(*this);
    }
};

Doomed& AddDoomed(GameObject& object, EventRecorder& events) {
    Doomed& doomed = object.AddComponent<Doomed>();
    doomed.events = &events;
    return doomed;
}

std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* object : objects) names.push_back(object->name());
    return names;
}

// Root (with Child below it) is destroyed, at once or at the end of the frame; in its disable or
// its destruction step, Root's component makes an object under Root, or moves one under it or out
// of it. Whatever stands under Root when it goes goes with it, with its own disable and
// destruction steps, and whatever left it stays: no survivor names a freed object. Faults caught:
// an object made or moved under Root in its steps that keeps Root as its parent after Root was
// freed (the next AllGameObjects reads freed memory), a child moved out whose new parent still
// lists it after it was freed, and Root destroyed again in its own steps, read after it was freed.
TEST(ObjectStore, WhatStandsUnderAnObjectWhenItGoesGoesWithIt) {
    using Act = std::function<void(GameObject & root, GameObject & child, GameObject & outside, EventRecorder&)>;
    struct Row {
        const char* name;
        Act act;
        std::vector<std::string> stepsAfter;   // of objects that came under Root, after those of Root and Child
        std::vector<std::string> survivors;
    };
    const auto makeUnder = [](GameObject& parent, EventRecorder& events) {
        AddDoomed(GameObject::Create("New", &parent.transform()), events);
    };
    const Row rows[] = {
        {"a child made under it",
         [&](GameObject& root, GameObject&, GameObject&, EventRecorder& events) { makeUnder(root, events); },
         {"New.OnDisable", "New.OnDestroy"},
         {"Outside"}},
        {"a child made under its child",
         [&](GameObject&, GameObject& child, GameObject&, EventRecorder& events) { makeUnder(child, events); },
         {"New.OnDisable", "New.OnDestroy"},
         {"Outside"}},
        {"an object moved under it",
         [](GameObject& root, GameObject&, GameObject& outside, EventRecorder&) {
             outside.transform().SetParent(&root.transform());
         },
         {"Outside.OnDisable", "Outside.OnDestroy"},
         {}},
        {"its child moved out of it",
         [](GameObject&, GameObject& child, GameObject& outside, EventRecorder&) {
             child.transform().SetParent(&outside.transform());
         },
         {},
         {"Outside"}},
        {"a child made under its child that moved out",
         [&](GameObject&, GameObject& child, GameObject& outside, EventRecorder& events) {
             child.transform().SetParent(&outside.transform());
             makeUnder(child, events);
         },
         {"New.OnDisable", "New.OnDestroy"},
         {"Outside"}},
        {"it destroyed again at once",
         [](GameObject& root, GameObject&, GameObject&, EventRecorder&) {
             Engine::Runtime::Current().DestroyImmediate(&root);
         },
         {},
         {"Outside"}},
    };
    for (const Row& row : rows) {
        for (const bool inDisable : {true, false}) {
            for (const bool atOnce : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << row.name << (inDisable ? ", in its disable step" : ", in its destruction step")
                             << (atOnce ? ", destroyed at once" : ", destroyed at the frame's end"));
                EventRecorder events;
                TestSupport::EngineFixture engine;
                GameObject& root = GameObject::Create("Root");
                GameObject& child = GameObject::Create("Child", &root.transform());
                GameObject& outside = GameObject::Create("Outside");
                Doomed& doomed = AddDoomed(root, events);
                AddDoomed(child, events);
                AddDoomed(outside, events);
                bool acted = false;
                const auto act = [&](Doomed&) {
                    if (acted) return;
                    acted = true;
                    row.act(root, child, outside, events);
                };
                (inDisable ? doomed.inDisable : doomed.inDestroy) = act;
                const Handle<GameObject> outsideHandle(&outside);
                if (atOnce) {
                    engine.runtime().DestroyImmediate(&root);
                } else {
                    engine.runtime().Destroy(&root);
                    engine.StepFrame();
                }
                std::vector<std::string> steps = {"Root.OnDisable", "Child.OnDisable", "Root.OnDestroy",
                                                  "Child.OnDestroy"};
                steps.insert(steps.end(), row.stepsAfter.begin(), row.stepsAfter.end());
                EXPECT_THAT(events, ElementsAreArray(steps));
                EXPECT_THAT(NamesOf(engine.runtime().AllGameObjects()), ElementsAreArray(row.survivors));
                // What went is no child of what stays.
                if (const GameObject* stays = outsideHandle.Get()) {
                    EXPECT_EQ(stays->transform().childCount(), 0);
                }
                engine.StepFrame();
            }
        }
    }
}

// Every object goes when its runtime ends, or when its scene is unloaded, with its disable and
// destruction steps: also those that the steps of others made on the way, and what those made in
// turn. An object kept across scene loads stays when its scene is unloaded. Faults caught: objects
// made by a destruction step while everything goes that never get their own steps (freed with the
// store, or left in a scene that is gone).
TEST(ObjectStore, ObjectsMadeWhileEverythingGoesGoToo) {
    struct Row {
        const char* name;
        bool inDisable;
        bool makesAnother;   // the object made makes one more in its own destruction step
        bool kept;           // the object made is kept across scene loads
        bool unloadScene;    // false: the runtime ends
        std::vector<std::string> stepsAfter;
        std::vector<std::string> survivors;
    };
    const std::vector<std::string> madeSteps = {"Made.OnDisable", "Made.OnDestroy"};
    const Row rows[] = {
        {"made in a disable step as the runtime ends", true, false, false, false, madeSteps, {}},
        {"made in a destruction step as the runtime ends", false, false, false, false, madeSteps, {}},
        {"made by one made so",
         false,
         true,
         false,
         false,
         {"Made.OnDisable", "Made.OnDestroy", "Again.OnDisable", "Again.OnDestroy"},
         {}},
        {"made as its scene is unloaded", false, false, false, true, madeSteps, {}},
        {"made and kept as its scene is unloaded", false, false, true, true, {}, {"Made"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EventRecorder events;
        TestSupport::EngineFixture engine;
        Doomed& doomed = AddDoomed(GameObject::Create("Old"), events);
        const auto make = [&row, &events](Doomed&) {
            GameObject& made = GameObject::Create("Made");
            Doomed& madeDoomed = AddDoomed(made, events);
            if (row.kept) Engine::Runtime::Current().DontDestroyOnLoad(made);
            if (row.makesAnother) {
                madeDoomed.inDestroy = [&events](Doomed&) { AddDoomed(GameObject::Create("Again"), events); };
            }
        };
        (row.inDisable ? doomed.inDisable : doomed.inDestroy) = make;
        if (row.unloadScene) {
            engine.runtime().UnloadScene(engine.runtime().activeSceneHandle());
            EXPECT_THAT(NamesOf(engine.runtime().AllGameObjects()), ElementsAreArray(row.survivors));
        } else {
            engine.Shutdown();
        }
        std::vector<std::string> steps = {"Old.OnDisable", "Old.OnDestroy"};
        steps.insert(steps.end(), row.stepsAfter.begin(), row.stepsAfter.end());
        EXPECT_THAT(events, ElementsAreArray(steps));
        events.Clear();
        if (row.unloadScene) engine.Shutdown();
    }
}

}  // namespace
