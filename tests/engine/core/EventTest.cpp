#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Connection;
using Engine::Event;

static_assert(!std::is_copy_constructible_v<Connection> && !std::is_copy_assignable_v<Connection>);
static_assert(std::is_nothrow_move_constructible_v<Connection> && std::is_nothrow_move_assignable_v<Connection>);

// Three handlers "a", "b", "c" are added in order; `during` runs inside b on the first raise only.
// The event is raised twice; the journal lists every call, the second raise after a "|".
struct ListenerScene {
    std::unique_ptr<Event<int>> event = std::make_unique<Event<int>>();
    std::vector<std::string> journal;
    int ids[3] = {0, 0, 0};
};

TEST(Event, HandlersThatLeaveOrJoinWhileRaisedNeitherSkipNorCrash) {
    struct Case {
        const char* name;
        std::function<void(ListenerScene&)> during;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"b removes itself",
         [](ListenerScene& s) { s.event->RemoveListener(s.ids[1]); },
         {"a", "b", "c", "|", "a", "c"}},
        {"b removes the handler before it",
         [](ListenerScene& s) { s.event->RemoveListener(s.ids[0]); },
         {"a", "b", "c", "|", "b", "c"}},
        // Removed while raised, c still runs this time: the raise walks the list as it stood.
        {"b removes the handler after it",
         [](ListenerScene& s) { s.event->RemoveListener(s.ids[2]); },
         {"a", "b", "c", "|", "a", "b"}},
        {"b removes every handler", [](ListenerScene& s) { s.event->RemoveAllListeners(); }, {"a", "b", "c", "|"}},
        {"b adds a handler",
         [](ListenerScene& s) { s.event->AddListener([&s](int) { s.journal.push_back("d"); }); },
         {"a", "b", "c", "|", "a", "b", "c", "d"}},
        {"b raises the event again",
         [](ListenerScene& s) { s.event->Invoke(2); },
         {"a", "b", "a", "b", "c", "c", "|", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListenerScene scene;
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
TEST(Event, HandlerMayDestroyTheEventWhileItIsRaised) {
    ListenerScene scene;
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

// A listener's exception reaches the raiser; the listeners after it miss that raise only.
TEST(Event, ListenerExceptionGoesToTheRaiser) {
    Event<> event;
    std::vector<std::string> journal;
    event.AddListener([&journal] { journal.push_back("a"); });
    bool fail = true;
    event.AddListener([&fail] {
        if (fail) throw std::runtime_error("listener failed");
    });
    event.AddListener([&journal] { journal.push_back("c"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    fail = false;
    event.Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "c"}));
    EXPECT_EQ(event.AddListener(nullptr), 0);
    EXPECT_EQ(event.listenerCount(), 3);
}

// Writes "<name><value>" for the member that takes the event's argument, "<name>" for the one that
// takes none.
class Listener final : public Engine::Component {
public:
    void OnValue(int value) { journal->push_back(name + std::to_string(value)); }
    void OnRaised() { journal->push_back(name); }
    std::vector<std::string>* journal = nullptr;
    std::string name;
};

// Listener objects "a" and "b" are connected, then a plain listener "p" is added; the event is raised
// with 1, `between` runs, and it is raised with 2. Connections and event die at the end of the row in
// the order the row left them, which sanitizer builds check for use after free.
struct Connected {
    TestSupport::EngineFixture engine;
    std::unique_ptr<Event<int>> event = std::make_unique<Event<int>>();
    std::vector<std::string> journal;
    Engine::Handle<Listener> a;
    Engine::Handle<Listener> b;
    Connection toA;
    Connection toB;

    Connected() {
        a = MakeListener("a");
        b = MakeListener("b");
        toA = event->Connect(a, &Listener::OnValue);
        toB = event->Connect(b, &Listener::OnRaised);
        event->AddListener([this](int value) { journal.push_back("p" + std::to_string(value)); });
    }
    Engine::Handle<Listener> MakeListener(const char* name) {
        Listener& listener = Engine::GameObject::Create(name).AddComponent<Listener>();
        listener.journal = &journal;
        listener.name = name;
        return &listener;
    }
    void Raise(int value) {
        if (event) event->Invoke(value);
    }
};

TEST(Event, ConnectionsUnsubscribeWhenTheyOrTheirTargetsGo) {
    struct Case {
        const char* name;
        std::function<void(Connected&)> between;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing changes: order added, arguments passed or dropped",
         [](Connected&) {},
         {"a1", "b", "p1", "|", "a2", "b", "p2"}},
        {"a's connection reset", [](Connected& s) { s.toA.Reset(); }, {"a1", "b", "p1", "|", "b", "p2"}},
        {"a's connection reset twice",
         [](Connected& s) {
             s.toA.Reset();
             s.toA.Reset();
         },
         {"a1", "b", "p1", "|", "b", "p2"}},
        {"a's connection destroyed",
         [](Connected& s) { Connection gone = std::move(s.toA); },
         {"a1", "b", "p1", "|", "b", "p2"}},
        {"a's connection moved out: the moved-from one owns nothing",
         [](Connected& s) {
             Connection kept = std::move(s.toA);
             s.toA.Reset();
             s.toB = std::move(kept);   // Drops b's listener; a's now lives in toB.
         },
         {"a1", "b", "p1", "|", "a2", "p2"}},
        {"a connection moved onto itself stays connected",
         [](Connected& s) {
             Connection& same = s.toA;
             s.toA = std::move(same);
         },
         {"a1", "b", "p1", "|", "a2", "b", "p2"}},
        {"a reconnected: the old listener goes",
         [](Connected& s) { s.toA = s.event->Connect(s.a, &Listener::OnRaised); },
         {"a1", "b", "p1", "|", "b", "p2", "a"}},
        {"a's object destroyed: its member is not called",
         [](Connected& s) { s.engine.runtime().DestroyImmediate(&s.a->gameObject()); },
         {"a1", "b", "p1", "|", "b", "p2"}},
        {"a callable taking the target and the argument",
         [](Connected& s) {
             s.toA = s.event->Connect(s.a.Get(), [](Listener& listener, int value) { listener.OnValue(value * 10); });
         },
         {"a1", "b", "p1", "|", "b", "p2", "a20"}},
        {"the event dies first: the connections outlive it",
         [](Connected& s) { s.event.reset(); },
         {"a1", "b", "p1", "|"}},
        {"the connections die first: the event outlives them",
         [](Connected& s) {
             s.toA = Connection();
             s.toB = Connection();
         },
         {"a1", "b", "p1", "|", "p2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connected scene;
        scene.Raise(1);
        scene.journal.push_back("|");
        c.between(scene);
        scene.Raise(2);
        EXPECT_EQ(scene.journal, c.expected);
    }
}

// A connected listener that resets connections while the event is raised: the raise in progress still
// reaches the listeners it started with; the next one does not.
TEST(Event, ConnectionResetWhileRaisedAppliesFromTheNextRaise) {
    Connected scene;
    bool first = true;
    const Connection resetter = scene.event->Connect(scene.b, [&](Listener&) {
        if (!std::exchange(first, false)) return;
        scene.toA.Reset();
        scene.toB.Reset();
    });
    scene.Raise(1);
    scene.journal.push_back("|");
    scene.Raise(2);
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"a1", "b", "p1", "|", "p2"}));
}

}  // namespace
