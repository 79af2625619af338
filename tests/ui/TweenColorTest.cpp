/*
 * Checks that the colour tween blends an image towards its target and puts the old colour back
 * when switched off. MakeColorTween builds an image with a tween on the same object; the tests
 * then start the tween, step frames and read the image's colour. With a duration of 1, progress
 * peaks at 0.5 s and falls afterwards, so each run is read no later than that.
 */
#include "ui/TweenColor.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Color;

struct ColorTween {
    Engine::Image* image;
    HalvernTools::TweenColor* tween;
};

ColorTween MakeColorTween(Color start, Color target) {
    auto& object = Engine::GameObject::Create("Tinted");
    auto& image = object.AddComponent<Engine::Image>();
    image.color = start;
    // Kept inactive while the fields are set, so that the creation step, which takes startCol from
    // the image, runs with tgt already assigned.
    object.SetActive(false);
    auto& tween = object.AddComponent<HalvernTools::TweenColor>();
    tween.tgt = &image;
    tween.tgtColor = target;
    tween.duration = 1.0f;
    object.SetActive(true);
    return {&image, &tween};
}

TEST(TweenColor, BlendsFromTheColourItHadWhenSwitchedOn) {
    TestSupport::EngineFixture engine;
    auto [image, tween] = MakeColorTween(Color::red, Color::blue);
    EXPECT_EQ(tween->startCol, Color::red);   // taken at creation
    tween->PlayLooped();
    engine.StepFrame(0.25f);   // progress 0.5
    EXPECT_EQ(image->color, Color(0.5f, 0.0f, 0.5f, 1.0f));
    engine.StepFrame(0.25f);   // progress 1
    EXPECT_EQ(image->color, Color::blue);
}

TEST(TweenColor, SwitchedOffItPutsBackTheColourOfTheLastSwitchOn) {
    TestSupport::EngineFixture engine;
    Engine::Time::SetMaximumDeltaTime(1.0f);   // frames of up to a second stand for game time here, not stalls
    auto [image, tween] = MakeColorTween(Color::red, Color::blue);
    tween->PlayLooped();
    engine.StepFrame(0.25f);
    tween->SetEnabled(false);
    EXPECT_EQ(image->color, Color::red);

    // Switched on again it starts over from that colour.
    tween->PlayLooped();
    // Half the duration in a single step takes progress straight to 1, the full target colour.
    engine.StepFrame(0.5f);
    EXPECT_EQ(image->color, Color::blue);
    tween->SetEnabled(false);
    EXPECT_EQ(image->color, Color::red);
}

}  // namespace
