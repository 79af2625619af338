#pragma once

// Forward declarations of the engine's math types.

namespace Engine {

struct Vector2;
struct Vector3;
struct Vector4;
struct Vector2Int;
struct Vector3Int;
struct Quaternion;
struct Matrix4x4;
struct Color;
struct Color32;
struct Rect;
struct Bounds;
struct Mathf;

}  // namespace Engine
