/*
 * Each test wires a view to a real depot, changes the depot through SetAmount or SetCapacity and
 * reads the result off the label, the bar and the pulsed transform. The view is not called
 * directly: what reaches the screen comes through the depot's ValuesChanged and Filled events. The
 * last two tests cover the ends of that link, a view destroyed before its depot and a view that
 * has no depot.
 */
#include "kit/depots/SimpleDepotView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/LogCapture.h"
#include "tests/kit/depots/DepotTestSupport.h"

namespace {

using HcUtils::SimpleDepot;
using HcUtils::SimpleDepotView;
using KitTests::KitFixture;
using KitTests::MakeVariant;

struct ViewSetup {
    SimpleDepot* depot = nullptr;
    SimpleDepotView* view = nullptr;
    Engine::Label* text = nullptr;
    Engine::Image* bar = nullptr;
    Engine::Transform* pulsed = nullptr;
};

ViewSetup MakeView(int amount, int capacity) {
    ViewSetup setup;
    setup.depot = &MakeVariant<SimpleDepot>("Depot", {0.0f, 0.0f, 0.0f}, amount, capacity);
    Engine::GameObject& object = Engine::GameObject::Create("View");
    // The object stays off until the view has its depot and its three targets; a view added to an
    // active object without a depot logs a fault, as the last test expects.
    object.SetActive(false);
    setup.text = &Engine::GameObject::Create("Text", &object.transform()).AddComponent<Engine::Label>();
    setup.bar = &Engine::GameObject::Create("Bar", &object.transform()).AddComponent<Engine::Image>();
    setup.pulsed = &Engine::GameObject::Create("Pulse", &object.transform()).transform();
    setup.view = &object.AddComponent<SimpleDepotView>();
    setup.view->depot = setup.depot;
    setup.view->text = setup.text;
    setup.view->progressImage = setup.bar;
    setup.view->rotationParent = setup.pulsed;
    object.SetActive(true);
    return setup;
}

TEST(SimpleDepotView, ShowsAmountSlashCapacityAndTheFillAfterEachChange) {
    KitFixture kit;
    ViewSetup v = MakeView(6, 10);
    // Nothing is drawn before the first change.
    EXPECT_EQ(v.text->text, "");
    struct Case {
        int amount;
        const char* text;
        float fill;
    };
    // Starting from 6, each amount differs from the one before it, so every SetAmount is a real
    // change.
    const Case cases[] = {{7, "7/10", 0.7f}, {0, "0/10", 0.0f}, {10, "10/10", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        v.depot->SetAmount(c.amount);
        EXPECT_EQ(v.text->text, c.text);
        EXPECT_FLOAT_EQ(v.bar->fillAmount(), c.fill);
    }
    // The amount is still 10 from the last case, so the fill falls to 10 / 20 = 0.5.
    v.depot->SetCapacity(20);
    EXPECT_EQ(v.text->text, "10/20");
    EXPECT_FLOAT_EQ(v.bar->fillAmount(), 0.5f);
}

TEST(SimpleDepotView, ReachingTheCapacityPulsesOnce) {
    KitFixture kit;
    ViewSetup v = MakeView(7, 10);
    v.depot->SetAmount(10);
    float largest = 0.0f;
    int rises = 0;
    bool above = false;
    for (int i = 0; i < 40; ++i) {
        kit.Step();
        const float scale = v.pulsed->localScale().x;
        largest = std::max(largest, scale);
        // Only the step from below to above 1.1 counts, so one pulse that stays above it for
        // several frames is one rise.
        if (scale > 1.1f && !above) ++rises;
        above = scale > 1.1f;
    }
    EXPECT_EQ(rises, 1);
    EXPECT_FLOAT_EQ(largest, 1.2f);
    EXPECT_FLOAT_EQ(v.pulsed->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(v.pulsed->localScale().z, 1.0f);
}

TEST(SimpleDepotView, DestroyedViewIsNoLongerReachedByItsDepot) {
    KitFixture kit;
    ViewSetup v = MakeView(3, 10);
    kit.runtime().DestroyImmediate(&v.view->gameObject());
    // Going from 3 to 10 is a change and also reaches the capacity, so it would call a view still
    // listening to either event.
    v.depot->SetAmount(10);
    EXPECT_EQ(v.depot->ValuesChanged.listenerCount(), 0);
    EXPECT_EQ(v.depot->Filled.listenerCount(), 0);
}

TEST(SimpleDepotView, ViewWithoutADepotLogsTheSceneFault) {
    KitFixture kit;
    TestSupport::LogCapture log;
    Engine::GameObject::Create("View").AddComponent<SimpleDepotView>();
    EXPECT_TRUE(log.Contains("DepotView"));
}

}  // namespace
