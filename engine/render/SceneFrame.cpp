#include "engine/render/SceneFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/Gizmos.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/detail/GizmoShapes.h"
#include "engine/render/detail/ParticleLooks.h"

// Sections: instances; what a camera sees; the frame.

namespace Engine {
namespace {

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "matrices are copied to the GPU as 16 floats");
static_assert(sizeof(MeshInstance) == 40 * sizeof(float));

// Smallest on-screen radius, in pixels, for each finer detail level of the round meshes: the
// outline's facets stay about 10 pixels long or shorter, and small shapes are not made of
// triangles of a pixel or two (which the rasteriser handles worst).
constexpr float detailRadiusPixels[primitiveDetailLevels - 1] = {20.0f, 10.0f};

// --- Section: instances ---

using Placed = SceneFrameScratch::Placed;

void CopyColor(float* to, Color color) {
    to[0] = color.r;
    to[1] = color.g;
    to[2] = color.b;
    to[3] = color.a;
}

// The instance data of a mesh at model; mirrored says whether the matrix turns it inside out.
MeshInstance MakeInstance(const Matrix4x4& model, Color color, Color emission, float smoothness, bool& mirrored) {
    MeshInstance instance{};
    std::memcpy(instance.model, &model, sizeof instance.model);
    const float m[3][3] = {{model.m00, model.m01, model.m02},
                           {model.m10, model.m11, model.m12},
                           {model.m20, model.m21, model.m22}};
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    mirrored = det < 0.0f;
    // The inverse transpose is the cofactor matrix over the determinant; a flat (zero) scale keeps
    // the cofactors, whose direction is still right for the normals that remain.
    const float scale = det != 0.0f ? 1.0f / det : 1.0f;
    float cof[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) * scale;
        }
    }
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) instance.normal[column * 4 + row] = cof[row][column];
        instance.normal[column * 4 + 3] = 0.0f;
    }
    CopyColor(instance.color, color);
    CopyColor(instance.emission, emission);
    instance.params[0] = std::clamp(smoothness, 0.0f, 1.0f);
    return instance;
}

MeshCandidate MakeCandidate(PrimitiveMesh mesh, const Matrix4x4& model, Color color, Color emission, float smoothness) {
    MeshCandidate candidate;
    candidate.instance = MakeInstance(model, color, emission, smoothness, candidate.mirrored);
    candidate.mesh = mesh;
    candidate.transparent = color.a < 0.999f;
    const Bounds local = PrimitiveBounds(mesh);
    const float scale = std::max({Vector3(model.m00, model.m10, model.m20).Magnitude(),
                                  Vector3(model.m01, model.m11, model.m21).Magnitude(),
                                  Vector3(model.m02, model.m12, model.m22).Magnitude()});
    candidate.centre = model.MultiplyPoint3x4(local.center);
    candidate.radius = local.extents.Magnitude() * scale;
    // Facets show on the round outline, so the detail follows the radius around the y axis.
    candidate.screenRadius = std::max(local.extents.x, local.extents.z) * scale;
    return candidate;
}

void AddToGroups(std::vector<InstanceGroup>& groups, const MeshCandidate& entry, int detail, int index) {
    if (!groups.empty()) {
        InstanceGroup& last = groups.back();
        if (last.mesh == entry.mesh && last.detail == detail && last.mirrored == entry.mirrored &&
            last.first + last.count == index) {
            ++last.count;
            return;
        }
    }
    groups.push_back({entry.mesh, detail, entry.mirrored, index, 1});
}

// A mesh renderer's float of this name is a fill level: 0 (empty, not drawn) to 1 (whole), as a
// water shader shows how full a vessel is.
constexpr const char* fillValueName = "_FillValue";

// Local to local: the mesh squeezed along y to fill of its height, its bottom kept in place.
Matrix4x4 FillMatrix(PrimitiveMesh mesh, float fill) {
    const float bottom = PrimitiveBounds(mesh).min().y;
    return Matrix4x4::Translate({0.0f, bottom * (1.0f - fill), 0.0f}) * Matrix4x4::Scale({1.0f, fill, 1.0f});
}

// --- Section: what a camera sees ---

// The six planes of a view volume (x, y, z the inward normal, w the offset), from the rows of its
// view-projection matrix.
struct Frustum {
    Vector4 planes[6];

    explicit Frustum(const Matrix4x4& m) {
        const Vector4 rows[4] = {m.GetRow(0), m.GetRow(1), m.GetRow(2), m.GetRow(3)};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            planes[axis * 2] = rows[3] + rows[axis];
            planes[axis * 2 + 1] = rows[3] - rows[axis];
        }
        for (Vector4& plane : planes) {
            const float length = Vector3(plane.x, plane.y, plane.z).Magnitude();
            if (length > 0.0f) plane = plane / length;
        }
    }

    [[nodiscard]] bool Sees(Vector3 centre, float radius) const {
        for (const Vector4& plane : planes) {
            if (plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w < -radius) return false;
        }
        return true;
    }
};

// The detail level for a round mesh of that radius (world units) at that clip-space w.
int DetailFor(const MeshCandidate& entry, float w, const Matrix4x4& projection, float halfHeightPixels) {
    if (!HasDetailLevels(entry.mesh)) return 0;
    const float pixels =
        w > 1e-4f ? entry.screenRadius * std::fabs(projection.m11) / w * halfHeightPixels : Mathf::Infinity;
    int detail = 0;
    while (detail < primitiveDetailLevels - 1 && pixels < detailRadiusPixels[detail]) ++detail;
    return detail;
}

void AddCameraInstances(SceneFrame& frame, CameraPass& pass, float halfHeightPixels) {
    const std::vector<MeshCandidate>& candidates = frame.scratch.candidates;
    std::vector<Placed>& opaque = frame.scratch.opaque;
    std::vector<Placed>& transparent = frame.scratch.transparent;
    const Frustum frustum(pass.viewProjection);
    opaque.clear();
    transparent.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const MeshCandidate& entry = candidates[i];
        if (!frustum.Sees(entry.centre, entry.radius)) {
            ++frame.culledInstances;
            continue;
        }
        const Vector4 clip = pass.viewProjection * Vector4(entry.centre, 1.0f);
        const float depth = -pass.view.MultiplyPoint3x4(entry.centre).z;
        // A broken transform (not a number) would break the orderings below; it shows nothing anyway.
        if (!std::isfinite(depth)) {
            ++frame.culledInstances;
            continue;
        }
        const Placed placed{static_cast<int>(i), DetailFor(entry, clip.w, pass.projection, halfHeightPixels), depth};
        (entry.transparent ? transparent : opaque).push_back(placed);
    }
    auto key = [&candidates](const Placed& placed) {
        const MeshCandidate& entry = candidates[static_cast<std::size_t>(placed.candidate)];
        return (static_cast<int>(entry.mesh) * primitiveDetailLevels + placed.detail) * 2 + (entry.mirrored ? 1 : 0);
    };
    std::stable_sort(opaque.begin(), opaque.end(), [&key](const Placed& a, const Placed& b) {
        const int ka = key(a);
        const int kb = key(b);
        return ka != kb ? ka < kb : a.depth < b.depth;
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    for (const Placed& placed : opaque) {
        const MeshCandidate& entry = candidates[static_cast<std::size_t>(placed.candidate)];
        AddToGroups(pass.opaqueGroups, entry, placed.detail, static_cast<int>(frame.instances.size()));
        frame.instances.push_back(entry.instance);
    }
    for (const Placed& placed : transparent) {
        const MeshCandidate& entry = candidates[static_cast<std::size_t>(placed.candidate)];
        AddToGroups(pass.transparentGroups, entry, placed.detail, static_cast<int>(frame.instances.size()));
        frame.instances.push_back(entry.instance);
    }
}

// The particles of system drawn by renderer, as unlit spheres: colour black at the particle's
// opacity, the colour itself glowing, so light and highlight add nothing to it.
void AddParticleCandidates(std::vector<MeshCandidate>& candidates, const ParticleSystemRenderer& renderer,
                           const ParticleSystem& system, int& added) {
    const Matrix4x4 world = system.transform().localToWorldMatrix();
    const float sizeScale = detail::ParticleSizeScale(world);
    for (const Particle& particle : system.particles()) {
        const float size = particle.startSize * sizeScale;
        if (!(size > 0.0f)) continue;
        const Color color = detail::ParticleColor(particle, renderer);
        if (!(color.a > 0.0f)) continue;
        const Matrix4x4 model =
            Matrix4x4::TRS(world.MultiplyPoint3x4(particle.position), Quaternion::identity, {size, size, size});
        MeshCandidate candidate = MakeCandidate(PrimitiveMesh::Sphere, model, {0.0f, 0.0f, 0.0f, color.a}, color, 0.0f);
        candidate.transparent = true;
        candidates.push_back(candidate);
        ++added;
    }
}

// Solid gizmos read as shapes without a light and show their colour under any: half of it lit,
// half of it glowing.
MeshCandidate GizmoCandidate(const detail::GizmoSolid& solid) {
    const Color half{solid.color.r * 0.5f, solid.color.g * 0.5f, solid.color.b * 0.5f, solid.color.a};
    return MakeCandidate(solid.mesh, solid.model, half, half, 0.0f);
}

}  // namespace

// --- Section: the frame ---

void BuildSceneFrame(SceneFrame& frame, bool debugShapes) {
    frame.cameras.clear();
    frame.instances.clear();
    frame.lines.clear();
    frame.sprites.clear();
    frame.culledInstances = 0;
    frame.settings = RenderSettings::values();

    if (const Light* light = Light::main()) {
        frame.hasLight = true;
        frame.lightDirection = light->direction().normalized();
        frame.lightColor = light->color * light->intensity;
    } else {
        frame.hasLight = false;
        frame.lightColor = Color::black;
    }

    const std::vector<MeshRenderer*> renderers = MeshRenderer::allEnabled();
    frame.meshRenderers = static_cast<int>(renderers.size());
    std::vector<MeshCandidate>& candidates = frame.scratch.candidates;
    candidates.clear();
    for (const MeshRenderer* renderer : renderers) {
        if (!(renderer->color.a > 0.0f)) continue;
        Matrix4x4 model = renderer->transform().localToWorldMatrix();
        if (renderer->HasFloat(fillValueName)) {
            // Filled from its bottom: the mesh pressed down to that part of its height.
            const float fill = renderer->GetFloat(fillValueName);
            if (!(fill > 0.0f)) continue;
            model = model * FillMatrix(renderer->mesh, std::min(fill, 1.0f));
        }
        candidates.push_back(
            MakeCandidate(renderer->mesh, model, renderer->color, renderer->emissionColor, renderer->smoothness));
    }

    frame.particles = 0;
    for (const ParticleSystemRenderer* renderer : ParticleSystemRenderer::allEnabled()) {
        const ParticleSystem* system = renderer->GetComponent<ParticleSystem>();
        if (system == nullptr || !system->isActiveAndEnabled() || system->particles().empty()) continue;
        // Those on a screen canvas are drawn with it, over the scene.
        if (detail::ScreenCanvasOf(*system) != nullptr) continue;
        AddParticleCandidates(candidates, *renderer, *system, frame.particles);
    }

    Debug::DropExpiredLines();
    if (debugShapes) {
        for (const DebugLine& line : Debug::RecordedLines())
            detail::AddLine(frame.lines, line.from, line.to, line.color);
        std::vector<detail::GizmoSolid> solids;
        for (const GizmoCommand& shape : Gizmos::Recorded()) detail::AddGizmo(shape, frame.lines, solids);
        for (const detail::GizmoSolid& solid : solids) {
            if (solid.color.a > 0.0f) candidates.push_back(GizmoCandidate(solid));
        }
    }
    Gizmos::Clear();

    for (const SpriteRenderer* renderer : SpriteRenderer::allEnabled()) {
        const Vector2 size = renderer->size();
        if (size.x == 0.0f || size.y == 0.0f || !(renderer->color.a > 0.0f)) continue;
        frame.sprites.push_back({renderer->sprite, renderer->transform().localToWorldMatrix(), size, renderer->color,
                                 renderer->flipX, renderer->flipY, renderer->sortingOrder});
    }

    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const Color background = frame.settings.backgroundColor
                                 ? *frame.settings.backgroundColor
                                 : (cameras.empty() ? Color::black : cameras.front()->backgroundColor);
    frame.clearColor = background;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Camera& camera = *cameras[i];
        camera.RunBeforeRender();
        CameraPass pass;
        pass.settings = RenderSettings::values();
        pass.view = camera.worldToCameraMatrix();
        pass.projection = camera.projectionMatrix();
        pass.viewProjection = pass.projection * pass.view;
        pass.clearsColor = i == 0;
        pass.clearColor = background;
        AddCameraInstances(frame, pass, static_cast<float>(camera.pixelHeight()) * 0.5f);
        frame.cameras.push_back(std::move(pass));
        camera.RunAfterRender();
    }
}

}  // namespace Engine
