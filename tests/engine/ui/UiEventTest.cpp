#include "engine/ui/UiEvent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::UiEvent;

// Three handlers "a", "b", "c" are added in order; `during` runs inside b on the first raise only.
// The event is raised twice; the journal lists every call, the second raise after a "|".
struct Scene {
    std::unique_ptr<UiEvent<int>> event = std::make_unique<UiEvent<int>>();
    std::vector<std::string> journal;
    int ids[3] = {0, 0, 0};
};

TEST(UiEvent, HandlersThatLeaveOrJoinWhileRaisedNeitherSkipNorCrash) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> during;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"b removes itself", [](Scene& s) { s.event->RemoveListener(s.ids[1]); }, {"a", "b", "c", "|", "a", "c"}},
        {"b removes the handler before it", [](Scene& s) { s.event->RemoveListener(s.ids[0]); },
         {"a", "b", "c", "|", "b", "c"}},
        // Removed while raised, c still runs this time: the raise walks the list as it stood.
        {"b removes the handler after it", [](Scene& s) { s.event->RemoveListener(s.ids[2]); },
         {"a", "b", "c", "|", "a", "b"}},
        {"b removes every handler", [](Scene& s) { s.event->RemoveAllListeners(); }, {"a", "b", "c", "|"}},
        {"b adds a handler", [](Scene& s) { s.event->AddListener([&s](int) { s.journal.push_back("d"); }); },
         {"a", "b", "c", "|", "a", "b", "c", "d"}},
        {"b raises the event again", [](Scene& s) { s.event->Invoke(2); },
         {"a", "b", "a", "b", "c", "c", "|", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        bool first = true;
        scene.ids[0] = scene.event->AddListener([&scene](int) { scene.journal.push_back("a"); });
        scene.ids[1] = scene.event->AddListener([&](int) {
            scene.journal.push_back("b");
            if (!first) return;
            first = false;
            c.during(scene);
        });
        scene.ids[2] = scene.event->AddListener([&scene](int) { scene.journal.push_back("c"); });
        scene.event->Invoke(1);
        scene.journal.push_back("|");
        scene.event->Invoke(1);
        EXPECT_EQ(scene.journal, c.expected);
    }
}

// A handler may destroy the object that owns the event (a depot destroyed at once by a handler of
// its own event): the raise finishes on its copy of the list and touches the event no more.
TEST(UiEvent, HandlerMayDestroyTheEventWhileItIsRaised) {
    Scene scene;
    scene.event->AddListener([&scene](int) { scene.journal.push_back("a"); });
    scene.event->AddListener([&scene](int) {
        scene.journal.push_back("b");
        scene.event.reset();
    });
    scene.event->AddListener([&scene](int value) { scene.journal.push_back("c" + std::to_string(value)); });
    scene.event->Invoke(7);
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"a", "b", "c7"}));
    EXPECT_EQ(scene.event, nullptr);
}

}  // namespace
