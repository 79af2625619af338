/*
 * Turns scene text into the running scene. Loads by build index are checked against a list that is
 * read on first use, then either wait in pendingBuildIndex or start at once. These loads and loads
 * from text meet in Load, which switches to this service's own runtime, and then in LoadAtHome,
 * which swaps the scenes. The swap builds the new objects inactive before it touches the old
 * scene, so a failed read or build leaves the running scene as it was. The static facade at the
 * end forwards to whichever service is current.
 */
#include "engine/scene/SceneService.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ObjectStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneSerializer.h"

namespace Engine {
namespace {

constexpr const char* buildListName = "BuildScenes.json";

}  // namespace

SceneService::SceneService(ObjectStore& store, const ApplicationInfo& app, ResourceService& owned)
    : objects(store), application(app), resources(owned) {}

void SceneService::SetBuildScenes(std::vector<std::filesystem::path> scenes) {
    // Marking the list as read keeps a later ReadBuildScenes from replacing it with the one on
    // disk.
    buildScenes = std::move(scenes);
    buildScenesRead = true;
}

void SceneService::ReadBuildScenes() const {
    if (buildScenesRead) return;
    // Set before the read is tried, so a missing or malformed file is tried and logged once and
    // the list then stays empty.
    buildScenesRead = true;
    buildScenes.clear();
    const std::filesystem::path file = application.assetsPath / buildListName;
    std::error_code ignored;
    // With the error_code overload a failed lookup does not throw; it counts as a missing file and
    // gives an empty list.
    if (!std::filesystem::exists(file, ignored)) return;
    const std::optional<std::string> text = Files::ReadAll(file);
    if (!text) {
        Log::Error("SceneService: cannot read '%s'", file.c_str());
        return;
    }
    const JsonParseResult parsed = ParseJson(*text);
    if (!parsed.ok()) {
        Log::Error("SceneService: %s: %s", buildListName, parsed.error.c_str());
        return;
    }
    if (!parsed.value.is_array()) {
        Log::Error("SceneService: %s: expected an array of scene paths", buildListName);
        return;
    }
    // A list with a bad entry is not used at all: skipping one would shift every later build index.
    std::vector<std::filesystem::path> scenes;
    for (std::size_t i = 0; i < parsed.value.size(); ++i) {
        const auto& entry = parsed.value[i];
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            Log::Error("SceneService: %s: entry %zu is not a scene path", buildListName, i);
            return;
        }
        scenes.emplace_back(entry.get<std::string>());
    }
    buildScenes = std::move(scenes);
}

int SceneService::sceneCountInBuildSettings() const {
    ReadBuildScenes();
    return static_cast<int>(buildScenes.size());
}

bool SceneService::CheckBuildIndex(int buildIndex) const {
    ReadBuildScenes();
    // The sign is tested before the cast, since -1 as size_t would become a huge number. With 3
    // scenes, 0 to 2 pass, and -1 and 3 are logged.
    if (buildIndex >= 0 && static_cast<std::size_t>(buildIndex) < buildScenes.size()) return true;
    Log::Error("SceneService: there is no scene with build index %d (the build list has %zu scenes)", buildIndex,
               buildScenes.size());
    return false;
}

void SceneService::LoadScene(int buildIndex) {
    // The index is checked at the time of the request, so a bad one is logged here and leaves an
    // earlier pending request in place.
    if (CheckBuildIndex(buildIndex)) pendingBuildIndex = buildIndex;
}

bool SceneService::LoadSceneNow(int buildIndex) {
    if (!CheckBuildIndex(buildIndex)) return false;
    const std::filesystem::path& relative = buildScenes[static_cast<std::size_t>(buildIndex)];
    // A copy, because code run by the load may call SetBuildScenes, which would leave the
    // reference into buildScenes dangling.
    const std::string sourceName = relative.generic_string();
    const std::optional<std::string> text = Files::ReadAll(application.assetsPath / relative);
    if (!text) {
        Log::Error("SceneService: cannot read the scene file '%s'", sourceName.c_str());
        return false;
    }
    return Load(*text, sourceName, buildIndex);
}

bool SceneService::LoadSceneFromText(std::string_view json, const std::string& sourceName) {
    return Load(json, sourceName, -1);
}

void SceneService::ProcessPendingLoad() {
    if (pendingBuildIndex < 0) return;
    const int buildIndex = pendingBuildIndex;
    // Cleared before loading, so a request made by a hook or subscriber during this load survives
    // until the next call, and a failed load is not tried again every frame.
    pendingBuildIndex = -1;
    LoadSceneNow(buildIndex);
}

bool SceneService::Load(std::string_view json, const std::string& sourceName, int buildIndex) {
    // Into this runtime's store, with this runtime current, whichever one is current now.
    bool loaded = false;
    objects.RunAtHome([&] { loaded = LoadAtHome(json, sourceName, buildIndex); });
    return loaded;
}

bool SceneService::LoadAtHome(std::string_view json, const std::string& sourceName, int buildIndex) {
    SceneBuildOptions options;
    options.sourceName = sourceName;
    // The handle is only used up once the build succeeds: if a build with handle 2 fails, the next
    // attempt uses 2 again.
    options.sceneHandle = nextHandle;
    options.findTemplate = [this](const std::string& name) { return resources.FindTemplate(name); };
    const SceneBuildResult built = SceneSerializer::BuildFromText(json, options);
    if (!built.ok) {
        Log::Error("SceneService: %s", built.error.c_str());
        return false;
    }
    // The new objects are all inactive: the old scene goes first, then the new one wakes up.
    const int handle = nextHandle++;
    objects.UnloadScene(objects.activeSceneHandle());
    objects.SetActiveSceneHandle(handle);
    // Set before Activate, so creation and enable steps that ask for the active scene already get
    // the new one. A source name of "Scenes/Main.json" gives the name "Main".
    active = SceneInfo{handle, buildIndex, std::filesystem::path(sourceName).stem().string()};
    SceneSerializer::Activate(built);

    // Taken before any subscriber runs: a subscriber that loads another scene from its callback
    // makes a nested call, which then finds anyLoaded true and does not count as the first.
    const bool firstScene = !anyLoaded;
    anyLoaded = true;
    // A copy, so that every subscriber is told of this scene even if one of them loads another and
    // changes active.
    const SceneInfo loaded = active;
    // Subscribers may unsubscribe themselves while being told.
    const auto snapshot = subscribers;
    for (const auto& [id, callback] : snapshot) {
        try {
            callback(loaded);
        } catch (const std::exception& error) {
            Log::Exception(std::string(error.what()) + " (in a scene-loaded subscriber)");
        }
    }
    objects.OnSceneLoaded(firstScene);
    return true;
}

int SceneService::SubscribeSceneLoaded(std::function<void(const SceneInfo&)> callback) {
    const int id = nextSubscriber++;
    subscribers.emplace_back(id, std::move(callback));
    return id;
}

void SceneService::UnsubscribeSceneLoaded(int id) {
    std::erase_if(subscribers, [id](const auto& entry) { return entry.first == id; });
}

// --- SceneManager ---

void SceneManager::LoadScene(int buildIndex) { SceneService::Current().LoadScene(buildIndex); }

SceneInfo SceneManager::GetActiveScene() { return SceneService::Current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return SceneService::Current().sceneCountInBuildSettings(); }

int SceneManager::SubscribeSceneLoaded(std::function<void(const SceneInfo&)> callback) {
    return SceneService::Current().SubscribeSceneLoaded(std::move(callback));
}

void SceneManager::UnsubscribeSceneLoaded(int id) { SceneService::Current().UnsubscribeSceneLoaded(id); }

}  // namespace Engine
