/*
 * Loads a small scene from JSON text and checks that the camera components named there exist
 * afterwards and are linked to each other's objects.
 */
#include "engine/rig/RigTypes.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace {

// Fault caught: the rig not reachable from scene data (unregistered, or the follow target not a field).
TEST(RigTypes, ARigLoadsFromSceneData) {
    TestSupport::EngineFixture engine;
    // "parent" and "ref" point at objects by "id"; Close has none because nothing refers to it.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Camera", "components": [{"type": "Engine.CameraBrain"}]},
        {"id": 2, "name": "Player", "position": [0, 0, 4]},
        {"name": "Close", "parent": 1, "position": [0, 2, 0],
         "components": [{"type": "Engine.VirtualCamera", "fields": {"follow": {"ref": 2}}}]}
    ]})"));
    const Engine::GameObject& close = *Engine::GameObject::Find("Close");
    const auto* camera = close.GetComponent<Engine::VirtualCamera>();
    ASSERT_NE(camera, nullptr);
    // The scene refers to object 2 itself, but the field holds that object's transform.
    EXPECT_EQ(camera->follow.Get(), &Engine::GameObject::Find("Player")->transform());
    // No frame is stepped first: the scene's single virtual camera must be live as soon as loading
    // ends.
    EXPECT_EQ(Engine::GameObject::Find("Camera")->GetComponent<Engine::CameraBrain>()->ActiveVirtualCamera(), camera);
}

}  // namespace
