/*
 * Checks the widgets that keep the interface clear of a screen notch, and the settings that
 * measure it. A helper struct fakes a notched screen with a scaled canvas, and the expected
 * offsets are the notch in pixels converted to canvas units. The widgets apply themselves when
 * added and again on later frames, so a change of the screen needs a stepped frame before it is
 * checked. A screen of zero height has to give no inset and no strip. The last test builds the
 * same widgets from scene text.
 */
#include "ui/SafeRect.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/ui/WidgetTestSupport.h"
#include "ui/Joystick.h"
#include "ui/NotchRect.h"
#include "ui/ScreenSettings.h"
#include "ui/TopShiftForNotch.h"

namespace {

using Engine::RectTransform;
using Engine::ScreenOrientation;
using Engine::Vector2;
using HalvernTools::NotchRect;
using HalvernTools::SafeRect;
using HalvernTools::ScreenSettings;
using HalvernTools::TopShiftForNotch;

// A 1080 x 2400 screen with a 100-pixel notch and a canvas scaled to 1920 units of height.
struct NotchedScreen {
    TestSupport::EngineFixture engine{WidgetTests::Options()};
    Engine::Canvas* canvas = nullptr;

    NotchedScreen() {
        Engine::Screen::SetSize(1080, 2400);
        Engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 2300.0f});
        canvas = &TestSupport::MakeCanvas();
        auto& scaler = canvas->gameObject().AddComponent<Engine::CanvasScaler>();
        scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080.0f, 1920.0f};
        // Matching on height alone makes the scale 2400 / 1920 = 1.25 pixels per unit, so the
        // 100-pixel notch becomes the 80 units expected below.
        scaler.matchWidthOrHeight = 1.0f;
        // Applies the scale at once, since some tests check a widget right after adding it, with
        // no frame stepped in between.
        canvas->ApplyScreen();
    }
    RectTransform& root() const { return canvas->rectTransform(); }
};

TEST(SafeRect, InsetsOnTheNotchSideInEveryOrientation) {
    struct Case {
        ScreenOrientation orientation;
        Vector2 offsetMin;
        Vector2 offsetMax;
    };
    // An inset on the left or bottom is a positive offsetMin, and one on the right or top a
    // negative offsetMax. Only the reported orientation differs between the rows; the screen size
    // and safe area do not, so the inset is 80 each time.
    const Case cases[] = {
        {ScreenOrientation::Portrait, {0.0f, 0.0f}, {0.0f, -80.0f}},
        {ScreenOrientation::PortraitUpsideDown, {0.0f, 80.0f}, {0.0f, 0.0f}},
        {ScreenOrientation::LandscapeLeft, {80.0f, 0.0f}, {0.0f, 0.0f}},
        {ScreenOrientation::LandscapeRight, {0.0f, 0.0f}, {-80.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        NotchedScreen screen;
        // The orientation is set before the component is added, because the checks run without a
        // frame and see what the widget applied on being added.
        Engine::Screen::SetOrientation(c.orientation);
        RectTransform& area = TestSupport::MakeRect("Safe", screen.root());
        area.gameObject().AddComponent<SafeRect>();
        EXPECT_NEAR(area.offsetMin().x, c.offsetMin.x, 1e-3f);
        EXPECT_NEAR(area.offsetMin().y, c.offsetMin.y, 1e-3f);
        EXPECT_NEAR(area.offsetMax().x, c.offsetMax.x, 1e-3f);
        EXPECT_NEAR(area.offsetMax().y, c.offsetMax.y, 1e-3f);
        // With the anchors stretched from 0 to 1 the offsets count from the parent's own edges,
        // which is what makes them insets.
        EXPECT_FLOAT_EQ(area.anchorMin().x, 0.0f);
        EXPECT_FLOAT_EQ(area.anchorMax().y, 1.0f);
    }
}

TEST(SafeRect, ReappliesAfterARotationAndWithoutAScreenGivesNoInset) {
    NotchedScreen screen;
    RectTransform& area = TestSupport::MakeRect("Safe", screen.root());
    area.gameObject().AddComponent<SafeRect>();
    EXPECT_NEAR(area.offsetMax().y, -80.0f, 1e-3f);
    // The rotation has to move the inset: the left edge gains 80 and the old top inset goes back
    // to 0. Leaving the old one in place would shrink the area twice.
    Engine::Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    screen.engine.StepFrame();
    EXPECT_NEAR(area.offsetMin().x, 80.0f, 1e-3f);
    EXPECT_NEAR(area.offsetMax().y, 0.0f, 1e-3f);

    // A screen of no height: the ratio is undefined, so there is no inset at all.
    screen.engine.runtime().screen().height = 0;
    screen.engine.StepFrame();
    EXPECT_FLOAT_EQ(area.offsetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(area.offsetMax().y, 0.0f);
}

TEST(ScreenSettings, DeviceTableForcesTheTopMargin) {
    struct Case {
        const char* model;
        int notch;
    };
    // The safe area alone gives 100, so the first row shows the table overriding it with 90. The
    // last row is the same model in lower case and falls back to 100, so the match depends on
    // case.
    const Case cases[] = {{"iPhone11,8", 90}, {"HUAWEI EML-L29", 100}, {"Pixel 7", 100}, {"iphone11,8", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        NotchedScreen screen;
        screen.engine.runtime().application().deviceModel = c.model;
        EXPECT_EQ(ScreenSettings::notchHeight(), c.notch);
    }
    NotchedScreen screen;
    // The area is x, y, width, height. The top margin is 2400 - 30 - 2300 = 70 and the right one
    // 1080 - 10 - 1050 = 20; left and bottom are x and y themselves.
    Engine::Screen::SetSafeArea({10.0f, 30.0f, 1050.0f, 2300.0f});
    const HalvernTools::ScreenMargins margins = ScreenSettings::margins();
    EXPECT_EQ(margins.topMargin, 70);
    EXPECT_EQ(margins.bottomMargin, 30);
    EXPECT_EQ(margins.leftMargin, 10);
    EXPECT_EQ(margins.rightMargin, 20);
    // In the editor the settings asset's simulated margins apply.
    screen.engine.runtime().application().isEditor = true;
    // 44 differs from the 70 measured above, so the check can tell which source was used.
    ScreenSettings::instance().marginsInEditor.topMargin = 44;
    EXPECT_EQ(ScreenSettings::notchHeight(), 44);
}

TEST(NotchRect, StripAsTallAsTheNotchFollowingOnlyTheNotch) {
    NotchedScreen screen;
    RectTransform& strip = TestSupport::MakeRect("Notch", screen.root());
    auto& notch = strip.gameObject().AddComponent<NotchRect>();
    EXPECT_NEAR(strip.rect().height, 80.0f, 1e-3f);
    EXPECT_NEAR(strip.rect().width, screen.root().rect().width, 1e-3f);
    // A pivot at the top edge makes the strip extend downwards when its height changes.
    EXPECT_FLOAT_EQ(strip.pivot().y, 1.0f);

    // The screen grows taller: the strip keeps its height while the notch stays the same...
    Engine::Screen::SetSize(1080, 3000);
    // The notch is still 3000 - 2900 = 100 pixels. Recomputing at the new scale would give 100 *
    // 1920 / 3000 = 64, so the 80 below proves that the strip was left alone.
    Engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 2900.0f});
    screen.engine.StepFrame();
    EXPECT_NEAR(strip.rect().height, 80.0f, 1e-3f);
    // ... and follows when the notch changes.
    notch.additionalHeight = 50.0f;
    screen.engine.StepFrame();
    // 100 pixels of notch plus 50 extra make 150, and at the new scale that is 96 units.
    EXPECT_NEAR(strip.rect().height, 150.0f * 1920.0f / 3000.0f, 1e-3f);

    // No screen height: no division by zero, no strip.
    screen.engine.runtime().screen().height = 0;
    // The extra height changes too, so that the strip has a reason to recompute while the screen
    // height is zero.
    notch.additionalHeight = 10.0f;
    screen.engine.StepFrame();
    EXPECT_FLOAT_EQ(strip.rect().height, 0.0f);
}

TEST(TopShiftForNotch, LowersTheTopEdgeByTheNotch) {
    NotchedScreen screen;
    // The panel starts small and off centre to show that the component replaces its whole vertical
    // layout: the bottom offset becomes 0 and the height 1920 - 80 = 1840.
    RectTransform& panel = TestSupport::MakeRect("Panel", screen.root(), {30.0f, 40.0f}, {10.0f, 10.0f});
    panel.gameObject().AddComponent<TopShiftForNotch>();
    screen.engine.StepFrame();
    EXPECT_NEAR(panel.offsetMax().y, -80.0f, 1e-3f);
    EXPECT_NEAR(panel.offsetMin().y, 0.0f, 1e-3f);
    EXPECT_NEAR(panel.rect().height, 1920.0f - 80.0f, 1e-3f);

    screen.engine.runtime().screen().height = 0;
    screen.engine.StepFrame();
    EXPECT_FLOAT_EQ(panel.offsetMax().y, 0.0f);
}

}  // namespace

namespace {

// Builds the widgets by type name from scene text and checks that numbers, flags, an enum given by
// name and a reference all reach their fields.
TEST(SafeRect, SceneFormHoldsTheScreenWidgets) {
    TestSupport::EngineFixture engine(WidgetTests::Options());
    // The screen is set up before the scene is loaded, because the inset is checked without
    // stepping a frame.
    Engine::Screen::SetSize(1080, 2400);
    Engine::Screen::SetSafeArea({0.0f, 0.0f, 1080.0f, 2300.0f});
    const char* scene = R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": {"x": 1080, "y": 1920}, "matchWidthOrHeight": 1}}]},
      {"id": 2, "name": "Safe", "parent": 1, "components": [
        {"type": "RectTransform"},
        {"type": "SafeRect", "fields": {"additionalNotchHeight": 25}}]},
      {"id": 3, "name": "Stick", "parent": 2, "components": [
        {"type": "RectTransform"},
        {"type": "Image"},
        {"type": "Joystick", "fields": {"maxDistance": 150, "isFixed": true, "originView": {"ref": 4}}}]},
      {"id": 4, "name": "Base", "parent": 3, "components": [{"type": "RectTransform"}]}
    ]})";
    ASSERT_TRUE(engine.LoadScene(scene));
    Engine::GameObject* safe = Engine::GameObject::Find("Safe");
    ASSERT_NE(safe, nullptr);
    // transform() gives the base type, while the offsets belong to RectTransform, hence the cast.
    auto& rect = dynamic_cast<Engine::RectTransform&>(safe->transform());
    EXPECT_NEAR(rect.offsetMax().y, -100.0f, 1e-3f);   // (100 + 25) pixels at 1920 / 2400
    auto* stick = Engine::GameObject::Find("Stick")->GetComponent<HalvernTools::Joystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_FLOAT_EQ(stick->maxDistance, 150.0f);
    EXPECT_TRUE(stick->isFixed);
    // The scene refers to object 4 before that object is listed, so references must be resolved
    // after all objects exist. The id names the object, and the field receives its transform.
    EXPECT_EQ(stick->originView.Get(), &Engine::GameObject::Find("Base")->transform());
}

}  // namespace
