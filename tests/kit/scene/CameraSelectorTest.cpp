#include "kit/scene/CameraSelector.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "support/LogCapture.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using HcUtils::CameraSelector;

// A selector whose start picks camera 2.
class ThirdCameraSelector final : public CameraSelector {
public:
    [[nodiscard]] int activeIndex() const override { return 2; }
};

// Three cameras with a mounting point each (10 units apart along x, each turned 90 degrees more
// about y), a cinematic point and the moved parent at the origin; the selector is made inactive so
// a test sets it up before it wakes.
class CameraSelectorTest : public KitSceneTests::KitSceneTest {
protected:
    template <class T = CameraSelector>
    T& Make() {
        GameObject& object = GameObject::Create("Selector");
        object.SetActive(false);
        T& made = object.AddComponent<T>();
        for (int i = 0; i < 3; ++i) {
            made.cameras.emplace_back(&GameObject::Create("Camera"));
            GameObject& mount = GameObject::Create("Mount");
            mount.transform().SetPosition({10.0f * static_cast<float>(i + 1), 0, 0});
            mount.transform().SetRotation(Quaternion::Euler(0, 90.0f * static_cast<float>(i + 1), 0));
            made.transforms.emplace_back(&mount.transform());
        }
        GameObject& cinematicPoint = GameObject::Create("Cinematic");
        cinematicPoint.transform().SetPosition({0, 0, 100});
        made.cinematicTransform = &cinematicPoint.transform();
        made.cameraParent = &parent.transform();
        return made;
    }

    static std::vector<bool> Active(const CameraSelector& selector) {
        std::vector<bool> flags;
        for (const auto& camera : selector.cameras) flags.push_back(camera->activeSelf());
        for (const auto& mount : selector.transforms) flags.push_back(mount->gameObject().activeSelf());
        return flags;
    }

    GameObject& parent = GameObject::Create("Parent");
};

// Faults caught: start not selecting activeIndex, other cameras or mounting points left on, the
// target not following the selection, an index outside the list read past its end.
TEST_F(CameraSelectorTest, SetActiveCameraLeavesOnlyThatCameraAndItsMountOn) {
    ThirdCameraSelector& selector = Make<ThirdCameraSelector>();
    selector.gameObject().SetActive(true);
    engine.StepFrame(0.0f);
    EXPECT_EQ(Active(selector), (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(selector.targetTransform.Get(), selector.transforms[2].Get());

    struct Case {
        int index;
        std::vector<bool> active;
        int target;   // the mounting point that is the target afterwards
    };
    const Case cases[] = {{0, {true, false, false, true, false, false}, 0},
                          {1, {false, true, false, false, true, false}, 1},
                          {5, {false, false, false, false, false, false}, 1},
                          {-1, {false, false, false, false, false, false}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TestSupport::LogCapture log;
        selector.SetActiveCamera(c.index);
        EXPECT_EQ(Active(selector), c.active);
        EXPECT_EQ(selector.targetTransform.Get(), selector.transforms[static_cast<std::size_t>(c.target)].Get());
        EXPECT_EQ(log.Errors().size(), c.index == c.target ? 0u : 1u);
    }
}

// Faults caught: wrong rates (5 and 2, 15 and 10 in cinematic mode), fractions not clamped, the
// cinematic point not becoming the target. In a 20 ms frame the parent closes 10 % of the way, 30 %
// in cinematic mode.
TEST_F(CameraSelectorTest, TheParentGlidesTowardsTheTargetByTheFrameTime) {
    struct Case {
        const char* name;
        bool cinematic;
        float frame;
        float moved;    // fraction of the way
        float turned;   // fraction of the turn
    };
    const Case cases[] = {{"normal, 20 ms", false, 0.02f, 0.1f, 0.04f},
                          {"cinematic, 20 ms", true, 0.02f, 0.3f, 0.2f},
                          {"normal, 250 ms: the move is clamped", false, 0.25f, 1.0f, 0.5f},
                          {"cinematic, 250 ms: both clamped", true, 0.25f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraSelector& selector = Make();
        selector.gameObject().SetActive(true);
        engine.StepFrame(0.0f);   // start: camera 0, target at (10, 0, 0) turned 90 degrees
        parent.transform().SetPosition(Vector3::zero);
        parent.transform().SetRotation(Quaternion::identity);
        Vector3 goal = selector.transforms[0]->position();
        Quaternion goalRotation = selector.transforms[0]->rotation();
        if (c.cinematic) {
            selector.StartCinematic();
            EXPECT_TRUE(selector.cinematic);
            EXPECT_EQ(selector.targetTransform.Get(), selector.cinematicTransform.Get());
            selector.cinematicTransform->SetRotation(goalRotation);
            goal = selector.cinematicTransform->position();
        }
        engine.StepFrame(c.frame);
        const Vector3 expected = goal * c.moved;
        EXPECT_NEAR((parent.transform().position() - expected).Magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(parent.transform().rotation(), goalRotation), 90.0f * (1.0f - c.turned), 0.05f);
        engine.runtime().DestroyImmediate(&selector.gameObject());
    }
}

// Faults caught: a selector without a parent to move failing every frame, or logging every frame.
TEST_F(CameraSelectorTest, WithoutAParentToMoveItWarnsOnce) {
    CameraSelector& selector = Make();
    selector.cameraParent = nullptr;
    TestSupport::LogCapture log;
    selector.gameObject().SetActive(true);
    engine.StepFrames(3);
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(log.Contains("CameraSelector: no cameraParent to move on 'Selector'"));
}

}  // namespace
