#pragma once

// The tutorial's scene parts in the scene form, for the tutorial tests: an overlay canvas (scale 1
// on the 1080 x 1920 headless screen, so canvas units are screen pixels) with an event system, the
// tutorial manager, a tutorial button and a reference standing for it, a pool of finger markers,
// and the highlighter, marker and assistant templates (a test adds the assistant when it wants one). The registry holds
// the engine UI, foundation, toolkit UI, services and framework types, then whatever the test adds.

#include <functional>

#include <gtest/gtest.h>

#include "ECSGame/ECSGameTypes.h"
#include "ECSGame/tutorial/TutorialAssistantView.h"
#include "ECSGame/tutorial/TutorialButton.h"
#include "ECSGame/tutorial/TutorialButtonReference.h"
#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fwd.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ResourceService.h"
#include "foundation/FoundationTypes.h"
#include "services/ServicesTypes.h"
#include "services/input/TouchesView.h"
#include "support/EngineFixture.h"
#include "ui/UiTypes.h"

namespace TutorialTests {

inline TestSupport::EngineFixtureOptions Options(std::function<void(Engine::TypeRegistry&)> extra = {}) {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [extra](Engine::TypeRegistry& registry) {
        HalvernTools::RegisterFoundationTypes(registry);
        HalvernTools::RegisterUiTypes(registry);
        HalvernTools::RegisterServicesTypes(registry);
        HalvernTools::ECSGame::RegisterECSGameTypes(registry);
        if (extra) extra(registry);
    };
    return options;
}

// The button covers screen x 240..440, y 610..710 (centre 340, 660); the reference covers
// x 640..840, y 1210..1310 (centre 740, 1260). Object ids: button 13, reference 23, manager 32,
// marker pool 42.
constexpr const char* buttonScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
    {"id": 2, "type": "RectTransform"},
    {"id": 3, "type": "Canvas"}]},
  {"id": 4, "name": "EventSystem", "components": [{"id": 5, "type": "EventSystem"}]},
  {"id": 10, "name": "Button", "parent": 1, "components": [
    {"id": 11, "type": "RectTransform", "fields": {"anchoredPosition": {"x": -200, "y": -300}, "sizeDelta": {"x": 200, "y": 100}}},
    {"id": 12, "type": "Image"},
    {"id": 13, "type": "TutorialButton", "fields": {
      "showTouch": true, "touchShift": {"x": 10, "y": -20, "z": 5},
      "highlighterTemplate": {"template": "TutorialHighlighter"}, "dynamic": false}}]},
  {"id": 20, "name": "Reference", "parent": 1, "components": [
    {"id": 21, "type": "RectTransform", "fields": {"anchoredPosition": {"x": 200, "y": 300}, "sizeDelta": {"x": 200, "y": 100}}},
    {"id": 22, "type": "Image"},
    {"id": 23, "type": "TutorialButtonReference", "fields": {"tutorialButton": {"ref": 13}}}]},
  {"id": 30, "name": "Tutorial", "parent": 1, "components": [
    {"id": 31, "type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}},
    {"id": 32, "type": "TutorialManager"}]},
  {"id": 40, "name": "Touches", "parent": 1, "components": [
    {"id": 41, "type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}},
    {"id": 42, "type": "TouchesView", "fields": {"template": {"template": "TutorialMarker"}, "StartCount": 1}}]}
]})";

// A full-screen overlay with the hole (no ray-cast targets, so presses reach the button) and the
// help text; margin 20 x 10.
constexpr const char* highlighterTemplate = R"({"objects": [
  {"id": 1, "name": "TutorialHighlighter", "components": [
    {"id": 2, "type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}},
    {"id": 3, "type": "Highlighter", "fields": {"helpText": {"ref": 12}, "dimMaskRect": {"ref": 21}, "margin": {"x": 20, "y": 10}}}]},
  {"id": 10, "name": "Help", "parent": 1, "components": [
    {"id": 11, "type": "RectTransform", "fields": {"anchoredPosition": {"x": 0, "y": 400}, "sizeDelta": {"x": 600, "y": 100}}},
    {"id": 12, "type": "Label", "fields": {"raycastTarget": false}}]},
  {"id": 20, "name": "Hole", "parent": 1, "components": [{"id": 21, "type": "RectTransform"}]}
]})";

constexpr const char* markerTemplate = R"({"objects": [
  {"id": 1, "name": "TutorialMarker", "components": [
    {"id": 2, "type": "RectTransform", "fields": {"sizeDelta": {"x": 80, "y": 80}}},
    {"id": 3, "type": "TouchView"}]}
]})";

// The assistant panel: its panel object (with the animator) and the close hint start hidden.
constexpr const char* assistantTemplate = R"({"objects": [
  {"id": 10, "name": "Assistant", "components": [
    {"id": 11, "type": "RectTransform"},
    {"id": 12, "type": "TutorialAssistantView", "fields": {
      "textLabel": {"ref": 32}, "parent": {"ref": 20}, "anim": {"ref": 22}, "canCloseParent": {"ref": 40},
      "letterDelay": 0.1, "skipTextAnimationOnTap": true, "tutorialButton": null}}]},
  {"id": 20, "name": "Panel", "parent": 10, "active": false, "components": [
    {"id": 21, "type": "RectTransform"},
    {"id": 22, "type": "Animator"}]},
  {"id": 30, "name": "Text", "parent": 20, "components": [
    {"id": 31, "type": "RectTransform"},
    {"id": 32, "type": "Label", "fields": {"raycastTarget": false}}]},
  {"id": 40, "name": "CloseHint", "parent": 20, "active": false, "components": [{"id": 41, "type": "RectTransform"}]}
]})";

constexpr const char* canvasScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
    {"id": 2, "type": "RectTransform"},
    {"id": 3, "type": "Canvas"}]}
]})";

// Writes the templates the scenes and tests refer to; call before loading a scene.
inline void WriteTemplates(TestSupport::EngineFixture& engine) {
    engine.WriteAsset("Resources/TutorialHighlighter.json", highlighterTemplate);
    engine.WriteAsset("Resources/TutorialMarker.json", markerTemplate);
    engine.WriteAsset("Resources/TutorialAssistant.json", assistantTemplate);
}

// A copy of the assistant template under the first object named parentName.
inline HalvernTools::ECSGame::Tutorial::TutorialAssistantView& AddAssistant(TestSupport::EngineFixture& engine,
                                                                            const char* parentName = "Canvas") {
    Engine::GameObject* original = engine.runtime().resources().LoadTemplate("TutorialAssistant");
    HT_ASSERT(original != nullptr, "the assistant template loads");
    Engine::GameObject* parent = Engine::GameObject::Find(parentName);
    HT_ASSERT(parent != nullptr, "the assistant's parent exists");
    Engine::GameObject& copy = Engine::Instantiate(*original, &parent->transform());
    return *copy.GetComponent<HalvernTools::ECSGame::Tutorial::TutorialAssistantView>();
}

// The button scene, loaded and two frames on.
class ButtonSceneTest : public testing::Test {
protected:
    ButtonSceneTest() : engine(Options()) {}
    void SetUp() override {
        WriteTemplates(engine);
        ASSERT_TRUE(engine.LoadScene(buttonScene));
        button = Engine::GameObject::Find("Button")->GetComponent<HalvernTools::ECSGame::Tutorial::TutorialButton>();
        reference = Engine::GameObject::Find("Reference")
                        ->GetComponent<HalvernTools::ECSGame::Tutorial::TutorialButtonReference>();
        markers = Engine::GameObject::Find("Touches")->GetComponent<HalvernTools::TouchesView>();
        engine.StepFrames(2);
    }

    TestSupport::EngineFixture engine;
    HalvernTools::ECSGame::Tutorial::TutorialButton* button = nullptr;
    HalvernTools::ECSGame::Tutorial::TutorialButtonReference* reference = nullptr;
    HalvernTools::TouchesView* markers = nullptr;
};

}  // namespace TutorialTests
