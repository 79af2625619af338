#pragma once

// Forward declarations of the renderer's types.

namespace Engine {

class FrameRenderer;
class RenderSettings;
class SceneRenderSettings;
class Window;
struct RenderStats;
struct SceneFrame;
struct WindowOptions;

}  // namespace Engine
