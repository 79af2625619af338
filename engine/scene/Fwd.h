#pragma once

// Forward declarations of the scene facility's types.

namespace Engine {

class ResourceService;
class Resources;
class SceneManager;
class SceneSerializer;
class SceneService;
struct SceneBuildOptions;
struct SceneBuildResult;
struct SceneInfo;
struct TemplateLookup;

}  // namespace Engine
