#include "engine/core/Gizmos.h"

#include "engine/core/ObjectStore.h"

namespace Engine {
namespace {

struct GizmoState {
    std::uint64_t runSerial = 0;
    Color color = Color::white;
    Matrix4x4 matrix = Matrix4x4::identity;
    std::vector<GizmoCommand> shapes;
};

GizmoState gizmos;

// Without a renderer nothing forgets the shapes, so a long run keeps only the newest ones.
constexpr std::size_t maxRecordedShapes = 8192;

// The state of the current run; state left by an earlier run is reset first.
GizmoState& State() {
    const ObjectStore* store = ObjectStore::CurrentOrNull();
    const std::uint64_t serial = store != nullptr ? store->serial() : 0;
    if (gizmos.runSerial != serial) {
        gizmos = GizmoState();
        gizmos.runSerial = serial;
    }
    return gizmos;
}

void Record(GizmoShape shape, Vector3 center, Vector3 size, float radius) {
    GizmoState& state = State();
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
