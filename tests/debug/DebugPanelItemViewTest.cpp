/*
 * Checks how debug pages place themselves and how their controls stay in step with the values
 * behind them. Each test builds a fresh PageScene, binds toggles or input fields through the
 * page's Add methods, then drives the controls and watches which setter calls arrive. Values flow
 * both ways: a change in a control calls the setter at once, while enabling the page or calling an
 * Update method reads the getter back into the control. The last two tests cover ToggleBind and
 * TextOrRichText, which work without a page binding.
 */
#include "debug/DebugPanelItemView.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debug/BuildModesDebugView.h"
#include "debug/ToggleBind.h"
#include "engine/reflect/Registration.h"
#include "support/LogCapture.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using HalvernTools::DebugTools::DebugPanelItemView;

// The enumerators are declared out of numeric order, and registered in that same order, so a test
// can tell ascending values from declaration order.
enum class Letter { C = 7, A = 1, B = 4 };

// Overrides just the module and the tab, so its priority and its whole-tab answer come from the
// base classes.
class FrameworkPage final : public HalvernTools::DebugTools::ECSModuleDebugPanel {
public:
    [[nodiscard]] std::string module() const override { return "Money"; }
    [[nodiscard]] std::string tab() const override { return "ECS"; }
};

// Members are initialised in the order they are declared: the engine has to exist before the
// canvas, and the canvas before the page that hangs under it.
struct PageScene {
    TestSupport::EngineFixture engine{[] {
        TestSupport::EngineFixtureOptions options = DebugTests::Options();
        // This lambda replaces the registrar that Options() had set, so it must call the shared
        // registration itself before it adds Letter.
        options.registerTypes = [](Engine::TypeRegistry& registry) {
            DebugTests::RegisterTypes(registry);
            registry.Enum<Letter>("Letter", "DebugTests.Letter",
                                  {{"C", Letter::C}, {"A", Letter::A}, {"B", Letter::B}});
        };
        return options;
    }()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    DebugTests::TestPage& page =
        TestSupport::MakeRect("Page", canvas.rectTransform()).gameObject().AddComponent<DebugTests::TestPage>();

    Engine::Toggle& MakeToggle(const std::string& name) {
        return TestSupport::MakeImageRect(name, page.transform()).gameObject().AddComponent<Engine::Toggle>();
    }
    Engine::InputField& MakeInput(const std::string& name) {
        return TestSupport::MakeImageRect(name, page.transform()).gameObject().AddComponent<Engine::InputField>();
    }
};

TEST(DebugPanelItemView, PlacementDecidesWholeTabAndPriority) {
    PageScene scene;
    auto& buildModes = TestSupport::MakeRect("Modes", scene.canvas.rectTransform())
                           .gameObject()
                           .AddComponent<HalvernTools::DebugTools::BuildModesDebugView>();
    auto& framework =
        TestSupport::MakeRect("Framework", scene.canvas.rectTransform()).gameObject().AddComponent<FrameworkPage>();
    struct Case {
        const char* name;
        // A pointer to the common base lets one loop ask three different page classes through
        // their virtual methods.
        const DebugPanelItemView* page;
        std::string module;
        bool wholeTab;
        float priority;
    };
    // An empty module name is what makes a page claim its whole tab.
    scene.page.moduleName = "";
    const Case cases[] = {
        {"game page without module", &scene.page, "", true, 0.0f},
        {"toolkit page", &buildModes, "BUILD_MODES", false, -1.0f},
        {"framework page", &framework, "Money", false, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.page->whereToShow().second, c.module);
        EXPECT_EQ(c.page->wholeTab(), c.wholeTab);
        EXPECT_FLOAT_EQ(c.page->sortPriority(), c.priority);
    }
    EXPECT_EQ(buildModes.whereToShow().first, "common");
    // The same page answered true above, so the answer must come from the current module name and
    // not from one remembered earlier.
    scene.page.moduleName = "Cheats";
    EXPECT_FALSE(scene.page.wholeTab());
}

TEST(DebugPanelItemView, BindingsSetOnEveryChangeAndRefreshOnEnabling) {
    PageScene scene;
    bool flag = false;
    std::string text = "first";
    // Records each setter call, so a refresh that wrongly wrote back would show up as a third
    // entry.
    std::vector<std::string> setTexts;
    Engine::Toggle& toggle = scene.MakeToggle("Flag");
    Engine::InputField& input = scene.MakeInput("Text");
    scene.page.AddToggle(
        toggle, [&] { return flag; }, [&](bool value) { flag = value; });
    scene.page.AddInput(
        input, [&] { return text; },
        [&](const std::string& value) {
            text = value;
            setTexts.push_back(value);
        });

    toggle.SetIsOn(true);
    EXPECT_TRUE(flag);
    input.SetText("ab");
    input.SetText("abc");
    EXPECT_EQ(setTexts, (std::vector<std::string>{"ab", "abc"}));

    // Both values now change without the controls being told, which leaves the toggle on and the
    // field at "abc" until the next refresh.
    flag = false;
    text = "changed elsewhere";
    // Switching the object off and on again enables the page anew, and that is the moment the
    // getters are read.
    scene.page.gameObject().SetActive(false);
    scene.page.gameObject().SetActive(true);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(input.text(), "changed elsewhere");
    EXPECT_EQ(setTexts.size(), 2u) << "a refresh is no change of the value";
}

TEST(DebugPanelItemView, EnumTogglesFollowTheValue) {
    PageScene scene;
    Letter value = Letter::A;
    std::vector<Letter> sets;
    std::vector<Engine::Handle<Engine::Toggle>> toggles;
    // One toggle for each enumerator; the binding gives the first toggle the smallest value.
    for (int i = 0; i < 3; ++i) toggles.emplace_back(&scene.MakeToggle("T" + std::to_string(i)));
    scene.page.AddEnumToggles<Letter>([&] { return value; },
                                      [&](Letter v) {
                                          value = v;
                                          sets.push_back(v);
                                      },
                                      toggles);
    // Brings the marks in line with the starting value, so the toggle for A is on before anything
    // is clicked.
    scene.page.UpdateTogglesView();
    const auto marks = [&] { return std::vector<bool>{toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()}; };
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));

    // Values in ascending order: A (1), B (4), C (7).
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(sets, (std::vector<Letter>{Letter::C}));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    // Switching off the toggle of the current value would leave no mark at all. The binding turns
    // it on again and does not call the setter, so sets still holds one entry.
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(value, Letter::C);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(sets.size(), 1u);

    // Two toggles for three values cannot be matched up, so the binding throws instead of leaving
    // one value out of reach.
    toggles.pop_back();
    EXPECT_THROW(scene.page.AddEnumToggles<Letter>([&] { return value; }, [&](Letter v) { value = v; }, toggles),
                 Engine::EngineError);
}

// Binds a number input to a value that starts at initial, types text and checks what was set.
template <class T>
void ExpectTyped(const char* text, bool sets, T typedValue, T initial, const char* initialText) {
    SCOPED_TRACE(text);
    // The capture starts before the scene is built, so an error logged during the setup would also
    // fail the rows that expect a clean parse.
    TestSupport::LogCapture log;
    PageScene scene;
    T stored = initial;
    Engine::InputField& input = scene.MakeInput("Number");
    scene.page.AddNumberInput(input, std::function<T()>([&] { return stored; }),
                              std::function<void(T)>([&](T v) { stored = v; }));
    scene.page.UpdateInputsView();
    EXPECT_EQ(input.text(), initialText);
    input.SetText(text);
    // A refused text leaves the old value in place: "12a" typed over 42 keeps 42 and becomes
    // neither 12 nor 0. In such rows typedValue is not used.
    EXPECT_EQ(stored, sets ? typedValue : initial);
    EXPECT_EQ(log.Errors().empty(), sets) << "a text that does not parse is logged";
}

TEST(DebugPanelItemView, WholeNumberInputsSetOnlyParsedValues) {
    struct Case {
        const char* text;
        bool sets;
        int value;
    };
    // Blanks around the number and a single plus sign are accepted. A trailing letter, a lone
    // sign, a fraction and a double sign are refused, and so is 99999999999, which is above the
    // largest 32-bit int, 2147483647.
    const Case cases[] = {
        {"-5", true, -5}, {"12", true, 12}, {" 7 ", true, 7},  {"+3", true, 3},           {"12a", false, 0},
        {"-", false, 0},  {"", false, 0},   {"1.5", false, 0}, {"99999999999", false, 0}, {"+-1", false, 0},
    };
    // The start value 42 equals none of the values in the table, so a setter call that never came
    // cannot pass unnoticed.
    for (const Case& c : cases) ExpectTyped<int>(c.text, c.sets, c.value, 42, "42");
}

TEST(DebugPanelItemView, FloatInputsSetOnlyParsedValues) {
    struct Case {
        const char* text;
        bool sets;
        float value;
    };
    // The accepted numbers are exact in binary, which allows a plain equality check. The words nan
    // and inf are refused although the standard C++ conversions read them as floats.
    const Case cases[] = {
        {"1.5", true, 1.5f},   {"-0.25", true, -0.25f}, {"1e3", true, 1000.0f}, {"abc", false, 0.0f},
        {"1.5x", false, 0.0f}, {"nan", false, 0.0f},    {"inf", false, 0.0f},   {"", false, 0.0f},
    };
    for (const Case& c : cases) ExpectTyped<float>(c.text, c.sets, c.value, 0.5f, "0.5");
}

TEST(ToggleBind, PassesTheStateAtOnceAndOnEveryChange) {
    PageScene scene;
    Engine::Toggle& toggle = scene.MakeToggle("Bound");
    // Turned on before the bind exists, so the first recorded true can only come from the bind's
    // constructor.
    toggle.SetIsOn(true);
    std::vector<bool> seen;
    const HalvernTools::DebugTools::ToggleBind bind(toggle, [&](bool isOn) { seen.push_back(isOn); });
    toggle.SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(bind.isOn());
}

TEST(TextOrRichText, WritesToThePlainLabelWhenThereIsOne) {
    PageScene scene;
    Engine::Label& plain =
        TestSupport::MakeRect("Plain", scene.canvas.rectTransform()).gameObject().AddComponent<Engine::Label>();
    Engine::Label& rich =
        TestSupport::MakeRect("Rich", scene.canvas.rectTransform()).gameObject().AddComponent<Engine::Label>();
    HalvernTools::DebugTools::TextOrRichText both{&plain, &rich};
    both.SetText("fps");
    EXPECT_EQ(plain.text, "fps");
    // With both labels present just one is written, so the text never appears twice.
    EXPECT_EQ(rich.text, "");
    // Without a plain label both writing and reading fall back to the rich one.
    HalvernTools::DebugTools::TextOrRichText richOnly{nullptr, &rich};
    richOnly.SetText("60");
    EXPECT_EQ(richOnly.text(), "60");
}

}  // namespace
