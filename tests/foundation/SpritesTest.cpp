/*
 * Checks how animation time becomes a sprite on screen. A process or a start time gives a progress
 * or a frame count, which gives an index into a sprite list or a storyboard, and the sprite found
 * there goes to an image, a renderer or a picture with its shadow. Expected values rest on 30
 * frames a second. Tests that show sprites create an EngineFixture first and set its clock where
 * the result depends on the current time. Several checks build on the sprite left by the step
 * before, so their order matters.
 */
#include "foundation/Sprites.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "foundation/AnimationStoryboard.h"
#include "foundation/ImgAndShadow.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using TestSupport::EngineFixture;
using TestSupport::LogCapture;
using namespace HalvernTools;
using ECSGame::DurableProcess;

// Owns count sprites named "0", "1", ... and lists them.
struct SpriteStrip {
    // The list points at sprites held here. Each sprite has its own heap allocation, so its
    // address stays the same while the vector grows.
    std::vector<std::unique_ptr<Engine::Sprite>> owned;
    Sprites::SpriteList list;
    explicit SpriteStrip(int count, const std::string& prefix = "") {
        for (int i = 0; i < count; ++i) {
            owned.push_back(std::make_unique<Engine::Sprite>(prefix + std::to_string(i), Engine::Vector2(8.0f, 8.0f)));
            list.emplace_back(owned.back().get());
        }
    }
};

// An image without a sprite gets a name of its own, so a failed comparison prints text and no null
// is followed.
std::string Shown(const Engine::Image& image) { return image.sprite ? image.sprite->name() : "<none>"; }

// Sets the clock directly and runs no frame, so a test can jump to an exact moment.
void SetNow(EngineFixture& engine, double seconds) { engine.runtime().time().time = seconds; }

TEST(Sprites, AnimIndRoundsHalfToEvenAndReverses) {
    struct Case {
        float progress;
        int count;
        bool reverse;
        int expected;
    };
    // The index is progress * (count - 1), rounded with halves going to the even number. For 0.5
    // and 4 sprites that is 1.5, so 2, and reversed 3 - 2 = 1. For 0.25 and 3 sprites it is 0.5,
    // so 0, while 0.75 gives 1.5, so 2.
    const Case cases[] = {{0.5f, 4, false, 2}, {0.5f, 4, true, 1},  {1.0f, 1, false, 0},  {1.0f, 10, false, 9},
                          {1.0f, 10, true, 0}, {0.0f, 10, true, 9}, {0.25f, 3, false, 0}, {0.75f, 3, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << " count " << c.count << " reverse "
                                        << c.reverse);
        EXPECT_EQ(Sprites::AnimInd(c.progress, c.count, c.reverse), c.expected);
    }
    // This form takes a first and a last index, both included: 10 + 0.5 * 4 = 12. Reversed, full
    // progress lands on the first index, 10.
    EXPECT_EQ(Sprites::AnimInd(0.5f, 10, 14, false), 12);
    EXPECT_EQ(Sprites::AnimInd(1.0f, 10, 14, true), 10);
}

TEST(Sprites, AnIndexOutsideTheListIsLoggedAndReturnedAsItIs) {
    LogCapture log;
    EXPECT_EQ(Sprites::AnimInd(4, 4, false), 4);
    // With no sprites the last index is -1, so reversing gives -1 - 0 = -1. The caller gets that
    // value back and must not index with it unchecked.
    EXPECT_EQ(Sprites::AnimInd(0.5f, 0, true), -1);
    EXPECT_EQ(Sprites::AnimInd(2, 3, false), 2);
    const std::vector<std::string> infos = log.Infos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0], "hi, AnimInd is bad, ind = 4, spritesCount = 4");
    EXPECT_EQ(infos[1], "hi, AnimInd is bad, ind = -1, spritesCount = 0");
}

TEST(AnimationStoryboard, BuildsRangesWithRepeatsOnceUpAndDown) {
    AnimationStoryboard storyboard;
    // Each item is first frame, last frame and repeats. 0 to 2 twice gives 6 frames, 5 down to 3
    // gives 3, and 7 to 7 gives 1 because a repeat count of 0 plays once: 10 in all.
    storyboard.items = {{0, 2, 2}, {5, 3, 1}, {7, 7, 0}};
    EXPECT_FALSE(storyboard.inited());
    EXPECT_EQ(storyboard.framesCount(), 10);
    std::vector<int> frames;
    for (int i = 0; i < storyboard.framesCount(); ++i) frames.push_back(storyboard.GetFrame(i));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1, 2, 5, 4, 3, 7}));
    EXPECT_EQ(storyboard.items[0].frames(), 6);
    EXPECT_EQ(storyboard.items[2].repeats(), 1);
    // The frames were already built by the first framesCount call, so an item added now has no
    // effect on the count or on the frames read below.
    storyboard.items.push_back({20, 29, 1});
    EXPECT_EQ(storyboard.framesCount(), 10) << "built once";
    // Progress picks a position in the built sequence and not a frame number: the last of 10
    // positions holds 7, and reversed the first holds 0.
    EXPECT_EQ(storyboard.GetFrame(1.0f, false), 7);
    EXPECT_EQ(storyboard.GetFrame(1.0f, true), 0);

    LogCapture log;
    EXPECT_EQ(storyboard.GetFrame(10), -1);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(AnimationStoryboard, AbsurdRangesStopAtTheFrameLimit) {
    LogCapture log;
    AnimationStoryboard storyboard;
    // The range alone holds 2147483648 frames, one more than an int can count, before the 1000
    // repeats are applied.
    storyboard.items = {{0, 2147483647, 1000}};
    EXPECT_EQ(storyboard.items[0].frames(), 2147483647) << "saturated, not overflowed";
    EXPECT_EQ(storyboard.framesCount(), AnimationStoryboard::maxFrames);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Sprites, EveryFormOfCreateAnimProcessPlaysCountOver30OverSpeed) {
    const SpriteStrip strip(15);
    const DurableProcess fromList = Sprites::CreateAnimProcess(strip.list);
    // 15 sprites at 30 a second last 0.5 seconds. The duration ignores speed, which is kept apart
    // in the process.
    EXPECT_FLOAT_EQ(fromList.duration, 0.5f);
    EXPECT_FLOAT_EQ(fromList.speed(), 1.0f);
    EXPECT_FLOAT_EQ(fromList.elapsed, 0.0f);
    EXPECT_FALSE(fromList.paused);
    EXPECT_FALSE(fromList.ticksOffline);

    AnimationStoryboard storyboard;
    // 15 frames played twice make 30, so this storyboard lasts one second at speed 1.
    storyboard.items = {{0, 14, 2}};
    const DurableProcess forms[] = {Sprites::CreateAnimProcess(strip.list, 2.0f), Sprites::CreateAnimProcess(15, 2.0f),
                                    Sprites::CreateAnimProcess(storyboard, 1.0f)};
    // Play time is duration over speed: 0.5 / 2 = 0.25 for the list and count forms, and 1 / 1 = 1
    // for the storyboard.
    const float playTimes[] = {0.25f, 0.25f, 1.0f};
    for (std::size_t i = 0; i < std::size(forms); ++i) {
        SCOPED_TRACE(testing::Message() << "form " << i);
        EXPECT_FLOAT_EQ(forms[i].duration / forms[i].speed(), playTimes[i]);
    }
    EXPECT_FLOAT_EQ(Sprites::CreateAnimProcess(storyboard, 3.0f).duration, 1.0f) << "speed is not applied twice";
}

TEST(Sprites, EmptyAndZeroDurationProcessesStandAtProgressOne) {
    struct Case {
        DurableProcess process;
        float progress;
    };
    // NaN compares false with every number, so plain range checks would let it through to the
    // index calculation.
    DurableProcess nanElapsed = DurableProcess::Create(1.0f);
    nanElapsed.elapsed = std::nanf("");
    // The arguments of Create are duration, then elapsed. A duration of zero or less counts as
    // finished, as does a NaN elapsed time. Otherwise progress is elapsed / duration, capped at 1:
    // 0.5 / 2 = 0.25, while 7 / 2 becomes 1.
    const Case cases[] = {{Sprites::CreateAnimProcess(Sprites::SpriteList{}), 1.0f},
                          {DurableProcess::Create(0.0f, 0.0f), 1.0f},
                          {DurableProcess::Create(-2.0f, 1.0f), 1.0f},
                          {nanElapsed, 1.0f},
                          {DurableProcess::Create(2.0f, 0.5f), 0.25f},
                          {DurableProcess::Create(2.0f, 7.0f), 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.process.duration << " elapsed " << c.process.elapsed);
        EXPECT_FLOAT_EQ(Sprites::AnimProgress(c.process), c.progress);
    }
}

TEST(Sprites, ProcessFormsShowTheFrameOfTheProgress) {
    EngineFixture engine;
    const SpriteStrip strip(4);
    const SpriteStrip shadows(4, "s");
    Engine::Image& image = GameObject::Create("Image").AddComponent<Engine::Image>();
    Engine::SpriteRenderer& renderer = GameObject::Create("Renderer").AddComponent<Engine::SpriteRenderer>();
    Engine::Image& shadowImage = GameObject::Create("Shadow").AddComponent<Engine::Image>();
    // One second of two is progress 0.5, which is index 2 of 4 sprites, or 1 reversed.
    const DurableProcess half = DurableProcess::Create(2.0f, 1.0f);

    Sprites::ShowAnimProcess(half, &image, strip.list, false);
    EXPECT_EQ(Shown(image), "2");
    Sprites::ShowAnimProcess(half, &renderer, strip.list, true);
    EXPECT_EQ(renderer.sprite->name(), "1");

    Sprites::SpritePairList pairs;
    for (std::size_t i = 0; i < strip.list.size(); ++i) pairs.push_back({strip.list[i], shadows.list[i]});
    // The last slot, the shadow's renderer, stays empty, so this also covers a target with only
    // some of its parts set.
    ImgAndShadow target{&image, &shadowImage, &renderer, {}};
    Sprites::ShowAnimProcess(DurableProcess::Create(1.0f, 1.0f), target, pairs, false);
    EXPECT_EQ(Shown(image), "3");
    EXPECT_EQ(Shown(shadowImage), "s3");
    EXPECT_EQ(renderer.sprite->name(), "3");

    Sprites::ShowAnimProcess(half, &image, Sprites::SpriteList{}, false);
    EXPECT_EQ(Shown(image), "3") << "an empty list shows nothing";
    // A null target must be tolerated too; reaching the end of the test is the check.
    Sprites::ShowAnimProcess(half, Handle<Engine::Image>(), strip.list, false);
}

TEST(Sprites, StoryboardFormsReturnTheFrameAndCheckItAgainstTheList) {
    EngineFixture engine;
    const SpriteStrip strip(6);
    Engine::Image& image = GameObject::Create("Image").AddComponent<Engine::Image>();
    AnimationStoryboard storyboard;
    storyboard.items = {{0, 2, 2}, {5, 3, 1}};
    // The storyboard plays 0 1 2 0 1 2 5 4 3. Progress 0.75 over 9 frames is position 0.75 * 8 =
    // 6, which holds frame 5.
    EXPECT_EQ(Sprites::ShowAnimProcess(DurableProcess::Create(1.0f, 0.75f), &image, strip.list, storyboard, false), 5);
    EXPECT_EQ(Shown(image), "5");

    LogCapture log;
    const SpriteStrip shortStrip(3);
    // Progress 1 gives the last frame, 3. The frame is returned even though the strip ends at
    // index 2, so a returned number does not prove that a sprite was shown.
    EXPECT_EQ(Sprites::ShowAnimProcess(DurableProcess::Create(1.0f, 1.0f), &image, shortStrip.list, storyboard, false),
              3);
    EXPECT_EQ(Shown(image), "5") << "frame 3 is outside a strip of 3: nothing is shown";
    EXPECT_EQ(log.Errors().size(), 1u);

    // A storyboard without items has no frame to give and returns -1.
    AnimationStoryboard empty;
    EXPECT_EQ(Sprites::ShowAnimProcess(DurableProcess::Create(0.0f), &image, strip.list, empty, false), -1);
}

TEST(Sprites, ElapsedTimeFormsLoopAndShowNothingBeforeTheStart) {
    EngineFixture engine;
    const SpriteStrip strip(4);
    Engine::Image& image = GameObject::Create("Image").AddComponent<Engine::Image>();
    Engine::SpriteRenderer& renderer = GameObject::Create("Renderer").AddComponent<Engine::SpriteRenderer>();
    SetNow(engine, 10.0);
    struct Case {
        float startTime;
        const char* expected;
    };
    // At time 10, a start at 9.9 is 3 frames ago, 9.8 is 6, which wraps to 2 in a strip of 4, and
    // 9.5 is 15, which wraps to 3. The future start must come last: its "3" is the sprite left by
    // the case before.
    const Case cases[] = {{10.0f, "0"}, {9.9f, "3"}, {9.8f, "2"}, {9.5f, "3"}, {10.5f, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startTime);
        Sprites::ShowAnimProcess(c.startTime, &image, strip.list);
        Sprites::ShowAnimProcess(c.startTime, &renderer, strip.list);
        EXPECT_EQ(Shown(image), c.expected) << "a future start shows nothing new";
    }
    EXPECT_EQ(renderer.sprite->name(), "3");
    Sprites::ShowAnimProcess(9.9f, &image, Sprites::SpriteList{});
    Sprites::ShowAnimProcess(9.9f, Handle<Engine::Image>(), strip.list);

    ImgAndShadow pair{&image, {}, {}, {}};
    Sprites::SpritePairList pairs;
    // The pairs carry no shadow sprite and the target has no shadow image, so only the main
    // picture can change.
    for (const auto& sprite : strip.list) pairs.push_back({sprite, {}});
    Sprites::ShowAnimProcess(pair, 9.9f, pairs, 2.0f);
    EXPECT_EQ(Shown(image), "2") << "6 frames at speed 2";
}

TEST(Sprites, AnimatedIconIndexInTheOneStripLayout) {
    EngineFixture engine;
    SetNow(engine, 100.0);
    struct Case {
        bool shown;
        float since;
        int expected;
    };
    // The arguments 3, 4, 0.1 and 2 lay the strip out as 0-2 appearing, 3-6 looping and 7-8
    // disappearing. The wait of 0.1 s adds 3 frames on index 3 before each loop, a cycle of 7.
    // Shown for 0.47 s is frame 14: minus 3 leaves 11, which is 4 in the cycle, so index 4. Hidden
    // for 0.06 s is frame 1, so 7 + 1 = 8.
    const Case cases[] = {{true, 0.21f, 3}, {true, 0.07f, 2}, {false, 0.06f, 8}, {false, 0.11f, -1}, {true, -0.5f, -1},
                          {true, 0.25f, 4}, {true, 0.35f, 3}, {true, 0.44f, 3},  {true, 0.47f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.shown << " since " << c.since);
        EXPECT_EQ(Sprites::GetAnimatedIcoSpriteInd(c.shown, 100.0f - c.since, 3, 4, 0.1f, 2), c.expected);
    }
    // Frame 6 minus the 3 appearing frames is 3, and without a wait the cycle is just the 4 loop
    // frames.
    EXPECT_EQ(Sprites::GetAnimatedIcoSpriteInd(true, 100.0f - 0.21f, 3, 4, 0.0f, 2), 3 + 3)
        << "no wait: 3 into the loop";
}

TEST(Sprites, AnimatedIconShowsItsObjectOnlyWithAFrame) {
    EngineFixture engine;
    SetNow(engine, 100.0);
    const SpriteStrip strip(9);
    Engine::Image& image = GameObject::Create("Icon").AddComponent<Engine::Image>();
    Sprites::ShowAnimatedIco(&image, strip.list, true, 100.0f - 0.07f, 3, 4, 0.1f, 2);
    EXPECT_TRUE(image.gameObject().activeSelf());
    EXPECT_EQ(Shown(image), "2");
    // 0.11 s is frame 3, past the 2 disappearing frames, so there is no index and the object is
    // switched off.
    Sprites::ShowAnimatedIco(&image, strip.list, false, 100.0f - 0.11f, 3, 4, 0.1f, 2);
    EXPECT_FALSE(image.gameObject().activeSelf());
    // Whether the object is active follows from the index alone, not from the strip's length:
    // index 8 switches it on although no such sprite exists here.
    const SpriteStrip tooShort(5);
    Sprites::ShowAnimatedIco(&image, tooShort.list, false, 100.0f - 0.06f, 3, 4, 0.1f, 2);
    EXPECT_TRUE(image.gameObject().activeSelf());
    EXPECT_EQ(Shown(image), "2") << "frame 8 is outside a strip of 5: nothing new is shown";
}

TEST(Sprites, ThreeListIconTracksItsOwnChangeTime) {
    EngineFixture engine;
    const SpriteStrip appear(2, "a");
    const SpriteStrip loop(2, "l");
    const SpriteStrip disappear(2, "d");
    GameObject& parent = GameObject::Create("Parent");
    Engine::Image& image = GameObject::Create("Icon", &parent.transform()).AddComponent<Engine::Image>();
    // The caller owns this state. Each call compares shown with prevShown and on a change stores
    // the new value and the current time, so the same two variables must go into each call for one
    // icon.
    bool prevShown = false;
    float changeTime = -1000.0f;
    const auto show = [&](bool shown) {
        Sprites::ShowAnimatedIco(&image, &parent, shown, prevShown, changeTime, 0.1f, appear.list, loop.list,
                                 disappear.list);
    };
    SetNow(engine, 5.0);
    // The change time lies 1005 seconds back, so the disappearing frames are long over and the
    // parent is off at once.
    show(false);
    EXPECT_FALSE(parent.activeSelf()) << "long hidden";
    show(true);
    EXPECT_TRUE(prevShown);
    EXPECT_FLOAT_EQ(changeTime, 5.0f);
    EXPECT_TRUE(parent.activeSelf());
    EXPECT_EQ(Shown(image), "a0");
    struct Step {
        double now;
        bool shown;
        const char* expected;
        bool active;
    };
    // Appear 2 frames, then a 3-frame hold of l0, then l0, l1, then the hold again.
    const Step steps[] = {{5.04, true, "a1", true},  {5.07, true, "l0", true},  {5.14, true, "l0", true},
                          {5.17, true, "l0", true},  {5.21, true, "l1", true},  {5.24, true, "l0", true},
                          {6.00, false, "d0", true}, {6.04, false, "d1", true}, {6.07, false, "d1", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "now " << step.now);
        SetNow(engine, step.now);
        show(step.shown);
        EXPECT_EQ(Shown(image), step.expected);
        EXPECT_EQ(parent.activeSelf(), step.active);
    }
    // The state is still hidden here, so this call starts a new appearance at 7.0. The call at 7.5
    // is then well past it, where the frame would come from the empty loop list.
    SetNow(engine, 7.0);
    Sprites::ShowAnimatedIco(&image, &parent, true, prevShown, changeTime, 0.1f, {}, {}, {});
    SetNow(engine, 7.5);
    Sprites::ShowAnimatedIco(&image, &parent, true, prevShown, changeTime, 0.1f, {}, {}, {});
    EXPECT_TRUE(parent.activeSelf()) << "an empty loop list shows nothing and does not fail";
}

TEST(ImgAndShadow, ShowsOnImagesAndRenderersIndependently) {
    EngineFixture engine;
    const SpriteStrip pics(1, "p");
    const SpriteStrip shadows(1, "s");
    const SpriteAndShadow sprites{pics.list[0], shadows.list[0]};
    Engine::Image& pic = GameObject::Create("Pic").AddComponent<Engine::Image>();
    Engine::Image& shadow = GameObject::Create("Shadow").AddComponent<Engine::Image>();
    Engine::SpriteRenderer& picRenderer = GameObject::Create("PicR").AddComponent<Engine::SpriteRenderer>();
    Engine::SpriteRenderer& shadowRenderer = GameObject::Create("ShadowR").AddComponent<Engine::SpriteRenderer>();
    ImgAndShadow{&pic, &shadow, &picRenderer, &shadowRenderer}.Show(sprites, true);
    EXPECT_EQ(Shown(pic), "p0");
    EXPECT_EQ(Shown(shadow), "s0");
    EXPECT_EQ(picRenderer.sprite->name(), "p0");
    EXPECT_EQ(shadowRenderer.sprite->name(), "s0");
    // SpriteStrip makes its sprites 8 by 8, which is where this size comes from.
    EXPECT_EQ(pic.preferredSize(), Engine::Vector2(8.0f, 8.0f));

    Engine::Image& untouched = GameObject::Create("Untouched").AddComponent<Engine::Image>();
    // Only the shadow image is set. It gets its sprite together with the main image, so an empty
    // first slot leaves it alone.
    ImgAndShadow{{}, &untouched, {}, {}}.Show(sprites, false);
    EXPECT_EQ(Shown(untouched), "<none>") << "without pic, the shadow image is not touched";
}

}  // namespace
