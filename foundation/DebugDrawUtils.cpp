/*
 * Builds wireframe shapes from single debug lines and keeps no state between calls. The cross and
 * the circle pass their duration on with each line, while the box leaves it out.
 */
#include "foundation/DebugDrawUtils.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "foundation/UtilsVector.h"

namespace HalvernTools::DebugDrawUtils {

using Engine::Debug;
using Engine::Vector3;

void DrawCross(Vector3 pos, float size, Engine::Color col, float duration) {
    Debug::DrawLine(pos + Vector3(size, 0.0f, 0.0f), pos - Vector3(size, 0.0f, 0.0f), col, duration);
    Debug::DrawLine(pos + Vector3(0.0f, size, 0.0f), pos - Vector3(0.0f, size, 0.0f), col, duration);
    Debug::DrawLine(pos + Vector3(0.0f, 0.0f, size), pos - Vector3(0.0f, 0.0f, size), col, duration);
}

void DrawBox(Vector3 pos, Engine::Vector2 size, Vector3 normal, Vector3 up, Engine::Color col) {
    // Crossing twice turns a slanted up into one lying in the plane, so the corners stay square.
    // An up parallel to normal would make this product zero and leave no direction.
    const Vector3 right = Vector3::Cross(normal, up).normalized();
    const Vector3 up2 = Vector3::Cross(right, normal).normalized();
    const Vector3 r = right * size.x / 2.0f;
    const Vector3 u = up2 * size.y / 2.0f;
    Debug::DrawLine(pos + r + u, pos + r - u, col);
    Debug::DrawLine(pos - r + u, pos - r - u, col);
    Debug::DrawLine(pos + r + u, pos - r + u, col);
    Debug::DrawLine(pos + r - u, pos - r - u, col);
}

void DrawCircle(Vector3 pos, Vector3 normal, float radius, Engine::Color col, float sectionLength, int minSections,
                float duration) {
    constexpr float pi = 3.1415927f;
    // Radius 1 and sectionLength 1 give ceil(6.28) = 7 chords of about 51.4 degrees; radius 0.1
    // gives 1, raised to the default minimum of 3.
    const int sections = std::max(minSections, Engine::Mathf::CeilToInt(2.0f * pi * radius / sectionLength));
    Vector3 v = Utils::GetPerpendicular(normal).normalized() * radius;
    const Engine::Quaternion step = Engine::Quaternion::AngleAxis(360.0f / static_cast<float>(sections), normal);
    for (int i = 0; i < sections; ++i) {
        const Vector3 w = step * v;
        Debug::DrawLine(pos + v, pos + w, col, duration);
        v = w;
    }
}

}  // namespace HalvernTools::DebugDrawUtils
