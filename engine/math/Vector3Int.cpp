/*
 * Converts float vectors to whole-number ones component by component through Mathf.
 */
#include "engine/math/Vector3Int.h"

#include "engine/math/Mathf.h"

namespace Engine {

Vector3Int Vector3Int::FloorToInt(Vector3 v) noexcept {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}
Vector3Int Vector3Int::CeilToInt(Vector3 v) noexcept {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}
// Halves go to the even neighbour: (0.5, 1.5, -2.5) gives (0, 2, -2).
Vector3Int Vector3Int::RoundToInt(Vector3 v) noexcept {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

}  // namespace Engine
