// A desktop user's keys and mouse wheel on the engine's text field and scroll view, delivered as
// the window's SDL events become the frame's input (no window: the events are made here).

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Clipboard.h"
#include "engine/render/sdl/SdlEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "support/UiTestTree.h"

namespace {

using Engine::InputField;
using Engine::Vector2;

// The headless screen, one desktop unit a pixel, so that SDL's positions are the canvas's.
struct DesktopScene {
    // Members are built in the order declared, so the engine exists before the event system and
    // the canvas are made. Those two are held by reference and are not owned here.
    TestSupport::EngineFixture engine;
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::SdlEventTranslator translator;
    Engine::SdlWindowMetrics metrics{7, 1080, 1920, 1080, 1920};

    // The event is handed to the translator at once, but the tests look at results only after
    // StepFrame, so several sends before one step belong to the same frame.
    void Send(SDL_Event event) { translator.Handle(event, engine.runtime(), metrics); }
    // The event starts zeroed and its modifier field is never filled in, so a held Ctrl or Shift
    // can be learned only from that key's own down and up events. Type therefore sends them around
    // the main key.
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = metrics.windowId;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        Send(event);
    }
    void Text(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = metrics.windowId;
        // Copying one byte less than the buffer into a zeroed event keeps the terminator. Longer
        // text would be cut, possibly inside a UTF-8 character, so typed steps must stay short.
        std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
        Send(event);
    }
    // A step of a typing sequence: "^a" is Ctrl+A, "<home>" a key pressed and let go, "+<left>" the
    // same with Shift held, "<bs~>" a held key's repeat, anything else typed text.
    void Type(const std::string& step) {
        // SDL's key codes for lowercase letters equal their ASCII values, so the second character
        // serves as the key code and must be lowercase. Ctrl goes down first and comes up last, so
        // the letter arrives while it is held.
        if (step.size() == 2 && step[0] == '^') {
            Key(SDL_KEYDOWN, SDLK_LCTRL);
            Key(SDL_KEYDOWN, step[1]);
            Key(SDL_KEYUP, step[1]);
            Key(SDL_KEYUP, SDLK_LCTRL);
            return;
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "+<left>" becomes "<left>" with Shift, while a lone "+" remains typed text.
        const bool shift = step.rfind("+<", 0) == 0;
        const std::string name = shift ? step.substr(1) : step;
        // A name missing from this table is not reported: it falls through to Text and is typed
        // literally, so a new key needs an entry here before a case uses it.
        const struct {
            const char* name;
            SDL_Keycode key;
            bool repeat;
        } keys[] = {{"<home>", SDLK_HOME, false},    {"<end>", SDLK_END, false},      {"<del>", SDLK_DELETE, false},
                    {"<bs>", SDLK_BACKSPACE, false}, {"<bs~>", SDLK_BACKSPACE, true}, {"<left>", SDLK_LEFT, false},
                    {"<right>", SDLK_RIGHT, false}};
        for (const auto& key : keys) {
            if (name != key.name) continue;
            if (shift) Key(SDL_KEYDOWN, SDLK_LSHIFT);
            Key(SDL_KEYDOWN, key.key, key.repeat);
            // A repeat is a key-down with the repeat flag set and has no key-up of its own.
            if (!key.repeat) Key(SDL_KEYUP, key.key);
            if (shift) Key(SDL_KEYUP, SDLK_LSHIFT);
            return;
        }
        Text(step);
    }
    // The canvas counts y from the bottom and SDL from the top, so y is flipped: 1500 on a canvas
    // 1920 high is sent as 420. Fractions are dropped by the conversion to int.
    void MouseAt(Vector2 pixels) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = metrics.windowId;
        event.motion.x = static_cast<int>(pixels.x);
        event.motion.y = metrics.windowHeight - static_cast<int>(pixels.y);
        Send(event);
    }
    // SDL carries the turn both as whole notches and as precise values. A half notch of -0.5
    // truncates to 0 in the whole field, so only the precise one still holds it.
    void Wheel(float x, float y, bool flipped = false) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = metrics.windowId;
        event.wheel.x = static_cast<Sint32>(x);
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.preciseX = x;
        event.wheel.preciseY = y;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        Send(event);
    }
};

TEST(SdlTextEditing, KeySequencesEditTheFocusedField) {
    using Type = InputField::ContentType;
    struct Case {
        const char* name;
        // Text is UTF-8, so one visible character may take several bytes: "\xC3\xA9" is a single
        // step of the caret.
        const char* text;                 // the field's text when focused (the caret at its end)
        std::vector<std::string> steps;   // one frame each unless oneFrame
        const char* expected;
        // Put on the clipboard before the steps run; cases that paste take their text from here.
        const char* clipboard = "";       // before and after
        // Set when copy or cut should change the clipboard. Where it is nullptr, the test also
        // checks that the steps left the clipboard as it was.
        const char* clipboardAfter = nullptr;   // nullptr: as before
        Type type = Type::Standard;
        // 0 means no limit, as the case growing "hello" to "hellohello" shows. Otherwise it counts
        // the whole text: with 5, pasting "12345" before "abc" has room for only two characters
        // and gives "12abc".
        int limit = 0;
        // Sends all the steps before a single frame, which checks that keys and text arriving
        // together are applied in their order.
        bool oneFrame = false;
    };
    // The caret starts at the end, so "hello" with two Lefts puts it after "hel", and Backspace
    // gives "helo". Pastes are filtered character by character: "-3a4" in front of "12" loses its
    // letter, leaving "-3412" with the caret after the 4, so typing 5 gives "-34512". "1.0" pasted
    // before "2.5" loses its point because the number already has one, giving "102.5". Literals
    // are split after some escapes because a following "a" or "b" would be read as another hex
    // digit.
    const Case cases[] = {
        {"select all, then type: the text is replaced", "10", {"^a", "5"}, "5"},
        {"the same within one frame", "10", {"^a", "5"}, "5", "", nullptr, Type::Standard, 0, true},
        {"Home, then type in front", "hello", {"<home>", "X"}, "Xhello"},
        {"Home, then Delete", "hello", {"<home>", "<del>"}, "ello"},
        {"Delete at the end does nothing", "hello", {"<del>"}, "hello"},
        {"Home, End, then type", "hello", {"<home>", "<end>", "!"}, "hello!"},
        {"Backspace before the caret", "hello", {"<left>", "<left>", "<bs>"}, "helo"},
        {"a held Backspace repeats", "hello", {"<bs>", "<bs~>", "<bs~>"}, "he"},
        {"Backspace and Delete take the selection", "hello", {"^a", "<del>"}, ""},
        {"copy, then paste at the end", "hello", {"^a", "^c", "<end>", "^v"}, "hellohello", "", "hello"},
        {"cut", "hello", {"^a", "^x"}, "", "old", "hello"},
        {"copy without a selection keeps the clipboard", "hello", {"^c", "^x"}, "hello", "old"},
        {"Shift+Left selects, cut, paste at the start",
         "hello",
         {"+<left>", "+<left>", "^x", "<home>", "^v"},
         "lohel",
         "",
         "lo"},
        {"paste replaces the selection", "hello", {"^a", "^v"}, "world", "world"},
        {"a pasted line break is dropped in a one-line field", "x", {"^v"}, "xab", "a\nb"},
        {"paste within the limit", "ab", {"^v"}, "abcd", "cdef", nullptr, Type::Standard, 4},
        {"paste into a number field keeps the digits", "1", {"^v"}, "123", "2a3", nullptr, Type::IntegerNumber},
        {"a sign typed at the start of a number", "12", {"<home>", "-"}, "-12", "", nullptr, Type::IntegerNumber},
        {"no digit in front of the sign", "-12", {"<home>", "5"}, "-12", "", nullptr, Type::IntegerNumber},
        {"select all in a number field, then a negative number",
         "12",
         {"^a", "-7"},
         "-7",
         "",
         nullptr,
         Type::IntegerNumber},
        {"a rejected character keeps the selection's text", "12", {"^a", "x"}, "12", "", nullptr, Type::IntegerNumber},
        {"Left and Backspace step over a whole character", "h\xC3\xA9!", {"<left>", "<bs>"}, "h!"},
        {"Delete takes a whole character", "h\xC3\xA9", {"<left>", "<del>"}, "h"},
        {"Right past the end stays at the end", "ab", {"<right>", "<right>", "c"}, "abc"},
        {"Left collapses a selection to its start", "abc", {"^a", "<left>", "x"}, "xabc"},
        {"paste in front, then type after it",
         "ab",
         {"<home>", "^v", "!"},
         "\xC3\xA9\xF0\x9F\x8D\x8E!ab",
         "\xC3\xA9\xF0\x9F\x8D\x8E"},
        {"paste in the middle", "ab", {"<left>", "^v"}, "axyb", "xy"},
        {"the limit counts the text on both sides of a paste",
         "abc",
         {"<home>", "^v"},
         "12abc",
         "12345",
         nullptr,
         Type::Standard,
         5},
        {"a sign pasted in front of digits",
         "12",
         {"<home>", "^v", "5"},
         "-34512",
         "-3a4",
         nullptr,
         Type::IntegerNumber},
        {"nothing pasted in front of a sign", "-12", {"<home>", "^v"}, "-12", "-3", nullptr, Type::IntegerNumber},
        {"a point pasted in front of a point", "2.5", {"<home>", "^v"}, "102.5", "1.0", nullptr, Type::DecimalNumber},
        // A letter with its combining marks is one step of the caret and of Delete; Backspace takes
        // the last mark alone.
        {"Left steps over a letter and its accent", "ae\xCC\x81", {"<left>", "x"}, "axe\xCC\x81"},
        {"Right steps over them too",
         "ae\xCC\x81"
         "b",
         {"<home>", "<right>", "<right>", "x"},
         "ae\xCC\x81xb"},
        {"Delete takes a letter with its accent",
         "ae\xCC\x81"
         "b",
         {"<home>", "<right>", "<del>"},
         "ab"},
        {"two marks on one letter", "e\xCC\x81\xCC\xA3", {"<left>", "x"}, "xe\xCC\x81\xCC\xA3"},
        {"Shift+Left selects a letter with its accent", "ae\xCC\x81", {"+<left>", "^x"}, "a", "", "e\xCC\x81"},
        {"a spacing vowel sign stays with its consonant",
         "\xE0\xA4\x95\xE0\xA4\xBF",
         {"<left>", "x"},
         "x\xE0\xA4\x95\xE0\xA4\xBF"},
        {"a mark beyond 16 bits", "a\xF0\x9E\x80\x80", {"<left>", "x"}, "xa\xF0\x9E\x80\x80"},
        {"a mark with no letter before it is a step of its own",
         "\xCC\x81"
         "a",
         {"<home>", "<del>"},
         "a"},
        {"Backspace takes the accent alone", "ae\xCC\x81", {"<bs>"}, "ae"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps focus, selection and held keys from carrying over to the
        // next.
        DesktopScene scene;
        auto& field =
            TestSupport::MakeImageRect("Field", scene.canvas.rectTransform()).gameObject().AddComponent<InputField>();
        // The type, limit and text are set before activation, so that the field gains focus with
        // its final text and the caret at its end.
        field.contentType = c.type;
        field.characterLimit = c.limit;
        field.SetText(c.text);
        scene.engine.runtime().clipboard().SetText(c.clipboard);
        field.ActivateInputField();
        for (const std::string& step : c.steps) {
            scene.Type(step);
            if (!c.oneFrame) scene.engine.StepFrame();
        }
        // For a oneFrame case this is the frame that handles the steps. For the others it is an
        // extra frame without input, which must not apply the last edit again.
        scene.engine.StepFrame();
        EXPECT_EQ(field.text(), c.expected);
        // Editing, including a rejected character or an emptied text, must not take the focus
        // away.
        EXPECT_TRUE(field.isFocused());
        EXPECT_EQ(Engine::Clipboard::GetText(), c.clipboardAfter != nullptr ? c.clipboardAfter : c.clipboard);
    }
}

// A list 1000 units long in a 200-unit view at the centre of the screen, 60 units a notch.
TEST(SdlWheel, TheWheelScrollsTheViewUnderTheMouseWithinItsEnds) {
    struct Case {
        const char* name;
        std::vector<Vector2> turns;   // one frame each
        // The range is the list's length less the view's: 1000 - 200 = 800.
        float contentY;               // 0 at the top, 800 at the end
        // The default is the centre of the 1080 by 1920 screen. The view reaches 100 units from
        // there in each direction, so y 1500 is well outside it.
        Vector2 mouse = {540.0f, 960.0f};
        bool flipped = false;
    };
    // Turns add up at 60 units a notch: three down and one up give 180 - 60 = 120. A hundred
    // notches would be 6000, which is held at 800. The reversed case turns by +1 yet moves down
    // like -1, because the event is marked as flipped.
    const Case cases[] = {
        {"a notch towards the user goes down the list", {{0.0f, -1.0f}}, 60.0f},
        {"three notches", {{0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -1.0f}}, 180.0f},
        {"a touchpad's half notch", {{0.0f, -0.5f}}, 30.0f},
        {"back up", {{0.0f, -3.0f}, {0.0f, 1.0f}}, 120.0f},
        {"away from the user at the top stays at the top", {{0.0f, 2.0f}}, 0.0f},
        {"far down stops at the end", {{0.0f, -100.0f}}, 800.0f},
        {"down to the end and far back up stops at the top", {{0.0f, -100.0f}, {0.0f, 100.0f}}, 0.0f},
        {"a desktop that reports the wheel reversed", {{0.0f, 1.0f}}, 60.0f, {540.0f, 960.0f}, true},
        {"a sideways turn on a list that only goes down", {{1.0f, 0.0f}}, 60.0f},
        {"a turn outside the view moves nothing", {{0.0f, -1.0f}}, 0.0f, {540.0f, 1500.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopScene scene;
        auto& scroll = TestSupport::MakeImageRect("Scroll", scene.canvas.rectTransform(), {}, {200.0f, 200.0f})
                           .gameObject()
                           .AddComponent<Engine::ScrollView>();
        // With sideways scrolling off, a turn of 1 on x is expected to move the list down by 60
        // instead of being lost.
        scroll.horizontal = false;
        Engine::RectTransform& content =
            TestSupport::MakeImageRect("Content", scroll.transform(), {}, {200.0f, 1000.0f});
        // Anchors and pivot all sit at the top centre, so an anchored y of 0 lines the list's top
        // up with the view's, and y grows as the list moves up to show later entries. The position
        // is set last so that it is measured from these anchors.
        content.SetAnchorMin({0.5f, 1.0f});
        content.SetAnchorMax({0.5f, 1.0f});
        content.SetPivot({0.5f, 1.0f});
        content.SetAnchoredPosition({0.0f, 0.0f});
        scroll.content = &content;
        // The wheel events made here carry no pointer position, so the mouse is moved and given a
        // frame of its own before the first turn.
        scene.MouseAt(c.mouse);
        scene.engine.StepFrame();
        for (const Vector2 turn : c.turns) {
            scene.Wheel(turn.x, turn.y, c.flipped);
            scene.engine.StepFrame();
        }
        EXPECT_NEAR(content.anchoredPosition().y, c.contentY, 1e-3f);
        // The list must not drift sideways, even when the turn itself was sideways.
        EXPECT_NEAR(content.anchoredPosition().x, 0.0f, 1e-3f);
        // The normalized position runs the other way, 1 at the top and 0 at the end: a list moved
        // by 60 gives 1 - 60 / 800 = 0.925.
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - c.contentY / 800.0f, 1e-4f);
    }
}

}  // namespace
