#include "engine/core/Guarded.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class Quiet final : public Engine::Component {};

// Each row runs one call under the guard: what it throws stops there, and the log line says what was
// thrown and where.
TEST(Guarded, LogsWhatACallThrewWithWhereItRanAndGoesOn) {
    TestSupport::EngineFixture engine;
    const Quiet& component = Engine::GameObject::Create("Gardener").AddComponent<Quiet>();
    enum class Throws { Nothing, StdException, Other };
    struct Call {
        const char* name;
        const Engine::Component* component;
        Throws throws;
        std::vector<std::string> lines;
    };
    const std::vector<Call> rows = {
        {"a hook of a live component", &component, Throws::StdException, {"broken (in Gardener.Update)"}},
        {"a frame step", nullptr, Throws::StdException, {"broken (in Update)"}},
        {"something not a std::exception", &component, Throws::Other, {"unknown exception (in Update)"}},
        {"a call that returns", &component, Throws::Nothing, {}},
    };
    for (const Call& row : rows) {
        SCOPED_TRACE(row.name);
        TestSupport::LogCapture log;
        int calls = 0;
        EXPECT_NO_THROW(Engine::Guarded(row.component, "Update", [&] {
            ++calls;
            if (row.throws == Throws::StdException) throw std::runtime_error("broken");
            if (row.throws == Throws::Other) throw 7;
        }));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(log.Messages(Engine::LogType::Exception), row.lines);
    }
}

// A hook that destroys its own object at once and then throws: the log line says where without
// the name, which went with the component. Fault caught: the line was made by asking the freed
// component whether it was alive (a read of freed memory under the sanitizers).
TEST(Guarded, AHookThatDestroyedItsComponentAndThrewIsLoggedWithoutReadingIt) {
    TestSupport::EngineFixture engine;
    TestSupport::LogCapture log;
    Engine::GameObject& gardener = Engine::GameObject::Create("Gardener");
    const Quiet& component = gardener.AddComponent<Quiet>();
    EXPECT_NO_THROW(Engine::Guarded(&component, "Update", [&] {
        engine.runtime().DestroyImmediate(&gardener);
        throw std::runtime_error("broken");
    }));
    EXPECT_EQ(log.Messages(Engine::LogType::Exception), std::vector<std::string>{"broken (in Update)"});
}

}  // namespace
