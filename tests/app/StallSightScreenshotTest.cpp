// The seed stall in sight: the real garden played through the pointer up to the stall, drawn
// offscreen through the window path from the game camera, and checked where the camera puts the
// seller and the tutorial's arrow. What a figure shows is found by drawing the same frame twice,
// once with its renderers switched off: the pixels that change are where it is seen.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/PomvaleRoot.h"
#include "game/store/InventoryItemUI.h"
#include "game/store/InventoryView.h"
#include "game/store/SeedStore.h"
#include "game/store/SeedStoreController.h"
#include "kit/scene/CameraSwitch.h"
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
// from the start view, a bald head peeking over the stall; brown crates of the pile stuck up over
// the awning's back edge wherever the camera looks down on the stall more steeply (following him
// to the scales and the beds, and from the overview camera). From every view the game's cameras
// take, drawn without what stands behind the stall (in the solid that keeps him out of the
// awning's shadow), the frame is the same everywhere higher on the screen than the awning's
// lowest edge.
TEST(StallSight, FromNoViewDoesAnythingBehindTheStallShowOverItsAwning) {
    struct View {
        const char* name;
        Vector3 gardener;   // where the follow camera follows him to
        bool overview;      // the developer panel's other camera instead
    };
    // The counter comes last: the seed panel it opens would cover the stall in the views after it.
    const View views[] = {
        {"the start view", Vector3{0.0f, 0.0f, -3.5f}, false},
        {"beside the stall", Vector3{-0.8f, 0.0f, -0.5f}, false},
        {"by the stall's back-right corner", Vector3{-1.7f, 0.0f, 2.4f}, false},
        {"at the scales", Vector3{-3.6f, 0.0f, 3.0f}, false},
        {"up the garden with the stall low on the screen", Vector3{-3.0f, 0.0f, 5.5f}, false},
        {"at the stall's counter", AppTests::storeFront, false},
        {"the overview camera", Vector3{0.0f, 0.0f, -3.5f}, true},
    };
    SeenStall game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying}));
    const Engine::Transform& awning = *Engine::GameObject::Find("Stripe1")->transform().parent();
    const Engine::GameObject& back = *Engine::GameObject::Find("StallBack");
    const Engine::Bounds zone = back.GetComponent<Engine::Collider>()->bounds();
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        if (view.overview) HcUtils::CameraSwitch::instance()->ActivateCamera("OverviewCamera");
        Steps::gardener().transform().SetPosition(view.gardener);
        game.player.Frames(2);
        std::string keptAs = view.name;
        std::replace_if(
            keptAs.begin(), keptAs.end(), [](char c) { return c == ' ' || c == '\''; }, '-');
        const Picture with = game.render.Shot(1, keptAs);
        // What stands behind the stall: every renderer over the solid's ground (a little past its
        // edges), whatever its height; the ground and the hedges reach far beyond it.
        constexpr float margin = 0.3f;
        std::vector<Engine::MeshRenderer*> behind;
        for (Engine::MeshRenderer* renderer : Engine::Runtime::Current().FindObjectsOfType<Engine::MeshRenderer>()) {
            const Engine::Bounds drawn = renderer->bounds();
            if (drawn.min().x > zone.min().x - margin && drawn.max().x < zone.max().x + margin &&
                drawn.min().z > zone.min().z - margin && drawn.max().z < zone.max().z + margin)
                behind.push_back(renderer);
        }
        const Picture without = AppTests::DrawnWithout(game.render, game.pictures.Path(), behind);
        // The awning on the screen, from the lowest corner of its stripes (its lowest edge) to the
        // highest; it may reach below the screen's foot.
        ScreenBox awningSeen;
        for (int i = 0; i < awning.childCount(); ++i) {
            const Engine::Transform& stripe = awning.GetChild(i);
            for (const float x : {-0.5f, 0.5f})
                for (const float y : {-0.5f, 0.5f})
                    for (const float z : {-0.5f, 0.5f})
                        awningSeen.Add(SeenStall::GameCamera().WorldToScreenPoint(stripe.TransformPoint({x, y, z})));
        }
        ASSERT_GT(awningSeen.top, 40.0f) << "the awning is not on the screen";
        ASSERT_LT(awningSeen.bottom, 900.0f) << "the awning is not on the screen";
        ASSERT_GT(awningSeen.right, 40.0f) << "the awning is not on the screen";
        ASSERT_LT(awningSeen.left, 500.0f) << "the awning is not on the screen";
        const ScreenBox overTheAwning{0.0f, std::max(awningSeen.bottom, 0.0f) + 1.0f, 540.0f, 960.0f};
        EXPECT_EQ(SeenStall::Changed(with, without, overTheAwning), 0) << "pixels of what stands behind the stall";
    }
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

// Faults caught: a price of five digits or more did not fit its button at the label's size, so the
// label broke it over two lines ("1024" over "0"). With the panel open at the counter, for the
// purchase levels a game reaches up to the dearest price below the cap, every price is drawn on one
// line inside its button at a size one can read: its ink is one band of rows with no empty row in
// it, at least a sixth of the button's height, and it keeps off the button's edges.
TEST(StallSight, EveryPriceFitsItsButtonOnOneLine) {
    struct Case {
        const char* name;
        int apple, lemon, cherry;   // purchase levels
    };
    const Case cases[] = {
        {"a new game: 10, 99, 999", 1, 1, 1},
        {"10240, 216513, 9990000", 11, 8, 5},
        {"10485760, 157837977, 99900000", 21, 14, 6},
        {"the dearest below the cap: 1342177280, 1420541793, 999000000", 28, 16, 7},
    };
    SeenStall game;
    ASSERT_TRUE(game.steps.Play({&Steps::StartPlaying, &Steps::IntoTheStall}));
    Pomvale::SeedStoreController& stock = *Pomvale::PomvaleRoot::instance()->Get<Pomvale::SeedStoreController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const struct {
            Pomvale::InventoryItemType kind;
            int level;
        } levels[] = {{Pomvale::InventoryItemType::AppleSeed, c.apple},
                      {Pomvale::InventoryItemType::LemonSeed, c.lemon},
                      {Pomvale::InventoryItemType::CherrySeed, c.cherry}};
        for (const auto& level : levels) {
            const int more = level.level - stock.GetCount(level.kind);
            if (more > 0) stock.AddCount(level.kind, more);
        }
        const Picture shot = game.render.Shot(2, std::string("levels-") + std::to_string(c.apple));
        const auto entries = Engine::Runtime::Current().FindObjectsOfType<Pomvale::SeedStoreItemUI>();
        ASSERT_EQ(entries.size(), 3u);
        for (const Pomvale::SeedStoreItemUI* entry : entries) {
            const Engine::Label& price = *entry->priceTxt;
            SCOPED_TRACE(price.text);
            // The button: the yellow plate the price's label lies on.
            ScreenBox box;
            for (const Vector3 corner :
                 dynamic_cast<const Engine::RectTransform&>(*price.transform().parent()).GetWorldCorners())
                box.Add(SeenStall::GameCamera().WorldToScreenPoint(corner));
            ASSERT_GT(box.right - box.left, 30.0f) << "the button is hardly on the screen";
            const auto ink = [&shot](float x, float y) {
                const RenderTests::Rgb p = shot.At({x, y});
                return p.r < 140 && p.g < 120 && p.b < 90;
            };
            // Rows and columns of the button with ink in them.
            int firstRow = -1, lastRow = -1, emptyRowsBetween = 0, gap = 0;
            float leftmost = 1e9f, rightmost = -1e9f;
            for (float y = std::ceil(box.bottom); y < std::floor(box.top); y += 1.0f) {
                bool inked = false;
                for (float x = std::ceil(box.left); x < std::floor(box.right); x += 1.0f) {
                    if (!ink(x, y)) continue;
                    inked = true;
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
                if (!inked) {
                    if (firstRow >= 0) ++gap;
                    continue;
                }
                if (firstRow < 0) firstRow = static_cast<int>(y);
                emptyRowsBetween += gap;
                gap = 0;
                lastRow = static_cast<int>(y);
            }
            ASSERT_GE(firstRow, 0) << "no price drawn";
            EXPECT_GT(static_cast<float>(lastRow - firstRow) * 6.0f, box.top - box.bottom)
                << "the price is too small to read";
            EXPECT_EQ(emptyRowsBetween, 0) << "the price stands on more than one line";
            EXPECT_GT(leftmost, std::ceil(box.left) + 1.0f) << "the price runs into the button's left edge";
            EXPECT_LT(rightmost, std::floor(box.right) - 2.0f) << "the price runs into the button's right edge";
        }
    }
    EXPECT_TRUE(game.log.Errors().empty()) << testing::PrintToString(game.log.Errors());
}

}  // namespace
