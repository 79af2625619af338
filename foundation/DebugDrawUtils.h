#pragma once

// Shapes made of the engine's debug lines (engine/core/Debug.h). A duration of 0 shows a line for
// one frame.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace HalvernTools::DebugDrawUtils {

// Three lines through pos, from pos + size to pos - size along the x, y and z axes.
void DrawCross(Engine::Vector3 pos, float size, Engine::Color col, float duration = 0.0f);
// The four edges of a rectangle of that 2D size centred at pos, in the plane with that normal,
// its second side along up as far as the plane allows; for one frame.
void DrawBox(Engine::Vector3 pos, Engine::Vector2 size, Engine::Vector3 normal, Engine::Vector3 up, Engine::Color col);
// A circle around pos in the plane with that normal, as max(minSections, ceil(2 pi radius /
// sectionLength)) chords.
void DrawCircle(Engine::Vector3 pos, Engine::Vector3 normal, float radius, Engine::Color col,
                float sectionLength = 1.0f, int minSections = 3, float duration = 0.0f);

}  // namespace HalvernTools::DebugDrawUtils
