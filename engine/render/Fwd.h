#pragma once

// Forward declarations of the renderer's types.

namespace Engine {

class FrameRenderer;
class RenderSettings;
class SceneRenderSettings;
// NOLINTNEXTLINE(bugprone-forward-declaration-namespace): ours, defined in Window.h, not the toolkit's window.
class Window;
struct RenderStats;
struct SceneFrame;
struct WindowOptions;

}  // namespace Engine
