/*
 * Plays frame animations on effects built in code and checks which frame the picture shows after
 * each engine step, when the effect object goes away and how a copy is played. MakeEffect builds
 * an inactive object, the test sets what it needs and activates it, and PlayInFrame starts the
 * playing from inside an update. Shown then turns the picture's sprite back into a frame index.
 * All helpers work on the one engine fixture, which also holds the sprite assets they write.
 */
#include "ui/AnimatedEffect.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "tests/ui/WindowsTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Sprite;
using Engine::Task;
using HalvernTools::AnimatedEffect;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class AnimatedEffectTest : public ::testing::Test {
protected:
    // An inactive effect object with an image and a sprite renderer for the picture and the shadow.
    AnimatedEffect& MakeEffect(int spriteCount, int shadowCount, bool looped = false) {
        GameObject& object = GameObject::Create("Effect");
        // The object stays inactive until its fields are set: the autoplay test turns autoplay on
        // after this method returns and only then activates the object.
        object.SetActive(false);
        auto& effect = object.AddComponent<AnimatedEffect>();
        effect.pic = &object.AddComponent<Engine::Image>();
        GameObject& shadowObject = GameObject::Create("Shadow", &object.transform());
        effect.shadow = &shadowObject.AddComponent<Engine::Image>();
        effect.picSprite = &GameObject::Create("World", &object.transform()).AddComponent<Engine::SpriteRenderer>();
        for (int i = 0; i < spriteCount; ++i) effect.sprites.emplace_back(NewSprite());
        for (int i = 0; i < shadowCount; ++i) effect.shadows.emplace_back(NewSprite());
        effect.looped = looped;
        return effect;
    }
    // A packaged sprite, so that copies made through the scene form can refer to it by name.
    Sprite* NewSprite() {
        // The counter runs through the whole test, so every sprite has a name of its own: a first
        // effect with six sprites and six shadows takes Frame0 to Frame11, the next one starts at
        // Frame12. Distinct sprites matter because Shown answers with the first match in the list.
        const std::string name = "Frame" + std::to_string(spritesMade++);
        engine.WriteAsset("Resources/" + name + ".json", "{}");
        Sprite* sprite = Engine::Resources::Load<Sprite>(name);
        EXPECT_NE(sprite, nullptr);
        return sprite;
    }
    // The frame the picture shows: its index in the effect's sprite list, -1 for another.
    static int Shown(const AnimatedEffect& effect) {
        for (std::size_t i = 0; i < effect.sprites.size(); ++i) {
            if (effect.pic->sprite.Get() == effect.sprites[i].Get()) return static_cast<int>(i);
        }
        return -1;
    }
    // Starts Play(30) from a frame step, as game code would.
    Task<void> PlayInFrame(AnimatedEffect& effect, float delta) {
        Task<void> playing;
        auto& probe = GameObject::Create("Probe").AddComponent<WindowTests::Probe>();
        probe.onUpdate = [&] {
            probe.onUpdate = nullptr;
            playing = effect.Play(30.0f);
        };
        // The step runs the probe's update, which fills the task before it is returned. This
        // step's delta already counts for the playing: at 0.045 s the first frame shown is 1, not
        // 0.
        engine.StepFrame(delta);
        return playing;
    }

    TestSupport::EngineFixture engine{WindowTests::Options()};
    int spritesMade = 0;
};

TEST_F(AnimatedEffectTest, SixSpritesAtThirtyFramesASecondEndInTheFirstFrameBeginningAtFifthOfASecond) {
    struct Case {
        float delta;
        std::vector<int> shownAfterEachFrame;   // the last entry's frame is the one that destroys it
    };
    // Each expected index is the time at the end of the step times 30, rounded down and held at
    // the last sprite, 5. With 0.045 s that is 1.35, 2.7, 4.05, 5.4 and 6.75, giving 1, 2, 4, 5,
    // 5. The step after these begins at 0.225 s, past the 6 / 30 = 0.2 s the sprites last, and
    // destroys the effect.
    const Case cases[] = {
        {0.03f, {0, 1, 2, 3, 4, 5, 5, 5}},   // frame 7 begins at 0.21 s
        {0.045f, {1, 2, 4, 5, 5, 5}},        // frame 5 begins at 0.225 s
        {0.07f, {2, 4, 5, 5}},               // frame 3 begins at 0.21 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        TestSupport::LogCapture capture;
        AnimatedEffect& effect = MakeEffect(6, 6);
        effect.gameObject().SetActive(true);
        // The handle turns false once the effect is destroyed, which the plain reference cannot
        // tell.
        const Engine::Handle<AnimatedEffect> handle(&effect);
        std::vector<int> shown;
        Task<void> playing = PlayInFrame(effect, c.delta);
        shown.push_back(Shown(effect));
        // The limit of 20 keeps an effect that never ends from hanging the test; the longest
        // expected row has 8 entries.
        while (handle && shown.size() < 20) {
            const int before = Shown(*handle);
            engine.StepFrame(c.delta);
            // In the step that destroys the effect there is no picture left to read, so the index
            // from before is entered again. That is why each row ends with a repeated 5.
            shown.push_back(handle ? Shown(*handle) : before);
        }
        EXPECT_THAT(shown, ElementsAreArray(c.shownAfterEachFrame));
        EXPECT_FALSE(handle);
        EXPECT_TRUE(playing.IsCompletedSuccessfully());
        EXPECT_THAT(capture.Errors(), IsEmpty());
    }
}

TEST_F(AnimatedEffectTest, ALoopedEffectKeepsCycling) {
    AnimatedEffect& effect = MakeEffect(3, 3, true);
    effect.gameObject().SetActive(true);
    Task<void> playing = PlayInFrame(effect, 0.05f);   // 0.1 s a loop, two frames a loop
    std::vector<int> shown{Shown(effect)};
    for (int i = 0; i < 7; ++i) {
        engine.StepFrame(0.05f);
        shown.push_back(Shown(effect));
    }
    // One step reaches 0.05 x 30 = 1.5, which is frame 1; two reach 3.0, which wraps round to
    // frame 0. Frame 2 falls between the steps and is never seen.
    EXPECT_THAT(shown, ElementsAreArray({1, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_FALSE(playing.IsCompleted());
    engine.runtime().Destroy(&effect.gameObject());   // from outside: the playing ends quietly
    // The steps give the waiting playing a chance to notice that its object is gone; from here on
    // just the task is looked at, not the effect.
    engine.StepFrames(2, 0.05f);
    EXPECT_TRUE(playing.IsCompletedSuccessfully());
}

TEST_F(AnimatedEffectTest, FrameListsAreBoundsChecked) {
    struct Case {
        const char* name;
        int sprites;
        int shadows;
        bool looped;
    };
    const Case cases[] = {{"no sprites", 0, 0, false},
                          {"no sprites, looped", 0, 0, true},
                          {"fewer shadows", 4, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture capture;
        AnimatedEffect& effect = MakeEffect(c.sprites, c.shadows, c.looped);
        effect.gameObject().SetActive(true);
        const Engine::Handle<AnimatedEffect> handle(&effect);
        Task<void> playing = PlayInFrame(effect, 0.02f);
        // With the step in PlayInFrame this makes 21 steps, 0.42 s, well past the 4 / 30 = 0.13 s
        // that the longest case lasts. What is still alive afterwards is alive because it loops.
        engine.StepFrames(20, 0.02f);
        EXPECT_THAT(capture.Errors(), IsEmpty());
        EXPECT_EQ(static_cast<bool>(handle), c.looped);
        // A looped effect does not end by itself and would otherwise run on into the next case.
        if (handle) engine.runtime().Destroy(&handle->gameObject());
        engine.StepFrame();
    }
}

TEST_F(AnimatedEffectTest, ShowIndFillsEverySetTargetThatHasTheFrame) {
    AnimatedEffect& effect = MakeEffect(3, 1);
    effect.ShowInd(0);
    EXPECT_EQ(effect.pic->sprite.Get(), effect.sprites[0].Get());
    EXPECT_EQ(effect.picSprite->sprite.Get(), effect.sprites[0].Get());
    EXPECT_EQ(effect.shadow->sprite.Get(), effect.shadows[0].Get());
    effect.ShowInd(2);   // no shadow frame 2: the shadow keeps frame 0
    EXPECT_EQ(effect.pic->sprite.Get(), effect.sprites[2].Get());
    EXPECT_EQ(effect.shadow->sprite.Get(), effect.shadows[0].Get());
    // Indices past the end and below zero are ignored, so the picture keeps frame 2.
    effect.ShowInd(7);
    effect.ShowInd(-1);
    EXPECT_EQ(effect.pic->sprite.Get(), effect.sprites[2].Get());
}

TEST_F(AnimatedEffectTest, AutoplayStartsWhenCreatedAndPlayInstancePlaysACopyWhereAsked) {
    TestSupport::LogCapture capture;
    AnimatedEffect& autoplayed = MakeEffect(2, 0);
    autoplayed.autoplay = true;
    const Engine::Handle<AnimatedEffect> autoHandle(&autoplayed);
    autoplayed.gameObject().SetActive(true);
    // No frame has been stepped yet: activating the object is enough to show the first sprite.
    EXPECT_EQ(Shown(autoplayed), 0);
    engine.StepFrames(10, 0.05f);
    EXPECT_FALSE(autoHandle);

    AnimatedEffect& original = MakeEffect(2, 0);
    original.gameObject().SetActive(true);
    GameObject& parent = GameObject::Create("Parent");
    // The parent stands away from the origin so that a world position taken for a local one is
    // noticed: the copy's x would then be 101 instead of 1.
    parent.transform().SetPosition({100.0f, 0.0f, 0.0f});
    Task<void> playing = original.PlayInstance({1.0f, 2.0f, 3.0f}, &parent.transform());
    ASSERT_EQ(parent.transform().childCount(), 1);
    Engine::Transform& copy = parent.transform().GetChild(0);
    EXPECT_EQ(copy.position(), Engine::Vector3(1.0f, 2.0f, 3.0f));
    engine.StepFrames(10, 0.05f);
    EXPECT_EQ(Shown(original), -1);   // the original is left as it was
    EXPECT_TRUE(playing.IsCompletedSuccessfully());
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_THAT(capture.Errors(), IsEmpty());
}

}  // namespace
