/*
 * Rounds float vectors to whole numbers, each component on its own: (-1.5, 2.5) floors to (-2, 2)
 * and ceils to (-1, 3).
 */
#include "engine/math/Vector2Int.h"

#include "engine/math/Mathf.h"

namespace Engine {

Vector2Int Vector2Int::FloorToInt(Vector2 v) noexcept { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
Vector2Int Vector2Int::CeilToInt(Vector2 v) noexcept { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
Vector2Int Vector2Int::RoundToInt(Vector2 v) noexcept { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

}  // namespace Engine
