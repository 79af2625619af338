/*
 * Drives finger markers through a running engine fixture: simulated fingers go down,
 * TouchesManager records them as touches, and TouchesView shows a marker for each while
 * showTouches is on. Markers come from a pool and return to it once their disappear clip has
 * ended, so the tests mostly compare the pool's size with the number of child objects. The shared
 * setup switches the view's object on last, because the view looks for its template as soon as it
 * wakes. The clip lengths set the waits: a step under 0.25 s lands inside the disappear clip, a
 * longer one past it.
 */
#include "services/input/TouchesView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "services/input/TouchSettings.h"
#include "services/input/TouchesManager.h"
#include "support/LogCapture.h"
#include "support/UiTestTree.h"
#include "tests/services/ServicesTestSupport.h"
#include "ui/FillParentRect.h"

namespace {

using HalvernTools::TouchesView;
using HalvernTools::TouchView;

// A finger-marker view on an overlay canvas, with a marker template whose clips last 0.25 s.
struct Markers {
    // Built before the canvas and torn down last: the objects made below live in this engine.
    TestSupport::EngineFixture engine{ServicesTests::Options()};
    Engine::AnimationClip appear{"appear", 0.25f};
    Engine::AnimationClip disappear{"disappear", 0.25f};
    Engine::AnimationClip idle{"idle", 0.5f};
    Engine::Sprite pressed{"Pressed", {64.0f, 64.0f}};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    TouchesView* view = nullptr;

    Markers() {
        // Made first, so it tracks each frame's fingers before the view mirrors them.
        static_cast<void>(HalvernTools::TouchesManager::instance());
        HalvernTools::TouchSettings::instance().picPressed = &pressed;
        Engine::GameObject& holder = Engine::GameObject::Create("Holder");
        // An inactive parent keeps the template itself from showing, and being outside the view it
        // stays out of Children().
        holder.SetActive(false);
        Engine::RectTransform& marker = TestSupport::MakeRect("Marker", holder.transform(), {}, {50.0f, 50.0f});
        auto& player = marker.gameObject().AddComponent<Engine::ClipPlayer>();
        auto& markerView = marker.gameObject().AddComponent<TouchView>();
        markerView.anim = &player;
        markerView.appear = &appear;
        markerView.disappear = &disappear;
        markerView.idle = &idle;
        Engine::RectTransform& pic = TestSupport::MakeImageRect("Pic", marker);
        markerView.picPressed = pic.gameObject().GetComponent<Engine::Image>();

        Engine::RectTransform& area = TestSupport::MakeRect("Touches", canvas.rectTransform());
        HalvernTools::FillParentRect::Fill(area);
        // Adding a component to an active object wakes it at once, and the view would then report
        // a missing template; so the object stays off until templateView is set.
        area.gameObject().SetActive(false);
        view = &area.gameObject().AddComponent<TouchesView>();
        view->templateView = &markerView;
        area.gameObject().SetActive(true);
    }
    // Counts markers in use and pooled ones alike, so a higher number means a marker was made
    // rather than reused.
    int Children() const { return view->transform().childCount(); }
};

TEST(TouchesView, MakesStartCountMarkersAndPoolsThem) {
    Markers m;
    EXPECT_EQ(m.Children(), 2);
    EXPECT_EQ(m.view->pool.size(), 2u);
    EXPECT_FALSE(m.view->pool.front()->gameObject().activeSelf());
    EXPECT_EQ(TouchesView::instance(), m.view);

    m.view->showTouches = true;
    m.engine.FingerDown(0, 100.0f, 100.0f);
    m.engine.FingerDown(1, 200.0f, 200.0f);
    // The screen's centre is (540, 960), so this finger's marker belongs at (30, -40) from the
    // centre.
    m.engine.FingerDown(2, 540.0f + 30.0f, 960.0f - 40.0f);
    m.engine.StepFrame();   // the manager sees the fingers
    m.engine.StepFrame();   // and the view mirrors them
    EXPECT_EQ(m.view->touchViewsFromInputTouches.size(), 3u);
    EXPECT_EQ(m.Children(), 3);   // one more was made when the pool ran dry
    EXPECT_TRUE(m.view->pool.empty());
    // The key is the finger's id. The reference holds to the end of the test, as markers are
    // switched off, not destroyed.
    TouchView& third = *m.view->touchViewsFromInputTouches.at(2);
    EXPECT_TRUE(third.gameObject().activeSelf());
    EXPECT_NEAR(third.transform().localPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(third.transform().localPosition().y, -40.0f, 1e-3f);
    EXPECT_EQ(third.picPressed->sprite.Get(), &m.pressed);

    m.engine.FingerUp(0, 100.0f, 100.0f);
    m.engine.FingerUp(1, 200.0f, 200.0f);
    m.engine.FingerUp(2, 570.0f, 920.0f);
    // Covers the fingers' ending frame, the frame in which their touches go, and the 0.25 s
    // disappear clip.
    m.engine.StepSeconds(0.5f);
    EXPECT_TRUE(m.view->touchViewsFromInputTouches.empty());
    EXPECT_EQ(m.view->pool.size(), 3u);
    EXPECT_EQ(m.Children(), 3);   // never destroyed
    EXPECT_FALSE(third.gameObject().activeSelf());
}

// A marker pooled twice would later be handed to two owners. The pool starts with 2, CreateTouch
// leaves 1 and a single return makes 2; a double return would make 3.
TEST(TouchesView, DisappearingTwiceReturnsTheMarkerOnce) {
    Markers m;
    TouchView& marker = m.view->CreateTouch();
    EXPECT_EQ(m.view->pool.size(), 1u);
    marker.Disappear();
    marker.Disappear();
    m.engine.StepSeconds(0.1f);
    EXPECT_TRUE(marker.gameObject().activeSelf());   // still playing its disappear clip
    m.engine.StepSeconds(0.3f);
    EXPECT_FALSE(marker.gameObject().activeSelf());
    EXPECT_EQ(m.view->pool.size(), 2u);
    EXPECT_EQ(m.view->pool.back().Get(), &marker);
    // The pool hands out two different markers.
    TouchView& a = m.view->CreateTouch();
    TouchView& b = m.view->CreateTouch();
    EXPECT_NE(&a, &b);
}

TEST(TouchesView, MarkerShownAgainWhileDisappearingStaysShown) {
    Markers m;
    TouchView& marker = m.view->CreateTouch();
    marker.Disappear();
    m.engine.StepSeconds(0.1f);
    // Comes 0.1 s into the 0.25 s clip and must cancel the pending return: 0.6 s after Disappear
    // the marker is still active and the pool still holds 1.
    marker.Appear();
    m.engine.StepSeconds(0.5f);
    EXPECT_TRUE(marker.gameObject().activeSelf());
    EXPECT_EQ(m.view->pool.size(), 1u);
}

TEST(TouchesView, MirrorsDoNotTouchMarkersHandedOut) {
    Markers m;
    // Takes one of the two pooled markers and the finger's mirror takes the other, so the 1 in the
    // pool at the end is the mirror, returned.
    TouchView& own = m.view->CreateTouch();
    own.isTapping = true;
    m.view->showTouches = true;
    m.engine.FingerDown(0, 100.0f, 100.0f);
    m.engine.StepFrames(2);
    // The finger is still down: switching showTouches off is enough to send its mirror back.
    m.view->showTouches = false;
    m.engine.StepSeconds(0.6f);
    EXPECT_TRUE(own.gameObject().activeSelf());
    EXPECT_TRUE(own.anim->isPlaying());   // the idle clip loops while tapping
    EXPECT_EQ(own.anim->playingClip(), &m.idle);
    EXPECT_EQ(m.view->pool.size(), 1u);
}

TEST(TouchesView, MissingTemplateIsReported) {
    TestSupport::EngineFixture engine(ServicesTests::Options());
    TestSupport::LogCapture log;
    // The object is active, so the error is logged while the component is being added; no frame is
    // stepped.
    Engine::GameObject::Create("Touches").AddComponent<TouchesView>();
    EXPECT_TRUE(log.Contains("has no marker template"));
}

}  // namespace
