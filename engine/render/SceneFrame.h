#pragma once

// What the renderer draws of the 3D scene in one frame, gathered from the running scene with no
// graphics API involved: every enabled camera (in depth order) with its matrices, the mesh
// instances packed as the GPU reads them, the light, the fog and the live debug lines. Building it
// is the renderer's own CPU work for the scene, so tests and the benchmark run it headless.
//   - Opaque instances are grouped by mesh (and by mirroring, which turns the triangles round).
//   - Transparent instances (colour alpha below 1) are drawn after them, far to near, per camera.
//   - The first camera clears the frame with the scene's background colour, else its own; the
//     others clear only depth, so they draw over it.
//   - Each camera's render callbacks run around taking its pass, and the pass keeps the render
//     settings as they stood in between (fog switched off for one camera stays off for it alone).

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"

namespace Engine {

// 40 floats per instance, in the order of the mesh shader's instance attributes.
struct MeshInstance {
    float model[16];       // local to world, column by column
    float normal[12];      // the inverse transpose of the model's 3x3, three columns of four (w unused)
    float color[4];
    float emission[4];
    float params[4];       // smoothness, then unused
};

struct InstanceGroup {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    bool mirrored = false;   // the model turns the mesh inside out (an odd number of negative scales)
    int first = 0;           // into SceneFrame::instances
    int count = 0;
};

struct CameraPass {
    Matrix4x4 view;             // world to GL view space (looking down -z)
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    bool clearsColor = false;
    Color clearColor;
    std::vector<InstanceGroup> transparentGroups;   // far to near for this camera
    RenderSettingsValues settings;                  // light and fog this camera draws with
};

struct LineVertex {
    float position[3];
    float color[4];
};

struct SceneFrame {
    std::vector<CameraPass> cameras;
    std::vector<MeshInstance> instances;            // the opaque groups first, then each camera's transparent ones
    std::vector<InstanceGroup> opaqueGroups;
    bool hasLight = false;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};      // where the light travels
    Color lightColor = Color::black;                // colour times intensity
    RenderSettingsValues settings;
    Color clearColor = Color::black;                // for a frame without cameras
    std::vector<LineVertex> lines;                  // two per line
    int meshRenderers = 0;
};

// Fills frame (its buffers are reused) from the running scene; reads the screen size the cameras
// read. Also forgets the debug lines that are no longer live.
void BuildSceneFrame(SceneFrame& frame);

}  // namespace Engine
