/*
 * Checks how a rect is placed from its anchors, pivot, size delta and anchored position, and how
 * each change of one value shows in the others. Every test builds a small tree in its own engine
 * fixture, mostly a child under the 200 x 100 parent from MakeParent, sets values on it, and
 * compares what is read back with numbers worked out by hand. Local positions are measured from
 * the parent's pivot and rects from the object's own pivot, so the same corner has different
 * numbers in the two.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "support/UiTestTree.h"
#include "support/VectorExpect.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::EngineFixture;

// The type of the first argument picks the overload, so expected values can be written as bare
// braced lists. The Vector3 form has a tolerance of 1e-3.
void ExpectNear(Vector2 actual, Vector2 expected) { TestSupport::ExpectNear(actual, expected); }
void ExpectNear(Vector3 actual, Vector3 expected) { TestSupport::ExpectNear(actual, expected, 1e-3f); }

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

// A 200 x 100 parent centred on its own origin.
RectTransform& MakeParent() {
    Engine::GameObject& object = Engine::GameObject::Create("Parent");
    RectTransform& parent = object.UseTransform<RectTransform>();
    // This object has no parent rect whose anchor span could add to the size, so the size delta is
    // the whole size.
    parent.SetSizeDelta({200.0f, 100.0f});
    return parent;
}

TEST(RectTransform, RectAndPlaceFollowAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Measured from the child's own pivot: x is minus pivot.x times the width, and y is minus
        // pivot.y times the height.
        Rect rect;
        // Where the child's pivot lies, measured from the parent's pivot.
        Vector2 localPosition;
    };
    // The size is the anchor span plus sizeDelta: stretched over 200 x 100 with (-20, -10) gives
    // 180 x 90. The position is the anchor point plus the anchored position: the top-left anchor
    // is at (-100, 50), and adding (10, -5) gives (-90, 45). With a spread anchor the pivot picks
    // the point within the span, so the right half, x 0 to 100 with pivot 0.5, sits at x 50.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {50.0f, 20.0f},
         {-25.0f, -10.0f, 50.0f, 20.0f},
         {0.0f, 0.0f}},
        {"stretched with margins",
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {-20.0f, -10.0f},
         {-90.0f, -45.0f, 180.0f, 90.0f},
         {0.0f, 0.0f}},
        {"top-left corner",
         {0.0f, 1.0f},
         {0.0f, 1.0f},
         {0.0f, 1.0f},
         {10.0f, -5.0f},
         {30.0f, 30.0f},
         {0.0f, -30.0f, 30.0f, 30.0f},
         {-90.0f, 45.0f}},
        {"top strip, pivot at its top",
         {0.0f, 1.0f},
         {1.0f, 1.0f},
         {0.5f, 1.0f},
         {0.0f, 0.0f},
         {0.0f, 20.0f},
         {-100.0f, -20.0f, 200.0f, 20.0f},
         {0.0f, 50.0f}},
        {"right half",
         {0.5f, 0.0f},
         {1.0f, 1.0f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {-50.0f, -50.0f, 100.0f, 100.0f},
         {50.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each case builds its tree in a fresh engine.
        EngineFixture engine;
        RectTransform& parent = MakeParent();
        RectTransform& child = TestSupport::MakeRect("Child", parent);
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchored);
        ExpectRect(child.rect(), c.rect);
        ExpectNear(Vector2(child.localPosition()), c.localPosition);
        ExpectNear(child.anchoredPosition(), c.anchored);
    }
}

TEST(RectTransform, OffsetsMoveTheCornersAndReadBack) {
    EngineFixture engine;
    RectTransform& parent = MakeParent();
    RectTransform& child = TestSupport::MakeRect("Child", parent);
    child.SetAnchorMin({0.0f, 0.0f});
    child.SetAnchorMax({1.0f, 1.0f});
    // offsetMin is measured from the lower left anchor and offsetMax from the upper right one, so
    // positive values move the first inwards and negative values the second.
    child.SetOffsetMin({10.0f, 20.0f});
    child.SetOffsetMax({-30.0f, -40.0f});
    ExpectNear(child.offsetMin(), {10.0f, 20.0f});
    ExpectNear(child.offsetMax(), {-30.0f, -40.0f});
    // The parent spans x -100..100 and y -50..50; the corners sit inside by the offsets.
    const auto corners = child.GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right: -100 + 10 and -50 + 20, then 100 -
    // 30 and 50 - 40.
    ExpectNear(corners[0], {-90.0f, -30.0f, 0.0f});
    ExpectNear(corners[2], {70.0f, 10.0f, 0.0f});
    // The size delta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 - 20 = -60.
    ExpectNear(child.sizeDelta(), {-40.0f, -60.0f});
}

TEST(RectTransform, ParentResizeKeepsAnchoredPositionsDownTheTree) {
    EngineFixture engine;
    RectTransform& parent = MakeParent();
    RectTransform& top = TestSupport::MakeRect("Top", parent, {0.0f, 0.0f}, {0.0f, 20.0f});
    top.SetAnchorMin({0.0f, 1.0f});
    top.SetAnchorMax({1.0f, 1.0f});
    top.SetPivot({0.5f, 1.0f});
    top.SetAnchoredPosition({0.0f, -10.0f});
    RectTransform& badge = TestSupport::MakeRect("Badge", top, {0.0f, 0.0f}, {10.0f, 10.0f});
    badge.SetAnchorMin({1.0f, 0.5f});
    badge.SetAnchorMax({1.0f, 0.5f});
    // The parent's top edge is at 50, and the anchored -10 brings the strip to 40.
    ExpectNear(Vector2(top.localPosition()), {0.0f, 40.0f});
    // The strip's pivot is on its top edge, so its rect runs from y -20 to 0 and the middle of its
    // right edge is (100, -10).
    ExpectNear(Vector2(badge.localPosition()), {100.0f, -10.0f});

    // Only the root is resized. The strip and the badge below it are not written again, so their
    // new places must come from the anchors alone.
    parent.SetSizeDelta({400.0f, 300.0f});

    ExpectNear(top.anchoredPosition(), {0.0f, -10.0f});
    // The top edge is now at 150, less 10. The strip's width follows the parent to 400 while its
    // height stays 20.
    ExpectNear(Vector2(top.localPosition()), {0.0f, 140.0f});
    ExpectRect(top.rect(), {-200.0f, -20.0f, 400.0f, 20.0f});
    // The badge's own parent grew sideways: it keeps sitting on the right edge.
    ExpectNear(badge.anchoredPosition(), {0.0f, 0.0f});
    ExpectNear(Vector2(badge.localPosition()), {200.0f, -10.0f});
}

TEST(RectTransform, PositionWrittenThroughThePlainTransformIsTakenOver) {
    EngineFixture engine;
    RectTransform& parent = MakeParent();
    RectTransform& child = TestSupport::MakeRect("Child", parent);
    child.SetAnchorMin({0.0f, 1.0f});
    child.SetAnchorMax({0.0f, 1.0f});

    Engine::Transform& plain = child;
    // The anchor point is the parent's top left corner, (-100, 50), so local (-80, 30) is read
    // back as anchored (20, -20). The z value has no anchored counterpart here and must survive
    // the later resize.
    plain.SetLocalPosition({-80.0f, 30.0f, 5.0f});
    ExpectNear(child.anchoredPosition(), {20.0f, -20.0f});

    // And it is kept from then on, like any anchored position.
    parent.SetSizeDelta({300.0f, 100.0f});
    ExpectNear(child.anchoredPosition(), {20.0f, -20.0f});
    // The left edge moved to -150, and adding 20 gives -130. The height did not change, so y stays
    // 30.
    ExpectNear(child.localPosition(), {-130.0f, 30.0f, 5.0f});

    // The parent sits at the world origin, so this is local (0, 0) as well, 150 right of the
    // corner and 50 below it.
    plain.SetPosition({0.0f, 0.0f, 5.0f});
    ExpectNear(child.anchoredPosition(), {150.0f, -50.0f});
}

TEST(RectTransform, PivotChangeKeepsThePivotWhereItWas) {
    EngineFixture engine;
    RectTransform& parent = MakeParent();
    RectTransform& child = TestSupport::MakeRect("Child", parent, {10.0f, 0.0f}, {40.0f, 20.0f});
    // The anchored position is kept and the rect shifts around it: x ran from -20 to 20 about the
    // pivot and now runs from 0 to 40.
    child.SetPivot({0.0f, 0.0f});
    ExpectNear(Vector2(child.localPosition()), {10.0f, 0.0f});
    ExpectRect(child.rect(), {0.0f, 0.0f, 40.0f, 20.0f});
}

TEST(RectTransform, InsetFromEdgesAndSizeWithAnchors) {
    EngineFixture engine;
    RectTransform& parent = MakeParent();
    RectTransform& child = TestSupport::MakeRect("Child", parent);
    // Each call settles one axis. Left gives x from -100 + 15 = -85 to -55, and Top gives y from
    // 50 - 5 = 45 down to 35.
    child.SetInsetAndSizeFromParentEdge(Engine::RectEdge::Left, 15.0f, 30.0f);
    child.SetInsetAndSizeFromParentEdge(Engine::RectEdge::Top, 5.0f, 10.0f);
    const auto corners = child.GetWorldCorners();
    ExpectNear(corners[1], {-85.0f, 45.0f, 0.0f});   // top left
    ExpectNear(corners[3], {-55.0f, 35.0f, 0.0f});   // bottom right

    RectTransform& stretched = TestSupport::MakeRect("Stretched", parent);
    stretched.SetAnchorMin({0.0f, 0.0f});
    stretched.SetAnchorMax({1.0f, 1.0f});
    // The anchors stay stretched, so the size delta has to make up the difference: 50 - 200 =
    // -150.
    stretched.SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, 50.0f);
    EXPECT_NEAR(stretched.rect().width, 50.0f, 1e-4f);
    EXPECT_NEAR(stretched.sizeDelta().x, -150.0f, 1e-4f);
}

TEST(RectTransform, WorldCornersOnAnOverlayCanvasAreScreenPixels) {
    EngineFixture engine;
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    canvas.SetScaleFactor(2.0f);
    canvas.ApplyScreen();
    // 1080 x 1920 pixels at scale 2: 540 x 960 canvas units.
    ExpectRect(canvas.rectTransform().rect(), {-270.0f, -480.0f, 540.0f, 960.0f});
    RectTransform& box = TestSupport::MakeRect("Box", canvas.rectTransform(), {10.0f, -20.0f}, {50.0f, 40.0f});
    const auto corners = box.GetWorldCorners();
    // A canvas point becomes a pixel as the screen centre plus twice its offset from the canvas
    // centre. The bottom left corner is thus (510, 880) and the top right (610, 960).
    ExpectNear(corners[0], {540.0f + 2.0f * (10.0f - 25.0f), 960.0f + 2.0f * (-20.0f - 20.0f), 0.0f});
    ExpectNear(corners[2], {540.0f + 2.0f * (10.0f + 25.0f), 960.0f + 2.0f * (-20.0f + 20.0f), 0.0f});
}

}  // namespace
