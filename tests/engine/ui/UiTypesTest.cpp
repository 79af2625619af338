/*
 * Checks that UI components work when they come from scene data or from a copy, not only from
 * direct calls. Scene text is loaded through the fixture, which resolves asset names and
 * references between components, and the resulting objects are then looked up by name and used.
 * Other tests cover rejected asset fields, the placement of instantiated copies, and the creation
 * of a layout group by its type name.
 */
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "support/LogCapture.h"
#include "support/UiTestTree.h"

namespace {

using TestSupport::EngineFixture;

// Ids are shared by objects and components: parent 2 names the Canvas object, while ref 4 names
// the Image component on Play. The caption is stretched over the whole button, with its raycast
// target turned off.
constexpr const char* menuScene = R"({"objects": [
  {"id": 1, "name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"id": 2, "name": "Canvas", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"sortingOrder": 2}}]},
  {"id": 3, "name": "Play", "parent": 2, "components": [
    {"type": "RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0}, "anchorMax": {"x": 0.5, "y": 0},
                                         "anchoredPosition": {"x": 0, "y": 200}, "sizeDelta": {"x": 300, "y": 100}}},
    {"id": 4, "type": "Image", "fields": {"sprite": "Coin", "color": {"r": 1, "g": 0.5, "b": 0, "a": 1}}},
    {"type": "Button", "fields": {"targetGraphic": {"ref": 4}}}]},
  {"id": 5, "name": "Caption", "parent": 3, "components": [
    {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}},
    {"type": "Label", "fields": {"text": "<b>Play</b>", "raycastTarget": false, "alignment": "MiddleCenter"}}]}
]})";

TEST(UiTypes, SceneHoldsAWorkingCanvas) {
    EngineFixture engine;
    // Must be written before the scene is loaded, since loading fails when a sprite name finds no
    // asset. The sprite takes its name from the file name without the extension.
    engine.WriteAsset("Resources/Coin.json", R"({"size": {"x": 64, "y": 32}})");
    ASSERT_TRUE(engine.LoadScene(menuScene));
    auto* play = Engine::GameObject::Find("Play");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<Engine::Button>();
    auto* image = play->GetComponent<Engine::Image>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite.Get(), nullptr);
    EXPECT_EQ(image->sprite->name(), "Coin");
    EXPECT_FLOAT_EQ(image->sprite->size.x, 64.0f);
    EXPECT_EQ(button->targetGraphic.Get(), image);
    auto* caption = Engine::GameObject::Find("Caption")->GetComponent<Engine::Label>();
    // The parsed text is the text field with its markup tags removed.
    EXPECT_EQ(caption->GetParsedText(), "Play");
    EXPECT_EQ(caption->alignment, Engine::TextAnchor::MiddleCenter);

    // Placed from its fields: 200 units above the bottom centre of the 1080 x 1920 canvas.
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // The button is 300 x 100 around (540, 200), so it covers y 150 to 250. The first click hits
    // its centre, and the one at 260 passes 10 units above it and leaves the count at 1.
    engine.Click(540.0f, 200.0f);
    EXPECT_EQ(clicks, 1);
    engine.Click(540.0f, 260.0f);
    EXPECT_EQ(clicks, 1);
}

TEST(UiTypes, UnknownAssetNameIsAnErrorOfTheFile) {
    EngineFixture engine;
    TestSupport::LogCapture log;
    const char* scene = R"({"objects": [{"name": "Icon", "components": [
        {"type": "Image", "fields": {"sprite": "Missing"}}]}]})";
    // The path is passed in so that the log can name the file along with the missing asset.
    EXPECT_FALSE(engine.LoadScene(scene, "Scenes/Icon.json"));
    EXPECT_TRUE(log.Contains("no sprite asset 'Missing'"));
    EXPECT_TRUE(log.Contains("Scenes/Icon.json"));
    // A number is not taken as a name at all, so it gets a message of its own about the expected
    // shape.
    const char* wrongShape = R"({"objects": [{"name": "Icon", "components": [
        {"type": "Image", "fields": {"sprite": 12}}]}]})";
    EXPECT_FALSE(engine.LoadScene(wrongShape));
    EXPECT_TRUE(log.Contains("expected the name of a sprite asset or null"));
}

TEST(UiTypes, CopiesKeepTheirAnchoredPositionUnderANewParent) {
    EngineFixture engine;
    Engine::GameObject& holder = Engine::GameObject::Create("Holder");
    // The holder is not set up as a RectTransform, so the banner's local position here says
    // nothing about where a copy belongs under a canvas.
    Engine::RectTransform& banner = TestSupport::MakeRect("Banner", holder.transform(), {}, {200.0f, 50.0f});
    banner.SetAnchorMin({0.5f, 1.0f});
    banner.SetAnchorMax({0.5f, 1.0f});
    banner.SetAnchoredPosition({0.0f, -10.0f});
    // Zero is tried too, because a copy that should sit exactly on the anchor must still be moved
    // to the top edge of its new parent.
    for (const Engine::Vector2 anchored : {Engine::Vector2{0.0f, -10.0f}, Engine::Vector2{0.0f, 0.0f}}) {
        SCOPED_TRACE(anchored.y);
        banner.SetAnchoredPosition(anchored);
        Engine::Canvas& canvas = TestSupport::MakeCanvas();
        Engine::GameObject& copy = Engine::Instantiate(banner.gameObject(), &canvas.rectTransform());
        // The cast to a reference throws if the copy did not get a RectTransform, which fails the
        // test.
        auto& copyRect = dynamic_cast<Engine::RectTransform&>(copy.transform());
        // Brings the layout up to date before it is read: an anchored y of -10 must then give a
        // local y of 950.
        copyRect.ForceUpdateRectTransforms();
        EXPECT_FLOAT_EQ(copyRect.anchoredPosition().y, anchored.y);
        // The canvas is 1920 tall around its centre: its top edge is at 960.
        EXPECT_FLOAT_EQ(copyRect.localPosition().y, 960.0f + anchored.y);
    }
}

TEST(UiTypes, ALayoutRowIsALayoutGroupThatScenesCanCreate) {
    // A registry of its own is enough here, without a running engine. The types are registered and
    // finalized before the lookup.
    Engine::TypeRegistry registry;
    Engine::RegisterEngineTypes(registry);
    registry.Finalize();
    const Engine::TypeInfo* row = registry.FindByName("HorizontalLayoutGroup", false);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Is(registry.Get<Engine::LayoutGroup>()));
    EXPECT_TRUE(row->CanCreateInstance());
}

}  // namespace
