/*
 * Checks the scene helpers in Utils against a running engine: null-tolerant setters, destruction,
 * hierarchy walks, scene searches, screen and camera queries, poses, file listing and timed
 * animations. Each test that touches the scene first creates its own EngineFixture, then builds
 * objects, calls a helper and reads the objects back. Time moves when a test steps frames, so
 * deferred destruction and animations show their effect after StepFrame or StepFrames. Handles are
 * used where an object may be gone by the time it is checked, because a plain reference would
 * dangle.
 */
#include "foundation/UtilsScene.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Registration.h"
#include "engine/scene/ResourceService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/Errors.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector3;
using TestSupport::EngineFixture;
using namespace HalvernTools;

// Has no tie to Component, so a search by this interface has to cross over from the component that
// also implements it.
class IMarked {
public:
    virtual ~IMarked() = default;
    [[nodiscard]] virtual int mark() const = 0;
};

class Marked final : public Engine::Component, public IMarked {
public:
    // Set to a different number on each object, so that a sum or a list of marks tells which
    // components a search reached.
    int value = 0;
    [[nodiscard]] int mark() const override { return value; }
};

// Stand-ins with the shape the physics and rendering components will have.
struct BoxShape {
    Engine::Bounds box;
    // Utils::Contains is tested through this one method: the nearest point of the box is compared
    // with the point asked about.
    [[nodiscard]] Vector3 ClosestPoint(Vector3 pt) const { return box.ClosestPoint(pt); }
};
struct Body {
    // Both velocities start away from zero so that the effect of Utils::Stop can be seen.
    Vector3 velocity{1.0f, 2.0f, 3.0f};
    Vector3 angularVelocity{4.0f, 5.0f, 6.0f};
    void SetVelocity(Vector3 value) { velocity = value; }
    void SetAngularVelocity(Vector3 value) { angularVelocity = value; }
};
class BoxRenderer final : public Engine::Component {
public:
    Vector3 size = Vector3::one;
    // The box is centred on the world position, so the default size of one reaches 0.5 to each
    // side.
    [[nodiscard]] Engine::Bounds bounds() const { return {transform().position(), size}; }
};

// Keeps the order of the list, so a comparison checks the order as well as the members. Every
// pointer must refer to a live transform.
std::vector<std::string> Names(const std::vector<Transform*>& transforms) {
    std::vector<std::string> names;
    for (const Transform* t : transforms) names.push_back(t->name());
    return names;
}

TEST(UtilsScene, SafeSettersIgnoreAbsentAndDestroyedTargets) {
    EngineFixture engine;
    GameObject& object = GameObject::Create("Object");
    Utils::SetActiveSafe(Handle<GameObject>(&object), false);
    EXPECT_FALSE(object.activeSelf());
    // Given a component instead of an object, the helper switches the object that owns it.
    Utils::SetActiveSafe(&object.transform(), true);
    EXPECT_TRUE(object.activeSelf());
    Utils::SetActiveSafe(Handle<GameObject>(), true);
    Utils::SetActiveSafe(Handle<Engine::Component>(), true);

    Engine::Image& image = GameObject::Create("Image").AddComponent<Engine::Image>();
    Engine::Label& label = GameObject::Create("Label").AddComponent<Engine::Label>();
    const auto sprite = std::make_unique<Engine::Sprite>("Apple", Engine::Vector2(10.0f, 10.0f));
    Utils::SetSpriteSafe(&image, sprite.get());
    EXPECT_EQ(image.sprite.Get(), sprite.get());
    Utils::SetTextSafe(&label, "hello");
    EXPECT_EQ(label.text, "hello");
    int calls = 0;
    // The text check makes a call with the wrong target add 100, so the final count of 1 proves
    // one call with the right label.
    Utils::Safe(&label, [&calls](Engine::Label& target) { calls += target.text == "hello" ? 1 : 100; });
    Utils::Safe(Handle<Engine::Label>(), [&calls](Engine::Label&) { ++calls; });
    // Invoking an empty std::function throws std::bad_function_call, so Safe has to skip it even
    // though the target is alive.
    Utils::Safe(&label, std::function<void(Engine::Label&)>());
    EXPECT_EQ(calls, 1);

    // The handles must be taken before the objects are destroyed; afterwards the references label
    // and image dangle.
    const Handle<Engine::Label> dead(&label);
    const Handle<Engine::Image> deadImage(&image);
    engine.runtime().DestroyImmediate(&label.gameObject());
    engine.runtime().DestroyImmediate(&image.gameObject());
    Utils::SetTextSafe(dead, "gone");
    Utils::SetSpriteSafe(deadImage, nullptr);
    Utils::SetActiveSafe(dead, false);
    Utils::Safe(dead, [&calls](Engine::Label&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST(UtilsScene, DestroyingChildrenIsDeferredToTheFrameEndUnlessImmediate) {
    EngineFixture engine;
    Transform& parent = GameObject::Create("Parent").transform();
    const Handle<GameObject> a(&GameObject::Create("A", &parent));
    const Handle<GameObject> b(&GameObject::Create("B", &parent));
    // Destruction is only requested here. Both handles stay valid until the frame step below, so
    // code running later in the same frame can still meet the children.
    Utils::DestroyChildren(parent);
    EXPECT_TRUE(a && b) << "still there until the end of the frame";
    engine.StepFrame();
    EXPECT_FALSE(a || b);
    EXPECT_EQ(parent.childCount(), 0);

    GameObject::Create("C", &parent);
    GameObject::Create("D", &parent);
    // Takes effect within the call, so the child count is zero with no frame step between.
    Utils::DestroyChildrenImmediate(parent);
    EXPECT_EQ(parent.childCount(), 0);

    Marked& marked = GameObject::Create("M").AddComponent<Marked>();
    const Handle<Marked> component(&marked);
    // Returns true because the fixture's engine counts as playing; the removal itself still waits
    // for the end of the frame.
    EXPECT_TRUE(Utils::DestroyIfPlaying(marked));
    engine.StepFrame();
    EXPECT_FALSE(component);
    EXPECT_NE(GameObject::Find("M"), nullptr) << "only the component goes";
}

TEST(UtilsScene, HierarchyWalksAndNames) {
    EngineFixture engine;
    GameObject& root = GameObject::Create("A");
    GameObject& b = GameObject::Create("B", &root.transform());
    GameObject& c = GameObject::Create("C", &b.transform());
    GameObject::Create("D", &root.transform());
    EXPECT_EQ(Utils::GetChild(root.transform(), "B"), &b.transform());
    EXPECT_EQ(Utils::GetChild(root.transform(), "C"), nullptr) << "direct children only";
    // Names run from the root down to the transform itself, joined by dots.
    EXPECT_EQ(Utils::FullName(c.transform()), "A.B.C");
    EXPECT_EQ(Utils::FullName(b.transform()), "A.B");
    EXPECT_EQ(Utils::FullName(root.transform()), "A");

    std::vector<std::string> order;
    // The walk starts with the given transform and goes depth first: C, the child of B, comes
    // before D. Going level by level would give A, B, D, C.
    Utils::IterateChildren(root.transform(), [&order](Transform& t) { order.push_back(t.name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D"}));
    Utils::SetLayerRecursively(root, 5);
    EXPECT_EQ(c.layer(), 5);
    EXPECT_EQ(root.layer(), 5);

    c.transform().SetLocalPosition(Vector3::one);
    c.transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    // Resets the scale to one along with the position.
    Utils::SetDefaultLocalPosition(c.transform());
    EXPECT_EQ(c.transform().localPosition(), Vector3::zero);
    EXPECT_EQ(c.transform().localScale(), Vector3::one);

    // The first call adds the component and the second must find it; a second copy would have
    // another address.
    Marked& first = Utils::GetOrAddComponent<Marked>(c);
    EXPECT_EQ(&Utils::GetOrAddComponent<Marked>(c), &first);
}

TEST(UtilsScene, SceneSearches) {
    TestSupport::EngineFixtureOptions options;
    // The registration lets the JSON asset below name its component type as Tests.Marked.
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        registry.Class<Marked, Engine::Component>("Marked", "Tests.Marked").Field("value", &Marked::value);
    };
    EngineFixture engine(std::move(options));
    GameObject& shown = GameObject::Create("Shown");
    GameObject::Create("New Game Object");
    GameObject::Create("Hidden").SetActive(false);
    GameObject::Create("Child", &shown.transform());
    GameObject& kept = GameObject::Create("Kept");
    engine.runtime().DontDestroyOnLoad(kept);
    // One object passes: the others are an object still bearing the name "New Game Object", an
    // inactive one, a child, and one moved out of the scene by DontDestroyOnLoad.
    EXPECT_EQ(Names(Utils::GetAllEnabledRootTransformsOnScene()), (std::vector<std::string>{"Shown"}));

    Marked& onShown = shown.AddComponent<Marked>();
    onShown.value = 1;
    GameObject& inactive = GameObject::Create("Inactive");
    inactive.AddComponent<Marked>().value = 2;
    inactive.SetActive(false);
    engine.WriteAsset("Resources/MarkedTemplate.json",
                      R"({"objects": [{"id": 1, "name": "T", "components": [{"id": 2, "type": "Tests.Marked"}]}]})");
    // Loading creates a third Marked that belongs to an asset and not to the scene. Its value
    // stays 0, so it would not change the sum below; the count of 2 is what proves that it is left
    // out.
    ASSERT_NE(Engine::Resources::Load<Marked>("MarkedTemplate"), nullptr);
    EXPECT_EQ(Utils::FindSceneObjectsWithInactive<Marked>().size(), 2u) << "inactive included";
    int sum = 0;
    Utils::IterateSceneObjectsWithInactive<Marked>([&sum](Marked& m) { sum += m.value; });
    // 1 + 2: the active and the inactive component are each visited once.
    EXPECT_EQ(sum, 3);

    std::vector<int> marks;
    Utils::IterateInterfacesInScene<IMarked>([&marks](IMarked& m) { marks.push_back(m.mark()); });
    EXPECT_EQ(marks, (std::vector<int>{1})) << "components of inactive objects are left out";
    // Passing true includes inactive objects; the call below, without the flag, skips them.
    EXPECT_EQ(Utils::GetInterfacesInChildren<IMarked>(inactive.transform(), true).size(), 1u);
    EXPECT_TRUE(Utils::GetInterfacesInChildren<IMarked>(inactive).empty());
}

TEST(UtilsScene, ScreenShapeAndOrientation) {
    EngineFixture engine;
    struct Case {
        int width;
        int height;
        bool vertical;
    };
    // A square screen counts as horizontal, so vertical needs a height strictly above the width.
    for (const Case c : {Case{1080, 1920, true}, Case{1920, 1080, false}, Case{1000, 1000, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(Utils::IsVertical(), c.vertical);
        EXPECT_EQ(Utils::IsHorizontal(), !c.vertical);
    }
    using Engine::ScreenOrientation;
    EXPECT_TRUE(Utils::IsVertical(ScreenOrientation::PortraitUpsideDown));
    EXPECT_TRUE(Utils::IsHorizontal(ScreenOrientation::LandscapeRight));
    // AutoRotation names no fixed direction, so both questions get false; one answer is not the
    // negation of the other here.
    EXPECT_FALSE(Utils::IsVertical(ScreenOrientation::AutoRotation));
    EXPECT_FALSE(Utils::IsHorizontal(ScreenOrientation::AutoRotation));
}

TEST(UtilsScene, InsideScreenUsesTheViewportOfTheMainCamera) {
    EngineFixture engine;
    // With no main camera there is no viewport to test against, and the helper throws instead of
    // answering false.
    EXPECT_THROW(static_cast<void>(Utils::IsInsideScreen(Vector3::zero)), ToolkitError);
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Engine::Camera>();
    // The camera was left at its default pose, so a point 10 units along z lies in view, while 100
    // units sideways falls outside.
    EXPECT_TRUE(Utils::IsInsideScreen(Vector3(0.0f, 0.0f, 10.0f)));
    EXPECT_FALSE(Utils::IsInsideScreen(Vector3(100.0f, 0.0f, 10.0f)));
}

TEST(UtilsScene, PosesTestsAndPhysicsShapes) {
    EngineFixture engine;
    Transform& parent = GameObject::Create("P").transform();
    parent.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Transform& child = GameObject::Create("C", &parent).transform();
    const PositionRotation pose{Vector3(1.0f, 2.0f, 3.0f), Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f)};
    Utils::SetPositionRotation(child, pose);
    EXPECT_EQ(child.position(), pose.position);
    // The parent stands at x = 10, so world x = 1 is local x = 1 - 10 = -9. Applying the same pose
    // as local below gives world x = 10 + 1 = 11.
    EXPECT_EQ(Utils::GetLocalPositionRotation(child).position, Vector3(-9.0f, 2.0f, 3.0f));
    Utils::SetLocalPositionRotation(child, pose);
    EXPECT_EQ(Utils::GetPositionRotation(child).position, Vector3(11.0f, 2.0f, 3.0f));
    EXPECT_EQ(Utils::GetPositionRotation(child).rotation, pose.rotation);

    const BoxShape collider{Engine::Bounds(Vector3::zero, Vector3(2.0f, 2.0f, 2.0f))};
    EXPECT_TRUE(Utils::Contains(collider, Vector3(0.5f, 0.0f, 0.0f)));
    // The box ends at x = 1. A point 0.0005 outside still counts by default and one 0.002 outside
    // does not; with an explicit tolerance of 0.6, a gap of 0.5 passes.
    EXPECT_TRUE(Utils::Contains(collider, Vector3(1.0005f, 0.0f, 0.0f)));
    EXPECT_FALSE(Utils::Contains(collider, Vector3(1.002f, 0.0f, 0.0f)));
    EXPECT_TRUE(Utils::Contains(collider, Vector3(1.5f, 0.0f, 0.0f), 0.6f));

    Body body;
    Utils::Stop(body);
    EXPECT_EQ(body.velocity, Vector3::zero);
    EXPECT_EQ(body.angularVelocity, Vector3::zero);

    GameObject& root = GameObject::Create("Root");
    root.transform().SetPosition(Vector3(-5.0f, 0.0f, 0.0f));
    GameObject& a = GameObject::Create("A", &root.transform());
    a.transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    a.AddComponent<BoxRenderer>();
    GameObject& off = GameObject::Create("Off", &root.transform());
    off.transform().SetPosition(Vector3(50.0f, 0.0f, 0.0f));
    off.AddComponent<BoxRenderer>();
    off.SetActive(false);
    // The root's own position is part of the result although it has no renderer: it supplies the
    // minimum x of -5. The active box spans x from 0.5 to 1.5 and supplies the rest. The inactive
    // box at x = 50 is ignored.
    const Engine::Bounds bounds = Utils::GetBoundsWithChildren<BoxRenderer>(root.transform());
    EXPECT_EQ(bounds.min(), Vector3(-5.0f, -0.5f, -0.5f));
    EXPECT_EQ(bounds.max(), Vector3(1.5f, 0.5f, 0.5f));
}

TEST(UtilsScene, GetFilesFindsMatchingFilesInSubfolders) {
    TestSupport::TempDir dir;
    dir.WriteFile("a.json", "{}");
    dir.WriteFile("b.txt", "");
    std::filesystem::create_directories(dir / "sub");
    dir.WriteFile("sub/c.json", "{}");
    dir.WriteFile("sub/d.jsonx", "{}");
    // The extension is given without its dot and must match whole, so d.jsonx is left out. The
    // indices below also rely on a.json coming before sub/c.json.
    const std::vector<std::string> files = Utils::GetFiles(dir.Path(), "json");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(std::filesystem::path(files[0]).filename(), "a.json");
    EXPECT_EQ(std::filesystem::path(files[1]).filename(), "c.json");
    EXPECT_THROW(static_cast<void>(Utils::GetFiles(dir / "missing", "json")), std::filesystem::filesystem_error);
}

TEST(UtilsScene, MovingToAndScalingToEndExactlyAtTheTarget) {
    EngineFixture engine;
    Transform& parent = GameObject::Create("P").transform();
    parent.SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    Transform& mover = GameObject::Create("Mover", &parent).transform();

    // A duration of zero finishes inside the call, with no frame step.
    Engine::Task<void> instant = Utils::MovingTo(mover, Vector3(1.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_TRUE(instant.IsCompletedSuccessfully());
    EXPECT_EQ(mover.position(), Vector3(1.0f, 2.0f, 3.0f));

    // The final true makes the target local to the parent. The mover starts at local x = 1,
    // because the parent is offset in y alone, so midway x lies between 1 and 4.
    Engine::Task<void> local = Utils::MovingTo(mover, Vector3(4.0f, 0.0f, 0.0f), 0.5f, false, true);
    EXPECT_FALSE(local.IsCompleted());
    engine.StepFrame(0.25f);
    EXPECT_FALSE(local.IsCompleted());
    const Vector3 halfway = mover.localPosition();
    EXPECT_GT(halfway.x, 1.0f);
    EXPECT_LT(halfway.x, 4.0f);
    // Four steps of 0.25 make 1.0 second against a duration of 0.5; the surplus must not carry the
    // mover past the target.
    engine.StepFrames(3, 0.25f);
    EXPECT_TRUE(local.IsCompletedSuccessfully());
    EXPECT_EQ(mover.localPosition(), Vector3(4.0f, 0.0f, 0.0f));

    // The uneven start shows that a single target number ends up on all three axes.
    mover.SetLocalScale(Vector3(2.0f, 5.0f, 5.0f));
    // The final true selects real time. The time scale drops to zero right after the start, so an
    // animation on game time would stand still.
    Engine::Task<void> scaling = Utils::ScalingTo(mover, 4.0f, 0.5f, true);
    engine.runtime().time().timeScale = 0.0f;
    engine.StepFrames(4, 0.25f);
    EXPECT_TRUE(scaling.IsCompletedSuccessfully()) << "real time runs while the game is paused";
    EXPECT_EQ(mover.localScale(), Vector3(4.0f, 4.0f, 4.0f));
}

TEST(UtilsScene, AnAnimationOfADestroyedTransformIsCanceledQuietly) {
    EngineFixture engine;
    TestSupport::LogCapture log;
    Transform& mover = GameObject::Create("Mover").transform();
    Engine::Task<void> moving = Utils::MovingTo(mover, Vector3(4.0f, 0.0f, 0.0f), 1.0f);
    engine.StepFrame(0.1f);
    engine.runtime().Destroy(&mover.gameObject());
    // Twenty steps of 0.1 last longer than the one-second move, so the task had time to complete
    // if the destruction had not canceled it. The reference mover must not be used after this.
    engine.StepFrames(20, 0.1f);
    EXPECT_TRUE(moving.IsCanceled());
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
