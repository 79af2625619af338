// The widgets driven headless through ImGui's own input queue: a context with a built font atlas
// and no renderer, frames of NewFrame and Render, the mouse and the keys fed as a backend would.

#include "foundation/GUIUtils.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/reflect/Registration.h"
#include "engine/runtime/ScriptedDevices.h"
#include "foundation/Errors.h"
#include "support/EngineFixture.h"

namespace {

namespace GUIUtils = HalvernTools::GUIUtils;

// The values run from 0 to 3 without a gap, so a number such as 9 has no name in the registration
// made by GuiFrames::Options.
enum class Season { Spring = 0, Summer = 1, Autumn = 2, Winter = 3 };

// These index io.KeysDown, and the constructor enters them in io.KeyMap so that ImGui finds its A
// and Backspace there. They must differ from each other and stay within the array.
constexpr int aKey = 2;   // our own key indices, as a backend keeps them
constexpr int backspaceKey = 3;

// One ImGui context for a test, with its frames, and the runtime the widgets' URL opener needs.
class GuiFrames {
public:
    // Options() hands the engine a callback that uses devices, so this initialiser relies on
    // devices being constructed before engine.
    GuiFrames() : engine(Options()) {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // With no ini file name ImGui neither loads nor saves window settings, so no layout
        // carries over from one test or run to the next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800.0f, 600.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.KeyMap[ImGuiKey_A] = aKey;
        io.KeyMap[ImGuiKey_Backspace] = backspaceKey;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asking for the texture data builds the font atlas, which NewFrame requires. The pixels
        // themselves go unused because nothing is rendered.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~GuiFrames() { ImGui::DestroyContext(context); }
    GuiFrames(const GuiFrames&) = delete;
    GuiFrames& operator=(const GuiFrames&) = delete;

    // One frame with the body drawn in a full-screen window; `last` is the body's last item.
    void Frame(const std::function<void()>& body) {
        ImGui::NewFrame();
        // Position and size are set again in each frame, so a widget keeps its place and
        // coordinates taken from one frame still hit it in the next.
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("Tools", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        body();
        // The item rectangle belongs to the item submitted last, so it has to be read after the
        // body and before End closes the window.
        last = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
        ImGui::End();
        ImGui::Render();
        ImGuiIO& io = ImGui::GetIO();
        // Keys and Ctrl count for a single frame. Releasing them here makes the next use of the
        // same key a new press; the mouse button is left alone because Click holds it across
        // frames.
        std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
        io.KeyCtrl = false;
    }
    // A press and release of the left button at (x, y), over three frames (move, press, release).
    void Click(float x, float y, const std::function<void()>& body) {
        // ImGui reads the button state once per NewFrame, so a press and a release set between two
        // frames would go unseen. The body therefore runs three times, and a widget that acts on
        // release reports it in the third.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(x, y);
        Frame(body);
        io.MouseDown[0] = true;
        Frame(body);
        io.MouseDown[0] = false;
        Frame(body);
    }
    // Aims at the middle of the rectangle stored by the previous Frame, so at least one frame must
    // have been drawn. A rectangle from x 8 to 128 is clicked at 68.
    void ClickLast(const std::function<void()>& body) {
        Click((last.min.x + last.max.x) * 0.5f, (last.min.y + last.max.y) * 0.5f, body);
    }
    // Ctrl+A in one frame.
    void SelectAll(const std::function<void()>& body) {
        // The field must already have the focus, usually from ClickLast, or the shortcut has no
        // text to select.
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = true;
        io.KeysDown[aKey] = true;
        Frame(body);
    }
    // Text goes through ImGui's character queue and replaces the selection of the focused field.
    // Empty text cannot be queued, so Backspace deletes the selection instead.
    void Type(const std::string& text, const std::function<void()>& body) {
        if (text.empty()) {
            ImGui::GetIO().KeysDown[backspaceKey] = true;
        } else {
            ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
        }
        Frame(body);
    }

    // Must stay declared above engine: members are built in this order and destroyed in reverse,
    // so the devices exist when the engine is configured and outlive it.
    Engine::ScriptedDevices devices;
    TestSupport::EngineFixture engine;
    struct Rect {
        ImVec2 min;
        ImVec2 max;
    } last;

private:
    // Called while the members are still being initialised, so it may touch devices but neither
    // engine nor context.
    TestSupport::EngineFixtureOptions Options() {
        TestSupport::EngineFixtureOptions options;
        options.registerTypes = [](Engine::TypeRegistry& registry) {
            registry.Enum<Season>("Season", "Tests.Season",
                                  {{"Spring", Season::Spring},
                                   {"Summer", Season::Summer},
                                   {"Autumn", Season::Autumn},
                                   {"Winter", Season::Winter}});
        };
        options.configureRuntime = [this](Engine::RuntimeOptions& runtimeOptions) {
            devices.InstallInto(runtimeOptions);
        };
        return options;
    }

    ImGuiContext* context = nullptr;
};

// Each case gets its own GuiFrames, so focus, selection and half-typed text from one case cannot
// reach the next.
TEST(GUIUtils, IntFieldTakesOnlyAWholeNumber) {
    struct Case {
        const char* typed;   // replaces the field's text in one frame; empty: deleted
        bool returned;
        int value;
    };
    const Case cases[] = {
        {"12a", false, 7},   // not a number: nothing changes
        {"12", true, 12},         {" -5 ", true, -5}, {"+40", true, 40}, {"2147483647", true, 2147483647},
        {"2147483648", false, 7},   // beyond the int range
        {"1.5", false, 7},        {"--3", false, 7},  {"", false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << '"');
        GuiFrames gui;
        int value = 7;
        bool changed = false;
        std::vector<bool> returned;
        const auto field = [&] { returned.push_back(GUIUtils::IntField("Count", value, changed, 120.0f)); };
        gui.Frame(field);
        EXPECT_EQ(gui.last.max.x - gui.last.min.x, 120.0f) << "the width is the field's";
        gui.ClickLast(field);
        gui.SelectAll(field);
        // Drops the results of the drawing, clicking and selecting frames, leaving exactly two
        // entries: the typing frame and the idle frame after it.
        returned.clear();
        gui.Type(c.typed, field);
        gui.Frame(field);
        EXPECT_EQ(returned, (std::vector<bool>{c.returned, false})) << "true only in the frame of the change";
        EXPECT_EQ(value, c.value);
        // Checked after the idle frame too, where the widget returned false. The flag must
        // therefore stay set once raised and not be overwritten with each frame's result.
        EXPECT_EQ(changed, c.returned);
    }
}

TEST(GUIUtils, TextFieldTakesEveryChangedText) {
    GuiFrames gui;
    std::string value = "Garden";
    bool changed = false;
    std::vector<bool> returned;
    const auto field = [&] { returned.push_back(GUIUtils::TextField("Name", value, changed)); };
    gui.Frame(field);
    gui.ClickLast(field);
    gui.SelectAll(field);
    // Five frames have run by now: one plain, three from the click and one from Ctrl+A.
    EXPECT_EQ(returned, std::vector<bool>(5, false)) << "looking and selecting change nothing";
    EXPECT_FALSE(changed);
    gui.Type("Grüße", field);
    EXPECT_TRUE(returned.back());
    EXPECT_EQ(value, "Grüße");
    EXPECT_TRUE(changed);
    // The first insertion used up the selection, so this character lands behind the existing text
    // instead of replacing it.
    gui.Type("!", field);
    EXPECT_EQ(value, "Grüße!");
}

TEST(GUIUtils, ToolbarReturnsThePressedOptionElseTheSelectedOne) {
    const std::vector<std::string> options = {"Low", "Mid", "High"};
    struct Case {
        const char* val;
        int pressed;   // -1: none
        const char* expected;
    };
    const Case cases[] = {
        {"Mid", -1, "Mid"},  {"Mid", 2, "High"}, {"Mid", 1, "Mid"}, {"Other", -1, ""},   // none is selected
        {"Other", 0, "Low"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.val << ", pressed " << c.pressed);
        GuiFrames gui;
        // A start value that no case expects, so a toolbar that never ran cannot be mistaken for
        // one that returned an empty string.
        std::string result = "not drawn";
        const auto toolbar = [&] { result = GUIUtils::Toolbar(c.val, options, 300.0f); };
        gui.Frame(toolbar);
        // Three buttons share the row's 300 pixels; the last item is the last button.
        const float step = (gui.last.max.x - gui.last.min.x) + ImGui::GetStyle().ItemSpacing.x;
        // Steps back two buttons from the last one to find the row's left edge. With ImGui's
        // default spacing of 8 each button is about 94.67 wide: 3 * 94.67 + 2 * 8 = 300.
        EXPECT_FLOAT_EQ(gui.last.max.x - (gui.last.min.x - 2.0f * step), 300.0f);
        if (c.pressed >= 0) {
            // Counts back from the middle of the last button: option 2 is no step away, option 0
            // is two steps to the left.
            const float x = (gui.last.min.x + gui.last.max.x) * 0.5f - static_cast<float>(2 - c.pressed) * step;
            gui.Click(x, (gui.last.min.y + gui.last.max.y) * 0.5f, toolbar);
            // The toolbar is not drawn here, so result keeps what the release frame returned.
            // Drawing it again with the unchanged c.val would bring back the old selection.
            gui.Frame([] {});
        }
        EXPECT_EQ(result, c.expected);
    }
}

TEST(GUIUtils, ToolbarOverAnEnumerationReturnsTheChosenValue) {
    GuiFrames gui;
    Season season = Season::Summer;
    // The value is both input and output, so a choice made in one frame is the selection shown in
    // the next.
    const auto toolbar = [&] { season = GUIUtils::Toolbar(season, 400.0f); };
    gui.Frame(toolbar);
    EXPECT_EQ(season, Season::Summer);
    const float step = (gui.last.max.x - gui.last.min.x) + ImGui::GetStyle().ItemSpacing.x;
    const float y = (gui.last.min.y + gui.last.max.y) * 0.5f;
    gui.Click((gui.last.min.x + gui.last.max.x) * 0.5f - step, y, toolbar);   // the third: Autumn
    EXPECT_EQ(season, Season::Autumn);
    // A number without a name selects nothing and stays until a press.
    season = static_cast<Season>(9);
    gui.Frame(toolbar);
    EXPECT_EQ(season, static_cast<Season>(9));
    // Spring is the first of four buttons, three steps left of the last. The step measured earlier
    // still holds because the row's width has not changed.
    gui.Click((gui.last.min.x + gui.last.max.x) * 0.5f - 3.0f * step, y, toolbar);
    EXPECT_EQ(season, Season::Spring);
}

TEST(GUIUtils, URLOpensItsLinkWhenPressed) {
    GuiFrames gui;
    const auto button = [] { GUIUtils::URL("Store page", "https://example.com/app?id=com.halvern.pomvale"); };
    gui.Frame(button);
    gui.Frame(button);
    EXPECT_THAT(gui.devices.urlOpener->opened, testing::IsEmpty());
    // The click draws the button in three frames, yet the list must end up with a single entry.
    gui.ClickLast(button);
    EXPECT_THAT(gui.devices.urlOpener->opened, testing::ElementsAre("https://example.com/app?id=com.halvern.pomvale"));
}

TEST(GUIUtils, OutsideAnImGuiFrameIsAClearError) {
    int value = 1;
    bool changed = false;
    // Has to come before GuiFrames is constructed, since that creates the ImGui context whose
    // absence is tested here.
    EXPECT_THROW((void)GUIUtils::IntField("Count", value, changed), HalvernTools::ToolkitError);   // no context
    GuiFrames gui;
    EXPECT_THROW((void)GUIUtils::Toolbar("a", {"a", "b"}), HalvernTools::ToolkitError);   // between frames
    EXPECT_EQ(value, 1);
}

}  // namespace
