/*
 * Records gizmo shapes instead of drawing them. The Draw methods go through Record, which appends
 * the shape with a copy of the colour and matrix then in force, so a later SetColor or SetMatrix
 * leaves earlier shapes as they were. Setters, record and Clear share the one GizmoState that
 * State picks anew at each call.
 */
#include "engine/core/Gizmos.h"

#include "engine/base/Current.h"

namespace Engine {
namespace {

GizmoState outside;   // used while no runtime runs

// Without a renderer nothing forgets the shapes, so a long run keeps only the newest ones.
constexpr std::size_t maxRecordedShapes = 8192;

GizmoState& State() {
    GizmoState* own = CurrentInstance<GizmoState>::CurrentOrNull();
    return own != nullptr ? *own : outside;
}

void Record(GizmoShape shape, Vector3 center, Vector3 size, float radius) {
    GizmoState& state = State();
    // Dropping half at once keeps the shift of the remaining shapes rare: at 8192 the oldest 4096
    // go, and the next erase comes 4096 shapes later.
    if (state.shapes.size() >= maxRecordedShapes) {
        state.shapes.erase(state.shapes.begin(),
                           state.shapes.begin() + static_cast<std::ptrdiff_t>(maxRecordedShapes / 2));
    }
    state.shapes.push_back({shape, center, size, radius, state.color, state.matrix});
}

}  // namespace

Color Gizmos::color() { return State().color; }
void Gizmos::SetColor(Color value) { State().color = value; }
Matrix4x4 Gizmos::matrix() { return State().matrix; }
void Gizmos::SetMatrix(const Matrix4x4& value) { State().matrix = value; }

void Gizmos::DrawSphere(Vector3 center, float radius) { Record(GizmoShape::Sphere, center, Vector3::zero, radius); }
void Gizmos::DrawWireSphere(Vector3 center, float radius) {
    Record(GizmoShape::WireSphere, center, Vector3::zero, radius);
}
void Gizmos::DrawCube(Vector3 center, Vector3 size) { Record(GizmoShape::Cube, center, size, 0.0f); }
void Gizmos::DrawWireCube(Vector3 center, Vector3 size) { Record(GizmoShape::WireCube, center, size, 0.0f); }
void Gizmos::DrawLine(Vector3 from, Vector3 to) { Record(GizmoShape::Line, from, to, 0.0f); }

const std::vector<GizmoCommand>& Gizmos::Recorded() { return State().shapes; }
void Gizmos::Clear() { State().shapes.clear(); }

}  // namespace Engine
