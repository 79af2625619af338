#pragma once

// Forward declarations of the renderer's types.

namespace Engine {

class FrameRenderer;
class Light;
class MeshRenderer;
class Renderer;
class RenderSettings;
class SceneRenderSettings;
class SpriteRenderer;
class Window;
enum class FogMode;
enum class PrimitiveMesh;
struct MaterialFloat;
struct RenderStats;
struct SceneFrame;
struct WindowOptions;

}  // namespace Engine
