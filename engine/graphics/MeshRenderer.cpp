/*
 * Keeps named material values in a list searched by name, derives world bounds from the mesh's
 * local box, and tracks enabled renderers in a file-wide list through the enable and disable
 * hooks.
 */
#include "engine/graphics/MeshRenderer.h"

#include <algorithm>

#include "engine/base/Handle.h"
#include "engine/core/EnabledList.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

EnabledList<MeshRenderer> enabledRenderers;

}  // namespace

void MeshRenderer::SetFloat(const std::string& name, float value) {
    for (MaterialFloat& entry : floats) {
        if (entry.name == name) {
            entry.value = value;
            return;
        }
    }
    floats.push_back({name, value});
}

float MeshRenderer::GetFloat(const std::string& name) const {
    for (const MaterialFloat& entry : floats) {
        if (entry.name == name) return entry.value;
    }
    return 0.0f;
}

bool MeshRenderer::HasFloat(const std::string& name) const {
    return std::any_of(floats.begin(), floats.end(),
                       [&name](const MaterialFloat& entry) { return entry.name == name; });
}

// Boxes all eight transformed corners, because under rotation the two extreme ones are not enough:
// a unit cube turned 45 degrees about y is about 1.41 wide.
Bounds MeshRenderer::bounds() const {
    const Bounds local = PrimitiveBounds(mesh);
    const Matrix4x4 world = transform().localToWorldMatrix();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds result(world.MultiplyPoint3x4(lo), Vector3::zero);
    // Bits 0, 1 and 2 of corner pick hi or lo for x, y and z, so 5 gives (hi.x, lo.y, hi.z).
    // Corner 0 already seeded the box.
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 point{(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                            (corner & 4) != 0 ? hi.z : lo.z};
        result.Encapsulate(world.MultiplyPoint3x4(point));
    }
    return result;
}

std::vector<MeshRenderer*> MeshRenderer::allEnabled() { return enabledRenderers.Alive(); }

void MeshRenderer::OnEnable() { enabledRenderers.Add(this); }
void MeshRenderer::OnDisable() { enabledRenderers.Remove(this); }

}  // namespace Engine
