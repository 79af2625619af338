// The seed stall in sight: the real garden played through the pointer up to the stall, drawn
// offscreen through the window path from the game camera, and checked where the camera puts the
// seller and the tutorial's arrow. What a figure shows is found by drawing the same frame twice,
// once with its renderers switched off: the pixels that change are where it is seen.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/store/InventoryView.h"
#include "game/store/SeedStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/app/DrawnApart.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/GardenPlayer.h"
#include "tests/app/GardenSteps.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using AppTests::FramesOf;
using Engine::Vector3;
using RenderTests::Picture;
using Steps = AppTests::GardenSteps;
using AppTests::ScreenBox;

// The garden in an offscreen window, played headless between screenshots.
struct SeenStall {
    TestSupport::LogCapture log;
    RenderTests::RenderFixture render{AppTests::GameSceneOptions()};
    Steps steps{render.engine()};
    AppTests::GardenPlayer& player = steps.player;
    TestSupport::TempDir pictures;

    static const Engine::Camera& GameCamera() { return *Engine::Camera::main(); }
    Picture DrawnWithout(const Engine::GameObject& hidden) {
        return AppTests::DrawnWithout(render, pictures.Path(), hidden);
    }
    static int Changed(const Picture& with, const Picture& without, const ScreenBox& box) {
        return AppTests::ChangedIn(with, without, box).changed;
    }
};

// Faults caught: the seller stood behind the counter under the awning, where the game camera saw
// only the awning and the panel over her; her dance after a purchase showed on no screen. Her
// figure must fill at least a third of its screen box, from her feet to above her raised hands.
TEST(StallSight, TheSellerDancesInSightOfTheGameCamera) {
    SeenStall game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying, &Steps::BuyTheFirstSeed}));
    const Engine::GameObject& seller = *Engine::GameObject::Find("Seller");
    const Engine::Transform& figure = *seller.transform().Find("Figure");
    // Into the dance, her hands up.
    game.player.Frames(FramesOf(0.4));
    const Vector3 hand = figure.Find("Hips/LeftArm/Hand")->position();
    ASSERT_GT(hand.y - figure.position().y, 1.5f) << "she is not dancing";

    const Picture with = game.render.Shot(1, "dancing");
    const Picture without = game.DrawnWithout(seller);
    const Engine::Camera& camera = SeenStall::GameCamera();
    const Vector3 side = camera.transform().right() * 0.35f;
    ScreenBox box;
    for (const Vector3 corner :
         {figure.position() - side, figure.position() + side, figure.position() + Vector3{0.0f, 2.0f, 0.0f} - side,
          figure.position() + Vector3{0.0f, 2.0f, 0.0f} + side}) {
        const Vector3 screen = camera.WorldToScreenPoint(corner);
        ASSERT_GT(screen.z, 0.0f);
        box.Add(screen);
    }
    ASSERT_TRUE(box.left >= 0.0f && box.right < static_cast<float>(with.width) && box.bottom >= 0.0f &&
                box.top < static_cast<float>(with.height))
        << "off the screen";
    const AppTests::ChangedPixels her = AppTests::ChangedIn(with, without, box);
    EXPECT_GE(her.changed * 3, her.looked)
        << her.changed << " of " << her.looked << " pixels of her screen box show her";
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: the first chapter's arrow, hanging over the stall, is nearer the camera than the
// open seed panel and wins the depth test: its cone pokes through the panel's entries.
TEST(StallSight, TheOpenSeedPanelIsDrawnOverTheArrow) {
    SeenStall game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying, &Steps::IntoTheStall}));
    const Engine::GameObject& arrow = *Engine::GameObject::Find("StoreArrow");
    ASSERT_TRUE(arrow.activeInHierarchy()) << "the first chapter shows no arrow";
    const Pomvale::InventoryView& panel = *game.steps.First<Pomvale::SeedStore>().inventoryView;
    const auto& face = dynamic_cast<const Engine::RectTransform&>(*panel.scaleParent);

    // From the edge of the stall's area, where the panel pops up, on to the counter: the camera
    // follows him while the panel and the arrow stay.
    const ScreenBox whole{0.0f, 0.0f, 540.0f, 960.0f};
    int arrowSeen = 0;
    for (int look = 0; look < 6; ++look) {
        SCOPED_TRACE(testing::Message() << "at z " << Steps::At().z);
        game.player.Push(AppTests::GardenPlayer::StickTowards(Steps::At(), Vector3{-3.6f, 0.0f, -1.0f}));
        const Picture with = game.render.Shot(10, look == 5 ? "panel-open" : "");
        const Picture without = game.DrawnWithout(arrow);
        ScreenBox box;
        for (const Vector3 corner : face.GetWorldCorners()) box.Add(SeenStall::GameCamera().WorldToScreenPoint(corner));
        ASSERT_GT(box.right - box.left, 100.0f) << "the panel is not open";
        EXPECT_EQ(SeenStall::Changed(with, without, box), 0) << "arrow pixels inside the panel";
        arrowSeen = std::max(arrowSeen, SeenStall::Changed(with, without, whole));
    }
    game.player.LetGo();
    EXPECT_GT(Steps::At().z, -2.4f) << "never at the counter";
    // Below the panel the arrow still shows over the stall.
    EXPECT_GT(arrowSeen, 200) << "the arrow is not seen at all";
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: a pale round sack in the pile behind the stall showed past the awning's corner
// from the start view, a bald head peeking over the stall. At the start nothing behind the stall
// shows over its awning: drawn without the pile behind it, the start view is the same everywhere
// higher on the screen than the awning's front edge.
TEST(StallSight, FromTheStartNothingPeeksOverTheAwning) {
    SeenStall game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    game.player.Frames(2);
    const Picture with = game.render.Shot(1, "start");
    const Picture without = game.DrawnWithout(*Engine::GameObject::Find("Crates"));
    // The awning's lowest point on the screen: the lowest corner of its stripes.
    float edge = 1e9f;
    const Engine::Transform& awning = *Engine::GameObject::Find("Stripe1")->transform().parent();
    for (int i = 0; i < awning.childCount(); ++i) {
        const Engine::Transform& stripe = awning.GetChild(i);
        for (const float x : {-0.5f, 0.5f})
            for (const float y : {-0.5f, 0.5f})
                for (const float z : {-0.5f, 0.5f})
                    edge =
                        std::min(edge, SeenStall::GameCamera().WorldToScreenPoint(stripe.TransformPoint({x, y, z})).y);
    }
    ASSERT_GT(edge, 300.0f) << "the awning is not on the screen";
    const ScreenBox overTheAwning{0.0f, edge + 1.0f, 540.0f, 960.0f};
    EXPECT_EQ(SeenStall::Changed(with, without, overTheAwning), 0) << "pixels of the pile behind the stall";
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

}  // namespace
