#pragma once

// A headless engine with the framework's and the test types registered, and a way to create the
// test root the way a scene does: its fields set before its creation step runs.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/entities/World.h"
#include "support/EngineFixture.h"
#include "FrameworkTestTypes.h"

namespace FrameworkTest {

class GameRootFixture : public testing::Test {
protected:
    explicit GameRootFixture(bool orderingExtras = false) : engine(Options(orderingExtras)) { Reset(); }

    static TestSupport::EngineFixtureOptions Options(bool orderingExtras) {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = [orderingExtras](Engine::TypeRegistry& registry) {
            RegisterFrameworkTestTypes(registry, orderingExtras);
        };
        return options;
    }

    // Adds the root to an inactive object, lets `configure` set its fields, then activates the
    // object, which runs the creation step (and so the first world initialisation).
    TestRoot& MakeRoot(const std::function<void(TestRoot&)>& configure = {},
                       const std::function<void(Engine::GameObject&)>& prepareObject = {}) {
        Engine::GameObject& object = Engine::GameObject::Create("Root");
        object.SetActive(false);
        if (prepareObject) prepareObject(object);
        TestRoot& root = object.AddComponent<TestRoot>();
        if (configure) configure(root);
        object.SetActive(true);
        return root;
    }

    // The short class names of the root's controllers, in update order.
    static std::vector<std::string> UpdateOrder(const TestRoot& root) {
        std::vector<std::string> names;
        for (const Controller* controller : root.controllers()) names.push_back(controller->GetTypeInfo()->shortName);
        return names;
    }

    // The recorded events that start with one of the prefixes, in order.
    static std::vector<std::string> EventsOf(const std::vector<std::string>& prefixes) {
        std::vector<std::string> result;
        for (const std::string& event : Events()) {
            for (const std::string& prefix : prefixes) {
                if (event.rfind(prefix, 0) == 0) {
                    result.push_back(event);
                    break;
                }
            }
        }
        return result;
    }

    static Engine::EntityStore& store() { return Engine::World::Active().store(); }

    TestSupport::EngineFixture engine;
};

}  // namespace FrameworkTest
