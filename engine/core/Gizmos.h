#pragma once

// Editor gizmos: a colour and a matrix that stay set until changed, and shapes drawn with them.
// As with debug lines there is no editor view, so each shape is recorded with the colour and matrix
// in force when it was drawn, for the renderer and for tests. The state and the record belong to
// the current runtime: a new runtime starts with white, the identity matrix and no shapes, and a
// runtime made inside it leaves them as they were. Main thread only.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class GizmoShape { Sphere, WireSphere, Cube, WireCube, Line };

struct GizmoCommand {
    GizmoShape shape = GizmoShape::Cube;
    Vector3 center;        // Line: its start
    Vector3 size;          // Cube shapes: the full size; Line: its end
    float radius = 0.0f;   // Sphere shapes
    Color color;
    Matrix4x4 matrix;
};

// The colour, matrix and shapes of one runtime, which owns them and makes them current with itself.
struct GizmoState {
    Color color = Color::white;
    Matrix4x4 matrix = Matrix4x4::identity;
    std::vector<GizmoCommand> shapes;
};

class Gizmos final {
public:
    [[nodiscard]] static Color color();
    static void SetColor(Color value);
    [[nodiscard]] static Matrix4x4 matrix();
    static void SetMatrix(const Matrix4x4& value);

    static void DrawSphere(Vector3 center, float radius);
    static void DrawWireSphere(Vector3 center, float radius);
    static void DrawCube(Vector3 center, Vector3 size);
    static void DrawWireCube(Vector3 center, Vector3 size);
    static void DrawLine(Vector3 from, Vector3 to);

    // Every shape drawn since the runtime started (or since Clear), in drawing order.
    [[nodiscard]] static const std::vector<GizmoCommand>& Recorded();
    // Forgets the shapes; the colour and matrix stay.
    static void Clear();
};

}  // namespace Engine
