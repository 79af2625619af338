#pragma once

// Editor gizmos (engine/core/Gizmos.h) placed by position, size and rotation. Each call sets the
// gizmo colour and the gizmo matrix and leaves them set.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace HalvernTools::GizmosUtils {

void DrawSphere(Engine::Vector3 pos, float radius, Engine::Color col);
void DrawCube(Engine::Vector3 pos, Engine::Vector3 size, Engine::Quaternion rotation, Engine::Color col,
              bool wire = false);
void DrawCube(Engine::Vector3 pos, Engine::Vector3 size, Engine::Color col, bool wire = false);
void DrawWireCube(Engine::Vector3 pos, Engine::Vector3 size, Engine::Color col);
// A thick line: a solid box width x width x |pt2 - pt1| centred halfway, its long axis along pt2 - pt1.
void DrawLine(Engine::Vector3 pt1, Engine::Vector3 pt2, float width, Engine::Color col);

}  // namespace HalvernTools::GizmosUtils
