// Buttons, toggles, input fields, dropdowns and scroll views, driven by scripted input.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "support/UiTestTree.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using testing::ElementsAre;
using TestSupport::EngineFixture;

// Members are built in declaration order and destroyed in reverse, so the engine has to stay
// first: the event system and the canvas are created inside it.
struct ControlScene {
    EngineFixture engine;
    Engine::EventSystem& events = TestSupport::MakeEventSystem();
    Engine::Canvas& canvas = TestSupport::MakeCanvas();

    // Turns a point measured from the canvas centre into screen pixels. It holds for a 1080 x 1920
    // screen at scale 1, where (0, 300) becomes (540, 1260).
    static Vector2 Screen(Vector2 canvasPoint) { return {540.0f + canvasPoint.x, 960.0f + canvasPoint.y}; }
    void Click(Vector2 canvasPoint) {
        const Vector2 at = Screen(canvasPoint);
        engine.Click(at.x, at.y);
    }
    // Builds the control on an object that already has an image, which gives pointer events
    // something to hit and lets tests fetch the image from the control.
    template <class T>
    T& Control(const std::string& name, Vector2 at = {}, Vector2 size = {100.0f, 100.0f}) {
        return TestSupport::MakeImageRect(name, canvas.rectTransform(), at, size)
            .gameObject()
            .template AddComponent<T>();
    }
};

TEST(Button, ClicksOnlyWhileInteractable) {
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        bool enabled;
        int clicks;
    };
    // After the plain row, each row switches off one of the three conditions, so a click that gets
    // through points at the check that failed.
    const Case cases[] = {
        {"plain", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"a group above forbids it", true, false, true, 0},
        {"disabled", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlScene scene;
        RectTransform& panel = TestSupport::MakeRect("Panel", scene.canvas.rectTransform(), {}, {300.0f, 300.0f});
        // The group sits on the panel and not on the button, so the button has to look at its
        // ancestors to find it.
        panel.gameObject().AddComponent<Engine::CanvasGroup>().SetInteractable(c.groupInteractable);
        RectTransform& rect = TestSupport::MakeImageRect("Button", panel);
        auto& button = rect.gameObject().AddComponent<Engine::Button>();
        button.interactable = c.interactable;
        button.SetEnabled(c.enabled);
        int clicks = 0;
        button.onClick.AddListener([&clicks] { ++clicks; });
        scene.Click({0.0f, 0.0f});
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Faults caught: no press feedback (the tint left white), the wrong state's colour or the wrong
// order among states, the multiplier left out, the fade on scaled time (a paused game would never
// show it), the first tint faded in from white, the tint left on a control switched off.
TEST(Selectable, TintsItsTargetGraphicByItsState) {
    enum class Input { None, Hold, Click };
    struct Case {
        const char* name;
        bool interactable;
        Input input;
        float multiplier;
        Engine::Color expected;
    };
    const Engine::Color normal{1.0f, 1.0f, 1.0f, 1.0f}, pressed{0.8f, 0.2f, 0.2f, 1.0f},
        selected{0.2f, 0.8f, 0.2f, 1.0f}, disabled{0.5f, 0.5f, 0.5f, 0.5f};
    // The last row shows that tints may go beyond 1: doubling turns the normal green of 1.0 into
    // 2.0 and the pressed green of 0.2 into 0.4.
    const Case cases[] = {
        {"untouched", true, Input::None, 1.0f, normal},
        {"held down", true, Input::Hold, 1.0f, pressed},
        {"clicked: the selection", true, Input::Click, 1.0f, selected},
        {"not interactable, held down", false, Input::Hold, 1.0f, disabled},
        {"held down, colours doubled", true, Input::Hold, 2.0f, pressed * 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlScene scene;
        auto& button = scene.Control<Engine::Button>("Button");
        Engine::Image* face = button.GetComponent<Engine::Image>();
        button.targetGraphic = face;
        button.interactable = c.interactable;
        button.colors.normalColor = normal;
        button.colors.pressedColor = pressed;
        button.colors.selectedColor = selected;
        button.colors.disabledColor = disabled;
        button.colors.colorMultiplier = c.multiplier;
        button.colors.fadeDuration = 0.1f;
        // This first call has no earlier tint to fade from, so the colour has to be there at once
        // in spite of the 0.1 second fade.
        Engine::Selectable::ApplyColorTints();
        EXPECT_EQ(face->tintColor(), c.interactable ? normal * c.multiplier : disabled) << "the first tint is at once";

        const Vector2 at = ControlScene::Screen({0.0f, 0.0f});
        if (c.input == Input::Click) scene.Click({0.0f, 0.0f});
        if (c.input == Input::Hold) {
            // The button is not released in this case, so the pressed state lasts until the
            // control is switched off at the end of the loop.
            scene.engine.MouseDown(at.x, at.y);
            scene.engine.StepFrame();
        }
        // Starts the fade towards the new state before time moves. Scaled time is then stopped, so
        // from here the fade can advance on unscaled time alone.
        Engine::Selectable::ApplyColorTints();
        scene.engine.runtime().time().timeScale = 0.0f;
        scene.engine.StepSeconds(0.05f);
        if (c.input == Input::Hold && c.interactable) {
            // Half of the 0.1 second fade has passed, so green lies between 1.0 and 0.2 at about
            // 0.6, or at 1.2 with the doubled colours. Green is used because it changes most,
            // while red goes from 1.0 to 0.8 and would hardly clear the tolerance.
            EXPECT_NEAR(face->tintColor().g, (normal.g + pressed.g) * 0.5f * c.multiplier, 0.1f) << "half way";
        }
        // Brings the total to 0.15 seconds, past the end of the fade, so the comparison below can
        // be exact.
        scene.engine.StepSeconds(0.1f);
        Engine::Selectable::ApplyColorTints();
        EXPECT_EQ(face->tintColor(), c.expected);
        EXPECT_EQ(face->color, Engine::Color::white) << "the graphic's own colour stays";

        // The white tint is expected straight away, without another ApplyColorTints call or frame.
        button.SetEnabled(false);
        EXPECT_EQ(face->tintColor(), Engine::Color::white);
    }

    // Colours changed by code show as well, in the same state (a tab marked as the current one).
    ControlScene scene;
    auto& tab = scene.Control<Engine::Button>("Tab");
    tab.targetGraphic = tab.GetComponent<Engine::Image>();
    // Without a fade, the next ApplyColorTints call has to show the new colour in full, so no time
    // needs to pass.
    tab.colors.fadeDuration = 0.0f;
    Engine::Selectable::ApplyColorTints();
    tab.colors.normalColor = Engine::Color::green;
    Engine::Selectable::ApplyColorTints();
    EXPECT_EQ(tab.targetGraphic->tintColor(), Engine::Color::green);
}

TEST(Toggle, ValueChangedFiresOnEveryChangeAlsoFromCode) {
    ControlScene scene;
    auto& toggle = scene.Control<Engine::Toggle>("Toggle");
    // The mark is a child lying over the toggle. A click that hits the mark has to find its way up
    // to the toggle.
    RectTransform& mark = TestSupport::MakeImageRect("Checkmark", toggle.transform());
    auto* checkmark = mark.gameObject().GetComponent<Engine::Image>();
    toggle.graphic = checkmark;
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });

    toggle.SetIsOn(true);
    toggle.SetIsOn(true);    // no change, no event
    scene.Click({0.0f, 0.0f});
    // The click before this turned the toggle off and recorded false. Turning it on silently adds
    // no third entry, yet both the value and the checkmark have to follow.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(checkmark->enabled());
    toggle.SetIsOn(false);
    EXPECT_FALSE(checkmark->enabled());
}

TEST(InputField, TakesTypedTextWhileFocused) {
    ControlScene scene;
    auto& field = scene.Control<Engine::InputField>("Field");
    auto& label = TestSupport::MakeRect("Text", field.transform()).gameObject().AddComponent<Engine::Label>();
    // Keeps the label out of ray casts, so the field's own image takes the click.
    label.raycastTarget = false;
    field.textComponent = &label;
    std::vector<std::string> ends;
    field.onEndEdit.AddListener([&ends](const std::string& text) { ends.push_back(text); });

    // Text that arrives without focus is lost and not kept for later: it must not show up once the
    // field is clicked below.
    scene.engine.input().QueueText("ignored");
    scene.engine.StepFrame();
    EXPECT_EQ(field.text(), "");

    scene.Click({0.0f, 0.0f});
    ASSERT_TRUE(field.isFocused());
    // The escaped bytes are one accented letter of two bytes in UTF-8. Backspace then removes the
    // final o, and the letter has to come through whole in both the field and its label.
    scene.engine.input().QueueText("h\xC3\xA9llo");
    scene.engine.StepFrame();
    scene.engine.PressKey(Engine::KeyCode::Backspace);
    EXPECT_EQ(field.text(), "h\xC3\xA9ll");
    EXPECT_EQ(label.text, "h\xC3\xA9ll");
    // Return gives up the focus and reports the finished text once, which is why the list of ends
    // holds a single entry.
    scene.engine.PressKey(Engine::KeyCode::Return);
    EXPECT_FALSE(field.isFocused());
    EXPECT_THAT(ends, ElementsAre("h\xC3\xA9ll"));

    // Escape restores what the field held when it was focused.
    scene.Click({0.0f, 0.0f});
    scene.engine.input().QueueText("!!");
    scene.engine.StepFrame();
    scene.engine.PressKey(Engine::KeyCode::Escape);
    EXPECT_EQ(field.text(), "h\xC3\xA9ll");

    // Pressing somewhere else ends the edit too.
    scene.Click({0.0f, 0.0f});
    // The field reaches 50 units to either side of the centre, so this press falls well outside
    // it, on no control at all.
    scene.Click({400.0f, 0.0f});
    EXPECT_FALSE(field.isFocused());
}

TEST(InputField, DropsWhatTheContentTypeAndLimitForbid) {
    struct Case {
        Engine::InputField::ContentType type;
        // Zero means no limit. Otherwise it counts characters and not bytes, so a limit of 3 keeps
        // three two-byte letters, six bytes in all.
        int limit;
        const char* typed;
        const char* kept;
    };
    using Type = Engine::InputField::ContentType;
    // The integer row keeps a leading minus but drops the later one, the point and the letter:
    // -12-3.4a becomes -1234. The decimal row keeps the first point alone. In the last row each
    // backspace character in the text removes one letter before c arrives. One literal is split in
    // two because a b right after the hex escape would be read as another hex digit.
    const Case cases[] = {
        {Type::Standard, 0, "a1 -.\x01", "a1 -."},
        {Type::IntegerNumber, 0, "-12-3.4a", "-1234"},
        {Type::DecimalNumber, 0, "1.2.3-", "1.23"},
        {Type::Alphanumeric, 0, "ab_c 9!", "abc9"},
        {Type::Standard, 3, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {Type::Standard, 2,
         "a\xF0\x9F\x8D\x8E"
         "b",
         "a\xF0\x9F\x8D\x8E"},   // a character beyond 16 bits counts once
        {Type::Standard, 0, "ok\xFF", "ok\xEF\xBF\xBD"},                      // broken UTF-8 becomes U+FFFD
        {Type::Standard, 0, "ab\b\bc", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ControlScene scene;
        auto& field = scene.Control<Engine::InputField>("Field");
        field.contentType = c.type;
        field.characterLimit = c.limit;
        // Focuses the field without a click, so no pointer handling takes part in this test.
        field.ActivateInputField();
        scene.engine.input().QueueText(c.typed);
        scene.engine.StepFrame();
        EXPECT_EQ(field.text(), c.kept);
    }
}

TEST(Dropdown, ClickOpensTheListAndAnItemChoosesItsOption) {
    ControlScene scene;
    auto& dropdown = scene.Control<Engine::Dropdown>("Dropdown", {0.0f, 300.0f}, {200.0f, 50.0f});
    auto& caption = TestSupport::MakeRect("Caption", dropdown.transform()).gameObject().AddComponent<Engine::Label>();
    caption.raycastTarget = false;
    dropdown.captionText = &caption;
    // The first option becomes the value when options are added, and the caption shows it without
    // any event.
    dropdown.AddOptions({"Don't VSync", "VSync 1", "VSync 2"});
    std::vector<int> chosen;
    dropdown.onValueChanged.AddListener([&chosen](int index) { chosen.push_back(index); });
    EXPECT_EQ(caption.text, "Don't VSync");

    scene.Click({0.0f, 300.0f});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list hangs below the control, one 50-unit item per option: item 2 is 100 to 150 below.
    scene.Click({0.0f, 300.0f - 25.0f - 125.0f});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text, "VSync 2");
    EXPECT_THAT(chosen, ElementsAre(2));

    dropdown.SetValue(7);   // clamped to the last option, which is already chosen
    dropdown.SetValue(0);
    EXPECT_THAT(chosen, ElementsAre(2, 0));
    dropdown.ClearOptions();
    EXPECT_EQ(caption.text, "");
}

TEST(ScrollView, DragMovesTheContentInsideTheViewport) {
    ControlScene scene;
    auto& scroll = scene.Control<Engine::ScrollView>("Scroll", {}, {200.0f, 200.0f});
    scroll.gameObject().AddComponent<Engine::RectMask>();
    // With vertical movement off, the 40 pixels that the drag below strays upwards must not move
    // the content.
    scroll.vertical = false;
    RectTransform& content = TestSupport::MakeRect("Content", scroll.transform(), {}, {600.0f, 200.0f});
    content.SetPivot({0.0f, 0.5f});
    // The pivot is on the content's left edge and the viewport reaches from -100 to 100, so -100
    // lines up the two left edges, which is position 0. The content can move 600 - 200 = 400
    // units, which puts position 1 at -500.
    content.SetAnchoredPosition({-100.0f, 0.0f});
    scroll.content = &content;
    std::vector<float> positions;
    scroll.onValueChanged.AddListener([&positions](Vector2 value) { positions.push_back(value.x); });
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);

    // Drag 150 to the left: the content follows (past the 10-pixel threshold).
    const Vector2 start = ControlScene::Screen({50.0f, 0.0f});
    scene.engine.MouseDown(start.x, start.y);
    scene.engine.StepFrame();
    for (float dx : {-20.0f, -80.0f, -150.0f}) {
        scene.engine.input().QueueMouseMove({start.x + dx, start.y + 40.0f});
        scene.engine.StepFrame();
    }
    // The drag counts from where it began, 20 pixels from the press, and not from the press
    // itself. The content thus moves 130 units, from -100 to -230.
    EXPECT_NEAR(content.anchoredPosition().x, -100.0f - 150.0f + 20.0f, 1e-3f);
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
    // Dragging far beyond the end is clamped to it.
    scene.engine.input().QueueMouseMove({start.x - 2000.0f, start.y});
    scene.engine.StepFrame();
    scene.engine.MouseUp(start.x - 2000.0f, start.y);
    scene.engine.StepFrame();
    EXPECT_NEAR(content.anchoredPosition().x, -500.0f, 1e-3f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f, 1e-4f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 1.0f, 1e-4f);

    // Half of the 400 units of travel puts the content at -100 - 200 = -300.
    scroll.SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.anchoredPosition().x, -300.0f, 1e-3f);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

// A control's own listener destroys the control's object at once. Faults caught: a dropdown that
// hides its list through the freed dropdown after an item's choice, and a scroll view that moves
// its second axis after the first one's change destroyed it.
TEST(Controls, AControlDestroyedByItsOwnListenerIsNotReadAgain) {
    struct Case {
        const char* name;
        // Builds the control, whose listener calls destroy, and returns its object.
        std::function<Engine::GameObject&(ControlScene&, std::function<void()> destroy)> make;
        std::function<void(ControlScene&)> act;
    };
    const Case cases[] = {
        {"a dropdown's item chosen",
         [](ControlScene& scene, std::function<void()> destroy) -> Engine::GameObject& {
             auto& dropdown = scene.Control<Engine::Dropdown>("Dropdown", {0.0f, 300.0f}, {200.0f, 50.0f});
             dropdown.AddOptions({"one", "two", "three"});
             // The listener outlives the function that adds it, so it keeps its own copy of
             // destroy.
             dropdown.onValueChanged.AddListener([destroy](int) { destroy(); });
             return dropdown.gameObject();
         },
         [](ControlScene& scene) {
             scene.Click({0.0f, 300.0f});
             // Item 1 spans 225 down to 175, and this click lands at 200. It has to be an item
             // other than the first, since choosing the current value again would raise no change.
             scene.Click({0.0f, 300.0f - 25.0f - 75.0f});
         }},
        {"a scroll view moved on both axes",
         [](ControlScene& scene, std::function<void()> destroy) -> Engine::GameObject& {
             auto& scroll = scene.Control<Engine::ScrollView>("Scroll", {}, {200.0f, 200.0f});
             // Larger than the viewport on both axes, so that there is a second axis left to move
             // after the first one's change.
             scroll.content = &TestSupport::MakeRect("Content", scroll.transform(), {}, {600.0f, 600.0f});
             scroll.onValueChanged.AddListener([destroy](Vector2) { destroy(); });
             return scroll.gameObject();
         },
         [](ControlScene& scene) {
             auto* scroll = Engine::GameObject::Find("Scroll")->GetComponent<Engine::ScrollView>();
             // The listener destroys the scroll view during this call, so the pointer must not be
             // used afterwards.
             scroll->SetNormalizedPosition({1.0f, 1.0f});
             static_cast<void>(scene);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlScene scene;
        int changes = 0;
        // Declared ahead of the listener, which captures it by reference and runs after make has
        // returned and filled it in. A plain pointer would dangle once the object is destroyed,
        // while the handle reads as empty.
        Engine::Handle<Engine::GameObject> control;
        control = &c.make(scene, [&scene, &changes, &control] {
            ++changes;
            if (Engine::GameObject* object = control.Get()) scene.engine.runtime().DestroyImmediate(object);
        });
        c.act(scene);
        // A second change would mean that the control went on notifying after its object was gone.
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(control);
    }
}

}  // namespace
