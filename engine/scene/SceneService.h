#pragma once

// Scenes are data: JSON files in the assets folder listing objects, their components and the
// components' serialised fields (see SceneSerializer.h for the form). Scenes are loaded by build
// index from the build list "BuildScenes.json" in the assets folder (a JSON array of paths
// relative to the assets folder). Loading a scene destroys every object of the active scene that
// is not kept across loads, builds the new one, runs the creation and enable steps, then tells
// the scene-loaded subscribers, and after the first scene the runtime's once-per-launch hooks.
// A missing build list is an empty one.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Current.h"
#include "engine/core/Fwd.h"
#include "engine/platform/Fwd.h"
#include "engine/scene/Fwd.h"

namespace Engine {

struct SceneInfo {
    int handle = 0;
    int buildIndex = -1;     // -1 for a scene loaded from text
    std::string name;
};

class SceneService final : public CurrentInstance<SceneService> {
public:
    // The services are the same runtime's and outlive this one.
    SceneService(ObjectStore& objects, const ApplicationInfo& application, ResourceService& resources);

    void SetBuildScenes(std::vector<std::filesystem::path> scenes);   // relative to the assets folder
    [[nodiscard]] int sceneCountInBuildSettings() const;

    // Deferred to the end of the current frame, as the engine does; the last request wins.
    void LoadScene(int buildIndex);
    // At once, into this runtime, also while another one is current. A missing or malformed file
    // is logged with its name and place; returns false and the old scene stays.
    bool LoadSceneNow(int buildIndex);
    // At once, from text (tests); sourceName names it in errors.
    bool LoadSceneFromText(std::string_view json, const std::string& sourceName);
    // Called by the runtime at the end of each frame: runs the requested load, if any.
    void ProcessPendingLoad();

    [[nodiscard]] const SceneInfo& activeScene() const noexcept { return active; }

    int SubscribeSceneLoaded(std::function<void(const SceneInfo&)> callback);
    void UnsubscribeSceneLoaded(int id);

private:
    bool Load(std::string_view json, const std::string& sourceName, int buildIndex);
    bool LoadAtHome(std::string_view json, const std::string& sourceName, int buildIndex);
    // The build list is read on first use, so it may be written after the runtime starts.
    void ReadBuildScenes() const;
    [[nodiscard]] bool CheckBuildIndex(int buildIndex) const;

    ObjectStore& objects;
    const ApplicationInfo& application;
    ResourceService& resources;
    mutable std::vector<std::filesystem::path> buildScenes;
    mutable bool buildScenesRead = false;
    int pendingBuildIndex = -1;
    int nextHandle = 1;
    bool anyLoaded = false;
    SceneInfo active;
    std::vector<std::pair<int, std::function<void(const SceneInfo&)>>> subscribers;
    int nextSubscriber = 1;
};

// Static facade over the current runtime's scenes.
class SceneManager final {
public:
    static void LoadScene(int buildIndex);
    [[nodiscard]] static SceneInfo GetActiveScene();
    [[nodiscard]] static int sceneCountInBuildSettings();
    // Called after every scene load, once its creation and enable steps have run.
    static int SubscribeSceneLoaded(std::function<void(const SceneInfo&)> callback);
    static void UnsubscribeSceneLoaded(int id);
};

}  // namespace Engine
