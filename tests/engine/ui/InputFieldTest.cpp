// The input field among others: which field takes the keys when focus moves by code, by a click or
// in the middle of a frame's typing, a field that stops being interactable, one focused while no
// event system runs or from another runtime, what a handler may destroy in the middle of typing,
// broken UTF-8 under the caret, and a large paste.

#include "engine/ui/InputField.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Handle.h"
#include "engine/platform/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "support/UiTestTree.h"

namespace {

using Engine::InputField;
using Engine::KeyCode;
using Engine::Vector2;

// Two fields side by side on an overlay canvas at scale 1 (canvas units are pixels), each inside a
// group of its own and showing its text in a label; above them, empty space.
struct Form {
    // What each field's onEndEdit gave, in order; kept past the engine, whose end ends the edits.
    std::vector<std::string> aEnds;
    std::vector<std::string> bEnds;
    TestSupport::EngineFixture engine;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::EventSystem* events = nullptr;
    static constexpr Vector2 atA{-300.0f, 0.0f};
    static constexpr Vector2 atB{300.0f, 0.0f};
    static constexpr Vector2 empty{0.0f, 600.0f};

    // The field made first is the first whose frame steps run.
    explicit Form(bool bMadeFirst = false, bool withEventSystem = true) {
        if (withEventSystem) events = &TestSupport::MakeEventSystem();
        if (bMadeFirst) {
            b = &Field("B", atB);
            a = &Field("A", atA);
        } else {
            a = &Field("A", atA);
            b = &Field("B", atB);
        }
        a->onEndEdit.AddListener([this](const std::string& text) { aEnds.push_back(text); });
        b->onEndEdit.AddListener([this](const std::string& text) { bEnds.push_back(text); });
    }
    InputField& Field(const std::string& name, Vector2 at) {
        Engine::RectTransform& group = TestSupport::MakeRect(name + "Group", canvas.rectTransform(), at);
        group.gameObject().AddComponent<Engine::CanvasGroup>();
        auto& field = TestSupport::MakeImageRect(name, group).gameObject().AddComponent<InputField>();
        auto& label =
            TestSupport::MakeRect(name + "Text", field.transform()).gameObject().AddComponent<Engine::Label>();
        label.raycastTarget = false;
        field.textComponent = &label;
        return field;
    }
    void Click(Vector2 canvasPoint) { engine.Click(540.0f + canvasPoint.x, 960.0f + canvasPoint.y); }
    // A key pressed and let go, in the coming frame's input.
    void Key(KeyCode key, bool control = false) {
        Engine::InputState& input = engine.input();
        if (control) input.QueueKey(KeyCode::LeftControl, true);
        input.QueueKey(key, true);
        input.QueueKey(key, false);
        if (control) input.QueueKey(KeyCode::LeftControl, false);
    }
    void Type(const std::string& text) {
        engine.input().QueueText(text);
        engine.StepFrame();
    }

    InputField* a = nullptr;
    InputField* b = nullptr;
};

TEST(InputField, OneFieldAtATimeTakesTheKeysHoweverItWasFocused) {
    enum class Focus { ByCode, ByClick, BySelection };
    enum class Then { ClickOnB, ClickOnEmptySpace, ActivateB, ClickOnA, ReturnThenClickOnEmptySpace };
    struct Case {
        const char* name;
        Focus focus;
        Then then;
        const char* textA;   // after "x" is typed
        const char* textB;
        bool aFocused;
        bool bFocused;
        int aEnds;
    };
    const Case cases[] = {
        {"focused by code, then a click on another field", Focus::ByCode, Then::ClickOnB, "", "x", false, true, 1},
        {"focused by code, then a click on empty space", Focus::ByCode, Then::ClickOnEmptySpace, "", "", false, false,
         1},
        {"focused by code, then another field by code", Focus::ByCode, Then::ActivateB, "", "x", false, true, 1},
        {"focused by code, then a click on itself", Focus::ByCode, Then::ClickOnA, "x", "", true, false, 0},
        {"focused by a click, then a click on another field", Focus::ByClick, Then::ClickOnB, "", "x", false, true, 1},
        {"focused by a click, then a click on empty space", Focus::ByClick, Then::ClickOnEmptySpace, "", "", false,
         false, 1},
        {"selected, then another field by code", Focus::BySelection, Then::ActivateB, "", "x", false, true, 1},
        {"ended by Return, then a click on empty space ends nothing more", Focus::ByCode,
         Then::ReturnThenClickOnEmptySpace, "", "", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        switch (c.focus) {
            case Focus::ByCode: form.a->ActivateInputField(); break;
            case Focus::ByClick: form.Click(Form::atA); break;
            case Focus::BySelection: form.a->Select(); break;
        }
        ASSERT_TRUE(form.a->isFocused());
        EXPECT_EQ(form.events->currentSelectedGameObject(), &form.a->gameObject()) << "the focused field is selected";
        switch (c.then) {
            case Then::ClickOnB: form.Click(Form::atB); break;
            case Then::ClickOnEmptySpace: form.Click(Form::empty); break;
            case Then::ActivateB: form.b->ActivateInputField(); break;
            case Then::ClickOnA: form.Click(Form::atA); break;
            case Then::ReturnThenClickOnEmptySpace:
                form.Key(KeyCode::Return);
                form.engine.StepFrame();
                form.Click(Form::empty);
                break;
        }
        form.Type("x");
        EXPECT_EQ(form.a->text(), c.textA);
        EXPECT_EQ(form.b->text(), c.textB);
        EXPECT_EQ(form.a->isFocused(), c.aFocused);
        EXPECT_EQ(form.b->isFocused(), c.bFocused);
        EXPECT_EQ(form.aEnds.size(), static_cast<std::size_t>(c.aEnds));
        EXPECT_TRUE(form.bEnds.empty());
    }
}

TEST(InputField, AFieldThatStopsBeingInteractableEndsItsEditAndTakesNoKeys) {
    struct Case {
        const char* name;
        bool byItsGroup;       // else by its own flag
        bool keysInTheFrame;   // the keys come in the first frame after, else a frame later
    };
    const Case cases[] = {
        {"its own flag, keys a frame later", false, false},
        {"its own flag, keys at once", false, true},
        {"a group above it, keys a frame later", true, false},
        {"a group above it, keys at once", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        form.Click(Form::atA);
        form.Type("5");
        ASSERT_EQ(form.a->text(), "5");
        if (c.byItsGroup) {
            form.a->transform().parent()->gameObject().GetComponent<Engine::CanvasGroup>()->SetInteractable(false);
        } else {
            form.a->interactable = false;
        }
        if (!c.keysInTheFrame) {
            form.engine.StepFrame();
            EXPECT_FALSE(form.a->isFocused()) << "the edit ends without a key";
        }
        form.Key(KeyCode::Backspace);
        form.Type("9");
        EXPECT_EQ(form.a->text(), "5");
        EXPECT_FALSE(form.a->isFocused());
        EXPECT_EQ(form.aEnds, std::vector<std::string>{"5"});
    }
}

TEST(InputField, AKeyOfAFrameGoesToOneFieldOnce) {
    // One frame's input: typed text, or a key (text empty).
    struct Entry {
        const char* text;
        KeyCode key = KeyCode::None;
    };
    struct Case {
        const char* name;
        std::vector<Entry> frame;
        bool bMadeFirst;
        const char* textA;
        const char* textB;
    };
    const Case cases[] = {
        {"12 and Return", {{"12"}, {"", KeyCode::Return}}, false, "12", ""},
        {"12, Return and 34", {{"12"}, {"", KeyCode::Return}, {"34"}}, false, "12", "34"},
        {"the next field's steps run first", {{"12"}, {"", KeyCode::Return}, {"34"}}, true, "12", "34"},
        {"Escape restores, the rest goes on", {{"12"}, {"", KeyCode::Escape}, {"34"}}, false, "", "34"},
        {"two Returns: the second ends the next field",
         {{"1"}, {"", KeyCode::Return}, {"", KeyCode::Return}},
         false,
         "1",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form(c.bMadeFirst);
        // As a form moving on to its next row.
        form.a->onEndEdit.AddListener([next = Engine::Handle<InputField>(form.b)](const std::string&) {
            if (InputField* field = next.Get()) field->ActivateInputField();
        });
        form.a->ActivateInputField();
        int returns = 0;
        for (const Entry& entry : c.frame) {
            if (entry.key == KeyCode::None) {
                form.engine.input().QueueText(entry.text);
            } else {
                returns += entry.key == KeyCode::Return ? 1 : 0;
                form.Key(entry.key);
            }
        }
        form.engine.StepFrame();
        EXPECT_EQ(form.a->text(), c.textA);
        EXPECT_EQ(form.b->text(), c.textB);
        EXPECT_EQ(form.aEnds.size(), 1u);
        // Each Return ends one field's edit.
        EXPECT_EQ(form.bEnds.size(), returns > 1 ? 1u : 0u);
        EXPECT_EQ(form.b->isFocused(), returns <= 1);
    }
}

TEST(InputField, AMegabytePastedInFrontOfAMegabyteIsSplicedInOnce) {
    Form form;
    std::string held;
    std::string pasted;
    for (int i = 0; i < (1 << 20) / 8; ++i) {
        held += "abcdefgh";
        pasted += "01234567";
    }
    form.a->SetText(held);
    form.engine.runtime().clipboard().SetText(pasted);
    form.a->ActivateInputField();
    form.Key(KeyCode::Home);
    form.Key(KeyCode::V, true);
    form.engine.input().QueueText("!");
    form.engine.StepFrame();
    const std::string expected = pasted + "!" + held;
    EXPECT_EQ(form.a->text().size(), expected.size());
    EXPECT_TRUE(form.a->text() == expected) << "the pasted text stands in front, in order, the caret after it";
}

// One typed entry of several characters (an input method's commit) whose first change ends A's
// edit: what comes after goes to the field focused then, or nowhere. Faults caught: the rest of
// the entry typed into a field whose edit had ended, or into one destroyed by its own listener (a
// freed field written to), and a later listener handed the text of a destroyed field.
TEST(InputField, WhatAnEntryHoldsAfterItsFieldsEditEndedGoesToTheFieldFocusedThenOrNowhere) {
    struct Case {
        const char* name;
        std::function<void(Form&)> onFirstChange;
        const char* textA;   // nullptr: A is gone
        const char* textB;
    };
    const Case cases[] = {
        {"the form moves on to the next field", [](Form& form) { form.b->ActivateInputField(); }, "1", "234"},
        {"the field is hidden", [](Form& form) { form.a->gameObject().SetActive(false); }, "1", ""},
        {"the field is made non-interactable", [](Form& form) { form.a->interactable = false; }, "1", ""},
        {"a group above it stops interaction",
         [](Form& form) {
             form.a->transform().parent()->gameObject().GetComponent<Engine::CanvasGroup>()->SetInteractable(false);
         },
         "1", ""},
        {"its edit is ended by code", [](Form& form) { form.a->DeactivateInputField(); }, "1", ""},
        {"the field is destroyed at once",
         [](Form& form) { form.engine.runtime().DestroyImmediate(&form.a->gameObject()); }, nullptr, ""},
        {"the field is hidden, and the end of its edit destroys it",
         [](Form& form) {
             form.a->onEndEdit.AddListener([&form](const std::string&) {
                 form.engine.runtime().DestroyImmediate(&form.a->transform().parent()->gameObject());
             });
             form.a->gameObject().SetActive(false);
         },
         nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        bool acted = false;
        form.a->onValueChanged.AddListener([&form, &c, &acted](const std::string&) {
            if (std::exchange(acted, true)) return;
            c.onFirstChange(form);
        });
        std::vector<std::string> seen;   // by the listener after the one that acts
        form.a->onValueChanged.AddListener([&seen](const std::string& text) { seen.push_back(text); });
        const Engine::Handle<InputField> a(form.a);
        form.a->ActivateInputField();
        form.Type("1234");
        EXPECT_EQ(seen, std::vector<std::string>{"1"});
        if (c.textA != nullptr) {
            ASSERT_TRUE(a);
            EXPECT_EQ(a->text(), c.textA);
            EXPECT_FALSE(a->isFocused());
        } else {
            EXPECT_FALSE(a) << "destroyed";
        }
        EXPECT_EQ(form.b->text(), c.textB);
        EXPECT_EQ(form.aEnds, std::vector<std::string>{"1"});
    }
}

// Escape restores the text the field had when focused, and a listener of that change destroys the
// field at once. Fault caught: the end of the edit raised on the freed field afterwards.
TEST(InputField, AFieldDestroyedWhileEscapeRestoresItsTextRaisesNothingMore) {
    Form form;
    form.a->ActivateInputField();
    form.Type("12");
    form.a->onValueChanged.AddListener([&form](const std::string& text) {
        if (text.empty()) form.engine.runtime().DestroyImmediate(&form.a->gameObject());
    });
    const Engine::Handle<InputField> a(form.a);
    form.Key(KeyCode::Escape);
    form.engine.StepFrame();
    EXPECT_FALSE(a);
    EXPECT_TRUE(form.aEnds.empty()) << "its onEndEdit went with it";
}

// A's onEndEdit destroys the event system's object at once, in the middle of that event system's
// own dispatch. Faults caught: the freed event system read after the handler (its state, its
// selection), and its dispatch going on after it was gone.
TEST(InputField, AnEventSystemDestroyedByAnEndOfEditStopsItsDispatchThere) {
    enum class End { ReturnKey, ReturnTyped, PressOnEmptySpace, PressOnTheOtherField };
    struct Case {
        const char* name;
        End end;
        const char* textA;
    };
    const Case cases[] = {
        {"Return pressed, more typed after it", End::ReturnKey, "12"},
        {"a line break typed, more typed after it", End::ReturnTyped, "12"},
        {"a press on empty space", End::PressOnEmptySpace, ""},
        {"a press on the other field", End::PressOnTheOtherField, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        form.a->onEndEdit.AddListener([&form](const std::string&) {
            if (Engine::EventSystem* events = std::exchange(form.events, nullptr)) {
                form.engine.runtime().DestroyImmediate(&events->gameObject());
            }
        });
        form.a->ActivateInputField();
        switch (c.end) {
            case End::ReturnKey:
                form.engine.input().QueueText("12");
                form.Key(KeyCode::Return);
                form.Type("34");
                break;
            case End::ReturnTyped: form.Type("12\n34"); break;
            case End::PressOnEmptySpace: form.Click(Form::empty); break;
            case End::PressOnTheOtherField: form.Click(Form::atB); break;
        }
        EXPECT_EQ(form.events, nullptr) << "the end of the edit ran";
        EXPECT_EQ(Engine::EventSystem::current(), nullptr);
        form.Type("x");
        EXPECT_EQ(form.a->text(), c.textA);
        EXPECT_EQ(form.b->text(), "");
        EXPECT_FALSE(form.a->isFocused());
        EXPECT_FALSE(form.b->isFocused());
        EXPECT_EQ(form.aEnds, std::vector<std::string>{c.textA});
    }
}

// Faults caught: a field focused while no event system ran in its runtime (the one there switched
// off by the press gate, or none made yet) that showed as focused once one ran but took no keys,
// and one that was never given up, so that two fields were focused and showed a caret.
TEST(InputField, AFieldFocusedWhileNoEventSystemRunsTakesTheKeysOnceOneDoes) {
    enum class Absent { SwitchedOff, NoneMadeYet };
    struct Case {
        const char* name;
        Absent absent;
        bool thenTheOtherByCode;   // the other field is focused by code too, before one runs
    };
    const Case cases[] = {
        {"the event system switched off", Absent::SwitchedOff, false},
        {"no event system made yet", Absent::NoneMadeYet, false},
        {"switched off, then the other field focused too", Absent::SwitchedOff, true},
        {"none made yet, then the other field focused too", Absent::NoneMadeYet, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form(false, c.absent == Absent::SwitchedOff);
        if (c.absent == Absent::SwitchedOff) form.events->SetEnabled(false);
        form.a->ActivateInputField();
        InputField* focused = form.a;
        InputField* other = form.b;
        Vector2 atOther = Form::atB;
        if (c.thenTheOtherByCode) {
            form.b->ActivateInputField();
            EXPECT_FALSE(form.a->isFocused()) << "one field at a time";
            EXPECT_EQ(form.aEnds, std::vector<std::string>{""});
            std::swap(focused, other);
            atOther = Form::atA;
        }
        ASSERT_TRUE(focused->isFocused());
        if (c.absent == Absent::SwitchedOff) {
            form.events->SetEnabled(true);
        } else {
            form.events = &TestSupport::MakeEventSystem();
        }
        form.Type("x");
        EXPECT_EQ(focused->text(), "x");
        EXPECT_EQ(other->text(), "");
        EXPECT_TRUE(InputField::AnyTakesTheKeys());

        // A click on the other field moves the edit there: one field focused, one caret.
        form.Click(atOther);
        form.Type("y");
        EXPECT_FALSE(focused->isFocused());
        EXPECT_FALSE(focused->caretVisible());
        EXPECT_TRUE(other->isFocused());
        EXPECT_EQ(focused->text(), "x");
        EXPECT_EQ(other->text(), "y");
    }
}

// An outer runtime's field focused or selected by code while a runtime made inside it is current.
// Fault caught: the field selected in the inner runtime's event system, so that the inner
// runtime's keys went into it and its own runtime's went elsewhere.
TEST(InputField, AFieldFocusedByCodeIsSelectedInItsOwnRuntime) {
    struct Case {
        const char* name;
        std::function<void(InputField&)> focus;
    };
    const Case cases[] = {
        {"ActivateInputField", [](InputField& field) { field.ActivateInputField(); }},
        {"Select", [](InputField& field) { field.Select(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form outer;
        {
            Engine::Runtime inner;
            Engine::EventSystem& innerEvents = TestSupport::MakeEventSystem();
            c.focus(*outer.a);
            EXPECT_TRUE(outer.a->isFocused());
            EXPECT_EQ(innerEvents.currentSelectedGameObject(), nullptr);
            inner.input().QueueText("inner");
            inner.StepFrame(1.0f / 60.0f);
            EXPECT_EQ(outer.a->text(), "");
        }
        EXPECT_EQ(outer.events->currentSelectedGameObject(), &outer.a->gameObject());
        outer.Type("outer");
        EXPECT_EQ(outer.a->text(), "outer");
    }
}

// Faults caught: stray continuation bytes taken as a part of the letter before them by the caret
// moves, Backspace, Delete and the character limit, where a byte of no valid UTF-8 is a character
// of its own; and a letter with its combining marks no longer one caret step.
TEST(InputField, EveryByteOfNoValidUtf8IsACharacterOfItsOwn) {
    struct Case {
        const char* name;
        const char* text;   // set by code, so kept as given
        std::vector<KeyCode> keys;
        const char* typed;
        int limit;
        const char* textAfter;
        std::size_t caret;
    };
    using K = KeyCode;
    const Case cases[] = {
        {"Left over a stray byte after a letter", "a\x80\x80", {K::LeftArrow}, "", 0, "a\x80\x80", 2},
        {"Left over both stray bytes", "a\x80\x80", {K::LeftArrow, K::LeftArrow}, "", 0, "a\x80\x80", 1},
        {"Right over a stray byte", "a\x80\x80", {K::Home, K::RightArrow, K::RightArrow}, "", 0, "a\x80\x80", 2},
        {"Backspace takes one stray byte", "a\x80\x80", {K::Backspace}, "", 0, "a\x80", 2},
        {"Delete takes the letter alone", "a\x80\x80", {K::Home, K::Delete}, "", 0, "\x80\x80", 0},
        {"a stray byte after a letter of two bytes", "\xC3\xA9\x80", {K::LeftArrow}, "", 0, "\xC3\xA9\x80", 2},
        {"then the letter of two bytes", "\xC3\xA9\x80", {K::LeftArrow, K::LeftArrow}, "", 0, "\xC3\xA9\x80", 0},
        {"a letter cut short is a stray byte", "\xE2\x82z", {K::Home, K::RightArrow}, "", 0, "\xE2\x82z", 1},
        {"an overlong form is two stray bytes", "\xC0\xAF", {K::LeftArrow}, "", 0, "\xC0\xAF", 1},
        {"an encoded surrogate is three stray bytes", "\xED\xA0\x80", {K::Backspace}, "", 0, "\xED\xA0", 2},
        {"a letter and its combining mark are one step", "e\xCC\x81", {K::LeftArrow}, "", 0, "e\xCC\x81", 0},
        {"the character limit counts stray bytes", "a\x80\x80", {}, "b", 3, "a\x80\x80", 3},
        {"and leaves room beside them",
         "a\x80\x80",
         {},
         "bc",
         4,
         "a\x80\x80"
         "b",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        form.a->characterLimit = c.limit;
        form.a->SetText(c.text);
        form.a->ActivateInputField();
        for (const KeyCode key : c.keys) form.Key(key);
        form.engine.input().QueueText(c.typed);
        form.engine.StepFrame();
        EXPECT_EQ(form.a->text(), c.textAfter);
        EXPECT_EQ(form.a->caretPosition(), c.caret);
    }
}

}  // namespace
