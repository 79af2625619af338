#pragma once

// What the renderer draws of the 3D scene in one frame, gathered from the running scene with no
// graphics API involved: every enabled camera (in depth order) with its matrices and the mesh
// instances it sees, packed as the GPU reads them, the light, the fog, the sprite renderers and,
// when debug shapes are shown, the live debug lines and the gizmos drawn this frame. Building it
// is the renderer's own CPU work for the scene, so tests and the benchmark run it headless.
//   - Each camera gets only what lies inside its view (a bounding sphere per object), and round
//     meshes at a detail level fitting their size on screen.
//   - Opaque instances are grouped by mesh, detail level and mirroring (which turns the triangles
//     round), near to far inside a group so hidden surfaces are shaded less.
//   - Transparent instances (colour alpha below 1) are drawn after them, far to near, per camera.
//   - Every live particle of an active system with an enabled particle renderer is a transparent
//     instance too: a small unlit sphere, which every camera sees as a disc facing it, of the
//     particle's size and start colour, fading out over the last part of its life.
//   - The first camera clears the frame with the scene's background colour, else its own; the
//     others clear only depth, so they draw over it.
//   - Each camera's render callbacks run around taking its pass, and the pass keeps the render
//     settings as they stood in between (fog switched off for one camera stays off for it alone).
//   - Gizmo shapes are drawn for one frame: building the frame forgets them, shown or not, as it
//     forgets the debug lines that are no longer live.

#include <vector>

#include "engine/assets/Fwd.h"
#include "engine/base/Handle.h"
#include "engine/graphics/PrimitiveMeshes.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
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
    int detail = 0;          // the mesh's detail level (0 the finest)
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
    std::vector<InstanceGroup> opaqueGroups;
    std::vector<InstanceGroup> transparentGroups;   // far to near for this camera
    RenderSettingsValues settings;                  // light and fog this camera draws with
};

struct LineVertex {
    float position[3];
    float color[4];
};

// A sprite renderer as drawn this frame: a rectangle of size world units centred on its object,
// in the object's x-y plane.
struct WorldSprite {
    Handle<Sprite> sprite;
    Matrix4x4 world;
    Vector2 size;
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
};

// Something the cameras may draw this frame: its instance data and what choosing and ordering it
// needs.
struct MeshCandidate {
    MeshInstance instance;
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    bool mirrored = false;
    bool transparent = false;
    Vector3 centre;               // of its bounding sphere, world space
    float radius = 0.0f;          // of the bounding sphere
    float screenRadius = 0.0f;    // its radius around the y axis, world units, for the detail level
};

// The building's working lists, kept with the frame so that building allocates nothing once they
// have grown (large blocks freed and taken again each frame cost fresh pages every time).
struct SceneFrameScratch {
    struct Placed {
        int candidate;
        int detail;
        float depth;   // in front of the camera
    };
    std::vector<MeshCandidate> candidates;
    std::vector<Placed> opaque;
    std::vector<Placed> transparent;
};

struct SceneFrame {
    std::vector<CameraPass> cameras;
    std::vector<MeshInstance> instances;            // each camera's opaque groups, then its transparent ones
    bool hasLight = false;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};      // where the light travels
    Color lightColor = Color::black;                // colour times intensity
    RenderSettingsValues settings;
    Color clearColor = Color::black;                // for a frame without cameras
    std::vector<LineVertex> lines;                  // two per line: debug lines and wire gizmos
    std::vector<WorldSprite> sprites;               // in the order they were enabled
    int meshRenderers = 0;
    int particles = 0;                              // particles put in as instances
    int culledInstances = 0;                        // left out by the cameras, summed over cameras
    SceneFrameScratch scratch;
};

// Fills frame (its buffers are reused) from the running scene; reads the screen size the cameras
// read. Debug lines and gizmos are put in only with debugShapes (develop builds show them).
void BuildSceneFrame(SceneFrame& frame, bool debugShapes = true);

}  // namespace Engine
