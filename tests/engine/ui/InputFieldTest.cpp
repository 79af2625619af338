// The input field among others: which field takes the keys when focus moves by code, by a click or
// in the middle of a frame's typing, a field that stops being interactable, and a large paste.

#include "engine/ui/InputField.h"

#include <string>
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
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    static constexpr Vector2 atA{-300.0f, 0.0f};
    static constexpr Vector2 atB{300.0f, 0.0f};
    static constexpr Vector2 empty{0.0f, 600.0f};

    // The field made first is the first whose frame steps run.
    explicit Form(bool bMadeFirst = false) {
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
        EXPECT_EQ(form.events.currentSelectedGameObject(), &form.a->gameObject()) << "the focused field is selected";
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

}  // namespace
