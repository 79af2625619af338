#include "engine/render/SceneFrame.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "matrices are copied to the GPU as 16 floats");
static_assert(sizeof(MeshInstance) == 40 * sizeof(float));

struct Transparent {
    MeshInstance instance;
    PrimitiveMesh mesh;
    bool mirrored;
    Vector3 centre;
};

void CopyColor(float* to, Color color) {
    to[0] = color.r;
    to[1] = color.g;
    to[2] = color.b;
    to[3] = color.a;
}

// The instance data of one renderer; mirrored says whether its matrix turns the mesh inside out.
MeshInstance MakeInstance(const MeshRenderer& renderer, const Matrix4x4& model, bool& mirrored) {
    MeshInstance instance{};
    std::memcpy(instance.model, &model, sizeof instance.model);
    const float m[3][3] = {{model.m00, model.m01, model.m02}, {model.m10, model.m11, model.m12}, {model.m20, model.m21, model.m22}};
    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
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
    CopyColor(instance.color, renderer.color);
    CopyColor(instance.emission, renderer.emissionColor);
    instance.params[0] = std::clamp(renderer.smoothness, 0.0f, 1.0f);
    return instance;
}

void AddToGroups(std::vector<InstanceGroup>& groups, PrimitiveMesh mesh, bool mirrored, int index) {
    if (!groups.empty() && groups.back().mesh == mesh && groups.back().mirrored == mirrored &&
        groups.back().first + groups.back().count == index) {
        ++groups.back().count;
        return;
    }
    groups.push_back({mesh, mirrored, index, 1});
}

}  // namespace

void BuildSceneFrame(SceneFrame& frame) {
    frame.cameras.clear();
    frame.instances.clear();
    frame.opaqueGroups.clear();
    frame.lines.clear();
    frame.settings = RenderSettings::values();

    if (const Light* light = Light::main()) {
        frame.hasLight = true;
        frame.lightDirection = light->direction().normalized();
        frame.lightColor = light->color * light->intensity;
    } else {
        frame.hasLight = false;
        frame.lightColor = Color::black;
    }

    // Opaque instances sorted by mesh kind so each kind is one instanced draw.
    const std::vector<MeshRenderer*> renderers = MeshRenderer::allEnabled();
    frame.meshRenderers = static_cast<int>(renderers.size());
    std::vector<Transparent> transparent;
    struct Opaque {
        int kind;
        MeshInstance instance;
    };
    std::vector<Opaque> opaque;
    opaque.reserve(renderers.size());
    for (const MeshRenderer* renderer : renderers) {
        if (!(renderer->color.a > 0.0f)) continue;
        const Matrix4x4 model = renderer->transform().localToWorldMatrix();
        bool mirrored = false;
        MeshInstance instance = MakeInstance(*renderer, model, mirrored);
        if (renderer->color.a < 0.999f) {
            transparent.push_back({instance, renderer->mesh, mirrored, model.GetPosition()});
        } else {
            opaque.push_back({static_cast<int>(renderer->mesh) * 2 + (mirrored ? 1 : 0), instance});
        }
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const Opaque& a, const Opaque& b) { return a.kind < b.kind; });
    for (const Opaque& entry : opaque) {
        AddToGroups(frame.opaqueGroups, static_cast<PrimitiveMesh>(entry.kind / 2), (entry.kind % 2) != 0,
                    static_cast<int>(frame.instances.size()));
        frame.instances.push_back(entry.instance);
    }

    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const Color background = frame.settings.backgroundColor ? *frame.settings.backgroundColor
                                                            : (cameras.empty() ? Color::black : cameras.front()->backgroundColor);
    frame.clearColor = background;
    std::vector<std::pair<float, int>> order;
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
        order.clear();
        for (std::size_t k = 0; k < transparent.size(); ++k) {
            const Vector3 inView = pass.view.MultiplyPoint3x4(transparent[k].centre);
            order.emplace_back(inView.z, static_cast<int>(k));   // more negative is farther
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, index] : order) {
            const Transparent& entry = transparent[static_cast<std::size_t>(index)];
            AddToGroups(pass.transparentGroups, entry.mesh, entry.mirrored, static_cast<int>(frame.instances.size()));
            frame.instances.push_back(entry.instance);
        }
        frame.cameras.push_back(std::move(pass));
        camera.RunAfterRender();
    }

    Debug::DropExpiredLines();
    for (const DebugLine& line : Debug::RecordedLines()) {
        LineVertex from{{line.from.x, line.from.y, line.from.z}, {line.color.r, line.color.g, line.color.b, line.color.a}};
        LineVertex to{{line.to.x, line.to.y, line.to.z}, {line.color.r, line.color.g, line.color.b, line.color.a}};
        frame.lines.push_back(from);
        frame.lines.push_back(to);
    }
}

}  // namespace Engine
