/*
 * Invokes buttons whose ClickCall holds a target and a method name as text, and checks that the
 * right method runs or that a clear error comes out. Options registers the window types, because
 * the method is looked up among the registered ones, and MakeButton puts the button and its call
 * on one object. Invoke runs the call at once, so a failure reaches the test as an exception.
 */
#include "ui/ClickCall.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "foundation/Errors.h"
#include "tests/ui/WindowsTestSupport.h"

namespace {

using Engine::GameObject;
using HalvernTools::ClickCall;
using ::testing::HasSubstr;

// The two components MakeButton put on one object; the pointers do not own them.
struct Bound {
    Engine::Button* button;
    ClickCall* call;
};

// A window with an operation that takes an argument, which a click cannot give, a private one, two
// of one name, and a subclass that sees the public ones only.
class CountingWindow : public WindowTests::PlainWindow {
public:
    void Add(int amount) { count += amount; }
    void Reset() { count = 0; }
    void Bump() { ++count; }
    void BumpBy(int amount) { count += amount; }
    int count = 0;
};
class TallyWindow final : public CountingWindow {};

TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        WindowTests::RegisterTestTypes(registry);
        // The registered name and visibility decide what a click finds, not the C++ ones: BumpBy
        // goes in as a second Bump, which makes that name ambiguous, and Reset counts as private
        // although it is public in C++.
        registry.Class<CountingWindow, WindowTests::PlainWindow>("CountingWindow", "ClickCallTests.CountingWindow")
            .Method("Add", &CountingWindow::Add, {"amount"})
            .Method("Reset", &CountingWindow::Reset, {}, {Engine::Visibility::Private})
            .Method("Bump", &CountingWindow::Bump)
            .Method("Bump", &CountingWindow::BumpBy, {"amount"});
        registry.Class<TallyWindow, CountingWindow>("TallyWindow", "ClickCallTests.TallyWindow");
    };
    return options;
}

Bound MakeButton(Engine::Component* target, const std::string& method) {
    GameObject& object = GameObject::Create("Button");
    // Inactive until target and method are set, so that whatever runs on activation finds both in
    // place.
    object.SetActive(false);
    auto& button = object.AddComponent<Engine::Button>();
    auto& call = object.AddComponent<ClickCall>();
    call.target = target;
    call.method = method;
    object.SetActive(true);
    return {&button, &call};
}

TEST(ClickCall, AClickCallsTheNamedMethodWithVirtualDispatch) {
    TestSupport::EngineFixture engine(WindowTests::Options());
    WindowTests::LoggingWindow::log = nullptr;
    auto& window = GameObject::Create("Window").AddComponent<WindowTests::PlainWindow>();
    auto [button, call] = MakeButton(&window, "OnClosePressed");
    button->onClick.Invoke();
    // A new window counts as shown, so this can turn false only through the call.
    EXPECT_FALSE(window.shown());
}

// A click finds its method as every call by name does: the class's own private one, never a base's.
TEST(ClickCall, APrivateMethodIsCalledOnItsOwnClassOnly) {
    TestSupport::EngineFixture engine(Options());
    auto& counting = GameObject::Create("Counting").AddComponent<CountingWindow>();
    // A count other than zero, so that Reset has something to change.
    counting.count = 3;
    MakeButton(&counting, "Reset").button->onClick.Invoke();
    EXPECT_EQ(counting.count, 0);
}

TEST(ClickCall, AnUnknownOrUncallableMethodOrAMissingTargetFailsClearly) {
    TestSupport::EngineFixture engine(Options());
    auto& window = GameObject::Create("Window").AddComponent<WindowTests::PlainWindow>();
    auto& counting = GameObject::Create("Counting").AddComponent<CountingWindow>();
    auto& tally = GameObject::Create("Tally").AddComponent<TallyWindow>();
    struct Case {
        const char* name;
        Engine::Component* target;
        const char* method;
        const char* message;
    };
    // The lookup goes by the target's own class, also in its messages: Bump is declared on
    // CountingWindow, yet for the tally target the error names TallyWindow.Bump. Reset exists too,
    // but as a private method of the base it is as unknown to the tally target as a name nobody
    // registered.
    const Case cases[] = {
        {"unknown name", &window, "OnFlyPressed", "not a callable method"},
        {"method of another class", &window, "OnNoPressed", "not a callable method"},
        {"method that takes arguments", &counting, "Add", "not a callable method"},
        {"a base's private method", &tally, "Reset", "not a callable method"},
        {"two methods of one name", &counting, "Bump", "Ambiguous match found for CountingWindow.Bump"},
        {"two methods of one name on a subclass", &tally, "Bump", "Ambiguous match found for TallyWindow.Bump"},
        {"no target", nullptr, "OnClosePressed", "is gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [button, call] = MakeButton(c.target, c.method);
        try {
            button->onClick.Invoke();
            // FAIL records the failure and returns from the test, so the cases after it are not
            // run.
            FAIL() << "no error";
        } catch (const HalvernTools::ToolkitError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
        EXPECT_TRUE(window.shown());
    }
    // Neither Add nor either Bump may have run before its error was raised.
    EXPECT_EQ(counting.count, 0);
    EXPECT_EQ(tally.count, 0);
}

}  // namespace
