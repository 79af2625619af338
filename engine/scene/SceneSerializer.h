#pragma once

// The scene form: how scenes, templates and Instantiate copies are written as data. A scene or
// template file is one JSON object:
//
//   {"objects": [
//     {"id": 1, "name": "Root", "active": true, "tag": "Untagged", "layer": 0,
//      "position": [0, 1, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
//      "components": [
//        {"id": 2, "type": "Windows", "enabled": true, "fields": {"delay": 0.5, "target": {"ref": 3}}}]},
//     {"id": 3, "name": "Child", "parent": 1, "euler": [0, 90, 0]}]}
//
// - Every key but "objects" is optional: name "GameObject", active true, tag "Untagged", layer 0
//   (0 to 31), no parent, position zero, rotation identity ("rotation" is a quaternion x y z w,
//   "euler" degrees; not both), scale one, no components, enabled true, no fields. Unknown keys are
//   errors, so a misspelt key never goes unnoticed.
// - "id" is a positive whole number, unique in the file among objects and components; it is how
//   the file refers to them. A parent is listed before its children; children keep file order.
// - "type" is a registered component class, by full or short name. A component entry whose type is
//   a Transform (or a registered subclass, such as a rect transform) describes the object's
//   transform: a subclass replaces the plain one (GameObject::UseTransform), and its fields apply.
// - References in fields: {"ref": id} names an object or component of the same file (an object's id
//   in a component field means its first component of that type), {"template": "Name"} a template
//   loaded through the resources, null none.
//
// Building runs in three steps, so that no hook runs before everything is in place: every object is
// created inactive with its components, then every field and reference is set, then the caller
// activates all roots together (Activate), which runs the creation and enable steps. A build
// that fails destroys what it made and reports all problems, each naming the file and the place.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"

namespace Engine {

struct TemplateLookup {
    GameObject* found = nullptr;
    std::string error;   // why the template cannot be had; empty when found
};

struct SceneBuildOptions {
    std::string sourceName;           // names the file in every error, e.g. "Scenes/Main.json"
    int sceneHandle = 0;              // the scene the new root objects belong to
    Transform* parent = nullptr;      // when set, the file's root objects go under it
    bool singleRoot = false;          // a template: exactly one root object
    // Resolves {"template": "Name"}; without it such references are errors.
    std::function<TemplateLookup(const std::string& name)> findTemplate;
    // Targets of {"external": index} (Instantiate: references to objects outside the copy).
    const std::vector<Handle<Object>>* externals = nullptr;
};

struct SceneBuildResult {
    bool ok = false;
    std::string error;                      // every problem, one per line
    std::vector<Handle<GameObject>> roots;  // built inactive, in file order
    std::vector<bool> rootActive;           // each root's own active flag from the file
};

class SceneSerializer final {
public:
    [[nodiscard]] static SceneBuildResult BuildFromText(std::string_view text, const SceneBuildOptions& options);
    [[nodiscard]] static SceneBuildResult Build(const nlohmann::ordered_json& scene, const SceneBuildOptions& options);
    // Gives each root its own active flag as one change: under an active parent (or none) every
    // root with its subtree is active before the creation and enable steps run, in file order.
    static void Activate(const SceneBuildResult& built);

    // The scene form of the given objects with their subtrees. References to anything outside them
    // are written by outside. Throws EngineError for a component whose class is not registered.
    [[nodiscard]] static nlohmann::ordered_json Write(
        const std::vector<const GameObject*>& roots,
        const std::function<nlohmann::ordered_json(const Object& target)>& outside);
};

}  // namespace Engine
