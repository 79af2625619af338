/*
 * Checks the two helpers that keep a set of views in step with data. UpdateTemplatesList reuses
 * views by position, copies the template for missing ones and switches the surplus off, while
 * UpdateTemplatesDictionary matches views to data by id, destroying stale ones and creating new
 * ones. The view container belongs to the caller and is passed in again on each call, so most
 * tests call twice and check what carried over. Callbacks record what they see, which fixes their
 * order relative to switching, creating and destroying.
 */
#include "foundation/UtilsTemplates.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/Registration.h"
#include "engine/scene/ResourceService.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using TestSupport::EngineFixture;
using namespace HalvernTools;

class RowView final : public Engine::Component {
public:
    // Starts at -1, a number no test uses as data, so a view that was not updated stands out.
    int shown = -1;
};

EngineFixture MakeEngine() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        registry.Class<RowView, Engine::Component>("RowView", "Tests.RowView").Field("shown", &RowView::shown);
    };
    // Returned as a temporary, so the fixture is built directly in the caller's variable and need
    // not be copied or moved.
    return EngineFixture(std::move(options));
}

struct ListScene {
    // Must stay the first member: the initializers below create objects in this engine, and
    // members are destroyed in reverse order, so the handles in views go before it.
    EngineFixture engine = MakeEngine();
    Transform& parent = GameObject::Create("Rows").transform();
    // The template sits under the parent itself, which makes it the first view of the list.
    RowView& rowTemplate = GameObject::Create("Row", &parent).AddComponent<RowView>();
    Utils::ViewList<RowView> views;
};

std::vector<bool> ActiveFlags(const Utils::ViewList<RowView>& views) {
    std::vector<bool> flags;
    // Reads each object's own flag, whatever its parents' state. Every view must be alive, since
    // the handle is dereferenced.
    for (const auto& view : views) flags.push_back(view->gameObject().activeSelf());
    return flags;
}

TEST(UpdateTemplatesList, TemplateUnderTheParentCountsAsAViewAndSurplusIsOnlySwitchedOff) {
    ListScene scene;
    int updates = 0;
    // The template already counts as one view, so two copies make up the three, and the parent
    // ends with three children and not four.
    Utils::UpdateTemplatesList<RowView>(scene.views, 3, scene.rowTemplate, &scene.parent, [&] { ++updates; });
    ASSERT_EQ(scene.views.size(), 3u);
    EXPECT_EQ(scene.views[0].Get(), &scene.rowTemplate);
    EXPECT_EQ(scene.parent.childCount(), 3);
    EXPECT_EQ(scene.views[1]->transform().parent(), &scene.parent);
    EXPECT_EQ(ActiveFlags(scene.views), (std::vector<bool>{true, true, true}));

    std::vector<bool> duringUpdate;
    // The callback records the flags while it runs, which shows that shrinking switches views off
    // after the update.
    Utils::UpdateTemplatesList<RowView>(scene.views, 1, scene.rowTemplate, &scene.parent,
                                        [&] { duringUpdate = ActiveFlags(scene.views); });
    EXPECT_EQ(duringUpdate, (std::vector<bool>{true, true, true})) << "the surplus is switched off after the update";
    EXPECT_EQ(ActiveFlags(scene.views), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(scene.parent.childCount(), 3) << "never destroyed";

    // Growing from one to four switches the two idle views back on and copies one more, all before
    // the callback runs.
    Utils::UpdateTemplatesList<RowView>(scene.views, 4, scene.rowTemplate, &scene.parent,
                                        [&] { duringUpdate = ActiveFlags(scene.views); });
    EXPECT_EQ(duringUpdate, (std::vector<bool>{true, true, true, true})) << "switched on before the update";
    EXPECT_EQ(scene.views.size(), 4u);
    EXPECT_EQ(scene.parent.childCount(), 4);

    updates = 0;
    // A count of zero still runs the callback once, and even the template is switched off, being
    // view 0.
    Utils::UpdateTemplatesList<RowView>(scene.views, 0, scene.rowTemplate, &scene.parent, [&] { ++updates; });
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ActiveFlags(scene.views), (std::vector<bool>{false, false, false, false}));
}

TEST(UpdateTemplatesList, NoParentMeansTheTemplatesParentAndAnInactiveTemplateStillShows) {
    ListScene scene;
    scene.rowTemplate.gameObject().SetActive(false);
    // With no parent given, the copy goes next to the template. The template is inactive, so both
    // it and its copy have to be switched on explicitly. The update callback may be null.
    Utils::UpdateTemplatesList<RowView>(scene.views, 2, scene.rowTemplate, nullptr, nullptr);
    ASSERT_EQ(scene.views.size(), 2u);
    EXPECT_EQ(scene.views[1]->transform().parent(), &scene.parent);
    EXPECT_EQ(ActiveFlags(scene.views), (std::vector<bool>{true, true}));
}

TEST(UpdateTemplatesList, CopiesOfAPackagedTemplateAreSceneObjectsAndTheTemplateIsNoView) {
    EngineFixture engine = MakeEngine();
    engine.WriteAsset("Resources/RowTemplate.json",
                      R"({"objects": [{"id": 1, "name": "Row", "components": [{"id": 2, "type": "Tests.RowView"}]}]})");
    // The loaded template belongs to an asset and not to the scene, so it must not be shown as a
    // view; both views have to be copies.
    RowView* packaged = Engine::Resources::Load<RowView>("RowTemplate");
    ASSERT_NE(packaged, nullptr);
    Utils::ViewList<RowView> views;
    Utils::UpdateTemplatesList<RowView>(views, 2, *packaged, nullptr, nullptr);
    ASSERT_EQ(views.size(), 2u);
    for (const auto& view : views) {
        EXPECT_NE(view.Get(), packaged);
        // Neither the call nor the template supplies a parent, so the copies stand at the top of
        // the scene.
        EXPECT_EQ(view->transform().parent(), nullptr);
        EXPECT_TRUE(view->gameObject().activeInHierarchy());
    }
    Transform& parent = GameObject::Create("Rows").transform();
    Utils::ViewList<RowView> underParent;
    Utils::UpdateTemplatesList<RowView>(underParent, 1, *packaged, &parent, nullptr);
    ASSERT_EQ(underParent.size(), 1u);
    EXPECT_EQ(underParent[0]->transform().parent(), &parent);
}

TEST(UpdateTemplatesList, ExistingChildrenAreAdoptedBeforeAnyCopyIsMade) {
    EngineFixture engine = MakeEngine();
    Transform& parent = GameObject::Create("Rows").transform();
    RowView& first = GameObject::Create("First", &parent).AddComponent<RowView>();
    GameObject& holder = GameObject::Create("Holder", &parent);
    RowView& nested = GameObject::Create("Nested", &holder.transform()).AddComponent<RowView>();
    // One candidate is both inactive and a grandchild, so adoption has to look at all depths and
    // include inactive objects.
    nested.gameObject().SetActive(false);
    RowView& rowTemplate = GameObject::Create("Template").AddComponent<RowView>();
    Utils::ViewList<RowView> views;
    // The final true turns adoption on. Two existing views are found in hierarchy order, and the
    // template, which lies outside the parent, is copied once to reach three.
    Utils::UpdateTemplatesList<RowView>(views, 3, rowTemplate, &parent, nullptr, true);
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].Get(), &first);
    EXPECT_EQ(views[1].Get(), &nested);
    EXPECT_TRUE(nested.gameObject().activeSelf());
    EXPECT_EQ(views[2]->transform().parent(), &parent) << "only the missing view is copied";
    EXPECT_NE(views[2].Get(), &rowTemplate);

    Utils::ViewList<RowView> again;
    // A fresh list adopts all three views under the parent although one is asked for: the count
    // does not limit adoption.
    Utils::UpdateTemplatesList<RowView>(again, 1, rowTemplate, &parent, nullptr, true);
    EXPECT_EQ(again.size(), 3u) << "each adopted once";
}

TEST(UpdateTemplatesList, DataFormShowsItemIInViewI) {
    ListScene scene;
    // Copies start out with the template's 99, so the values checked below can come only from the
    // callback.
    scene.rowTemplate.shown = 99;
    const std::vector<int> data{10, 20, 30};
    Utils::UpdateTemplatesList<RowView>(scene.views, data, scene.rowTemplate,
                                        [](const int& item, RowView& view) { view.shown = item; });
    ASSERT_EQ(scene.views.size(), 3u);
    for (std::size_t i = 0; i < data.size(); ++i) EXPECT_EQ(scene.views[i]->shown, data[i]);
    const std::vector<int> fewer{7};
    // One item for three views: the callback runs for view 0 alone, so view 1 is switched off
    // still holding 20.
    Utils::UpdateTemplatesList<RowView>(scene.views, fewer, scene.rowTemplate, &scene.parent,
                                        [](const int& item, RowView& view) { view.shown = item; });
    EXPECT_EQ(scene.views[0]->shown, 7);
    EXPECT_EQ(scene.views[1]->shown, 20) << "a switched-off view keeps what it showed";
    EXPECT_EQ(ActiveFlags(scene.views), (std::vector<bool>{true, false, false}));
}

TEST(UpdateTemplatesList, AViewDestroyedBehindItsBackFailsWhenSwitchedOn) {
    ListScene scene;
    Utils::UpdateTemplatesList<RowView>(scene.views, 2, scene.rowTemplate, &scene.parent, nullptr);
    // The handle stays in the list after its object is gone. The list form does not replace a dead
    // view; switching it on throws.
    scene.engine.runtime().DestroyImmediate(&scene.views[1]->gameObject());
    EXPECT_THROW(Utils::UpdateTemplatesList<RowView>(scene.views, 2, scene.rowTemplate, &scene.parent, nullptr),
                 Engine::DeadHandleError);
}

struct DictionaryScene {
    // Comes first for the same reason as in ListScene: the objects below are created in this
    // engine and need it alive.
    EngineFixture engine = MakeEngine();
    Transform& parent = GameObject::Create("Items").transform();
    // Created outside the parent, so the parent's child count covers copies alone.
    RowView& rowTemplate = GameObject::Create("Item").AddComponent<RowView>();
    Utils::ViewDictionary<RowView> views;
    // Every callback adds an entry, so one comparison checks which calls were made and in what
    // order.
    std::vector<std::string> calls;

    // std::map iterates by ascending id, which keeps the recorded order of calls predictable.
    void Sync(const std::map<std::int64_t, int>& data) {
        Utils::UpdateTemplatesDictionary<RowView>(
            views, data,
            [this](const int& model) -> RowView& {
                calls.push_back("create " + std::to_string(model));
                return Engine::Instantiate(rowTemplate, &parent);
            },
            [this](Handle<RowView> view) {
                // The handle may already be dead when it arrives, so it is tested before it is
                // dereferenced. For a live view, the number shown tells which one is going.
                calls.push_back(view ? "destroy " + std::to_string(view->shown) : std::string("destroy dead"));
                if (view) engine.runtime().Destroy(&view->gameObject());
            },
            [this](const int& model, RowView& view) {
                calls.push_back("update " + std::to_string(model));
                view.shown = model;
            });
    }
};

TEST(UpdateTemplatesDictionary, DropsStaleIdsUpdatesKeptOnesThenCreatesNewOnes) {
    DictionaryScene scene;
    scene.Sync({{1, 1}, {2, 2}});
    // A new view is updated right after its creation, before the next id is handled.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"create 1", "update 1", "create 2", "update 2"}));
    const Handle<RowView> kept = scene.views.at(2);
    // Copied out before the next Sync, which removes this entry from the dictionary; the copy
    // still tells when the object itself dies.
    const Handle<RowView> dropped = scene.views.at(1);
    scene.calls.clear();
    scene.Sync({{2, 2}, {3, 3}});
    // Stale ids go first, then kept ones are updated, and new ones come last.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"destroy 1", "update 2", "create 3", "update 3"}));
    EXPECT_EQ(scene.views.size(), 2u);
    EXPECT_EQ(scene.views.at(2), kept);
    EXPECT_FALSE(scene.views.contains(1));
    EXPECT_TRUE(dropped) << "the engine destroys at the end of the frame";
    scene.engine.StepFrame();
    EXPECT_FALSE(dropped);
}

TEST(UpdateTemplatesDictionary, AViewDestroyedElsewhereIsDroppedAndCreatedAnewInTheSameCall) {
    DictionaryScene scene;
    scene.Sync({{1, 1}, {2, 2}});
    scene.engine.runtime().DestroyImmediate(&scene.views.at(1)->gameObject());
    scene.calls.clear();
    scene.Sync({{1, 1}, {2, 2}});
    // The dead view is dropped like a stale one, and its id then counts as new. So id 1 is handled
    // after id 2, although it is the lower of the two.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"destroy dead", "update 2", "create 1", "update 1"}));
    ASSERT_TRUE(scene.views.at(1));
    EXPECT_EQ(scene.views.at(1)->shown, 1);
}

TEST(UpdateTemplatesDictionary, TemplateFormCopiesUnderTheParentAndDestroysTheObject) {
    DictionaryScene scene;
    const std::map<std::int64_t, int> data{{5, 50}, {6, 60}};
    const auto getTemplate = [&scene](const int& /*model*/) -> RowView& { return scene.rowTemplate; };
    const auto update = [](const int& model, RowView& view) { view.shown = model; };
    // This form takes a template and a parent in place of the create and destroy callbacks, and
    // does the copying and destroying itself.
    Utils::UpdateTemplatesDictionary<RowView>(scene.views, data, getTemplate, &scene.parent, update);
    ASSERT_EQ(scene.views.size(), 2u);
    EXPECT_EQ(scene.parent.childCount(), 2);
    EXPECT_EQ(scene.views.at(6)->shown, 60);
    const Handle<GameObject> gone(&scene.views.at(5)->gameObject());
    // Id 5 is missing from the new data, so its view is dropped, while id 6 keeps its view and
    // goes from 60 to 61.
    Utils::UpdateTemplatesDictionary<RowView>(scene.views, std::map<std::int64_t, int>{{6, 61}}, getTemplate,
                                              &scene.parent, update);
    EXPECT_EQ(scene.views.size(), 1u);
    EXPECT_EQ(scene.views.at(6)->shown, 61);
    // The dropped object is destroyed at the end of the frame, so the handle and the child count
    // are checked after this step.
    scene.engine.StepFrame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(scene.parent.childCount(), 1);
}

}  // namespace
