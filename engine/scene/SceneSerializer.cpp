/*
 * Turns the JSON scene form into objects and objects back into the form. Building first checks the
 * whole form into plans, then creates all objects inactive, and then applies component fields once
 * every id has its object, so references may point forward. Problems are gathered rather than
 * stopping at the first, and if there are any, whatever was built is destroyed again. The roots
 * come back inactive, and the caller must pass the result to Activate to give them their own
 * flags. Writing numbers the subtrees first and emits parents before children, the order that
 * building requires.
 */
#include "engine/scene/SceneSerializer.h"

// Sections: checking the shape (a plan of every object, before anything is made), building,
// writing.

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <set>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {
namespace {

using json = nlohmann::ordered_json;

// Limits the text, not the checking: with 23 problems, 20 are listed and the last line says "(and
// 3 more problems)".
constexpr std::size_t maxReportedProblems = 20;

// One checked entry of an object's "components". The defaults stand for keys the entry leaves out.
struct ComponentPlan {
    std::string place;
    // 0 means no id was given; such a component cannot be referred to.
    std::int64_t id = 0;
    const TypeInfo* type = nullptr;
    bool isTransform = false;
    bool enabled = true;
    // Points into the JSON passed to Run, which must stay alive and unchanged until the fields are
    // applied. Null when the entry has no "fields".
    const json* fields = nullptr;
    Component* built = nullptr;
};

// One checked entry of "objects", holding what Create needs apart from the raw fields of the
// components. The defaults stand for missing keys, so an empty entry is an active root named
// "GameObject" at the origin.
struct ObjectPlan {
    std::string place;
    std::int64_t id = 0;
    std::string name = "GameObject";
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    int parent = -1;   // index of the parent's plan
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
    Vector3 scale = Vector3::one;
    std::vector<ComponentPlan> components;
    GameObject* built = nullptr;   // valid during the build only: no hook runs before it ends
};

// A positive whole number, or none.
std::optional<std::int64_t> ReadId(const json& value) {
    // Values above INT64_MAX fail here and fail again below, where the conversion makes them
    // negative. A number written as 5.0 is a floating-point value and is refused too.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > 0 &&
        value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer() && value.get<std::int64_t>() > 0) return value.get<std::int64_t>();
    return std::nullopt;
}

template <std::size_t N>
std::optional<std::array<float, N>> ReadFloats(const json& value) {
    // The count must match exactly: two or four numbers for a position are an error, not padded or
    // cut. One unusable element rejects the whole array.
    if (!value.is_array() || value.size() != N) return std::nullopt;
    std::array<float, N> result{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> number = FloatFromJson(value[i]);
        if (!number) return std::nullopt;
        result[i] = *number;
    }
    return result;
}

json WriteFloats(std::initializer_list<float> values) {
    json out = json::array();
    for (const float value : values) out.push_back(FloatToJson(value));
    return out;
}

class Builder final {
public:
    // Keeps a reference to the options, which must outlive the builder. Either type lookup may
    // give null, which the checks in PlanComponent allow for.
    Builder(const SceneBuildOptions& buildOptions, ObjectStore& owner)
        : options(buildOptions), store(owner), registry(owner.types()) {
        componentType = registry.Find<Component>();
        transformType = registry.Find<Transform>();
    }

    SceneBuildResult Run(const json& scene) {
        SceneBuildResult result;
        // Nothing is created while the plan has problems, so a misshapen form leaves the store
        // untouched.
        Plan(scene);
        if (problems.empty()) {
            const int previousScene = store.activeSceneHandle();
            try {
                // Create runs with the target scene as the active one. The earlier handle is
                // restored before the fields are applied, and again in the catch in case Create
                // threw.
                store.SetActiveSceneHandle(options.sceneHandle);
                Create();
                store.SetActiveSceneHandle(previousScene);
                if (problems.empty()) ApplyFields();
            } catch (const std::exception& error) {
                store.SetActiveSceneHandle(previousScene);
                // An exception becomes an ordinary problem, so it leads to the same cleanup and
                // error text as the others.
                Problem(options.sourceName, error.what());
            }
            if (!problems.empty()) DestroyBuilt();
        }
        if (!problems.empty()) {
            result.error = JoinedProblems();
            return result;
        }
        result.ok = true;
        // roots and rootActive are filled side by side and share their index, which Activate
        // relies on. Objects below a root already took their flag in Create.
        for (const ObjectPlan& plan : plans) {
            if (plan.parent >= 0) continue;
            result.roots.emplace_back(plan.built);
            result.rootActive.push_back(plan.active);
        }
        return result;
    }

private:
    void Problem(const std::string& place, const std::string& text) { problems.push_back(place + ": " + text); }

    std::string JoinedProblems() const {
        std::string text;
        for (std::size_t i = 0; i < problems.size() && i < maxReportedProblems; ++i) {
            if (i > 0) text += "\n";
            text += problems[i];
        }
        // Just the overflow is counted here; the loop above stopped at the limit.
        if (problems.size() > maxReportedProblems) {
            text += "\n(and " + std::to_string(problems.size() - maxReportedProblems) + " more problems)";
        }
        return text;
    }

    // --- Section: checking the shape ---

    void Plan(const json& scene) {
        const std::string& file = options.sourceName;
        if (!scene.is_object()) return Problem(file, "expected an object with \"objects\"");
        for (const auto& [key, value] : scene.items()) {
            // Does not return, so an unknown key is reported together with problems in the objects
            // themselves.
            if (key != "objects") Problem(file, "unknown key '" + key + "'");
        }
        const auto objects = scene.find("objects");
        if (objects == scene.end()) return Problem(file, "missing \"objects\"");
        if (!objects->is_array()) return Problem(file, "\"objects\" must be an array");
        for (std::size_t i = 0; i < objects->size(); ++i) PlanObject((*objects)[i], i);
        // Counted only when all is well so far: an object whose parent could not be resolved keeps
        // parent -1 and would be counted as a second root.
        if (problems.empty() && options.singleRoot) {
            std::size_t roots = 0;
            for (const ObjectPlan& plan : plans) roots += plan.parent < 0 ? 1U : 0U;
            if (roots != 1) Problem(file, "a template holds exactly one root object, not " + std::to_string(roots));
        }
    }

    void ClaimId(const json& value, const std::string& place, std::int64_t& id) {
        // Objects and components share one set of ids, because a "ref" does not say which kind it
        // means: an object with id 3 and a component with id 3 clash. On failure id keeps its 0.
        const std::optional<std::int64_t> read = ReadId(value);
        if (!read) return Problem(place, "\"id\" must be a positive whole number");
        if (!usedIds.insert(*read).second) return Problem(place, "id " + std::to_string(*read) + " is used twice");
        id = *read;
    }

    void PlanObject(const json& entry, std::size_t index) {
        ObjectPlan plan;
        plan.place = options.sourceName + ": objects[" + std::to_string(index) + "]";
        if (!entry.is_object()) return Problem(plan.place, "expected an object");
        // Read ahead of the other keys so that later messages name the object wherever "name"
        // stands in the entry. Without a name they show the index, as in "objects[4]".
        if (const auto name = entry.find("name"); name != entry.end()) {
            if (name->is_string()) {
                plan.name = name->get<std::string>();
                plan.place = options.sourceName + ": object '" + plan.name + "'";
            } else {
                Problem(plan.place, "\"name\" must be a string");
            }
        }
        bool hasRotation = false;
        for (const auto& [key, value] : entry.items()) {
            if (key == "name") continue;
            if (key == "id") {
                ClaimId(value, plan.place, plan.id);
            } else if (key == "active") {
                if (value.is_boolean()) plan.active = value.get<bool>();
                else Problem(plan.place, "\"active\" must be true or false");
            } else if (key == "tag") {
                if (value.is_string()) plan.tag = value.get<std::string>();
                else Problem(plan.place, "\"tag\" must be a string");
            } else if (key == "layer") {
                // The range is checked on the 64-bit value before it is narrowed to int, so a huge
                // number cannot wrap round into a valid layer.
                if (value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 31) {
                    plan.layer = value.get<int>();
                } else {
                    Problem(plan.place, "\"layer\" must be a whole number from 0 to 31");
                }
            } else if (key == "parent") {
                PlanParent(plan, value);
            } else if (key == "position" || key == "scale") {
                const auto floats = ReadFloats<3>(value);
                if (!floats) {
                    Problem(plan.place, "\"" + key + "\" must be an array of 3 numbers");
                } else {
                    (key == "position" ? plan.position : plan.scale) = {(*floats)[0], (*floats)[1], (*floats)[2]};
                }
            } else if (key == "rotation" || key == "euler") {
                // Both keys set the same rotation, so the second one found is reported instead of
                // silently winning by its position in the file.
                if (hasRotation) Problem(plan.place, "give either \"rotation\" or \"euler\", not both");
                hasRotation = true;
                if (key == "rotation") {
                    const auto floats = ReadFloats<4>(value);
                    if (floats) plan.rotation = {(*floats)[0], (*floats)[1], (*floats)[2], (*floats)[3]};
                    else Problem(plan.place, "\"rotation\" must be an array of 4 numbers (x, y, z, w)");
                } else {
                    const auto floats = ReadFloats<3>(value);
                    // Converted here, so the plan and Create deal in quaternions only.
                    if (floats) plan.rotation = Quaternion::Euler((*floats)[0], (*floats)[1], (*floats)[2]);
                    else Problem(plan.place, "\"euler\" must be an array of 3 numbers (degrees)");
                }
            } else if (key == "components") {
                if (!value.is_array()) {
                    Problem(plan.place, "\"components\" must be an array");
                } else {
                    for (std::size_t i = 0; i < value.size(); ++i) PlanComponent(plan, value[i], i);
                }
            } else {
                Problem(plan.place, "unknown key '" + key + "'");
            }
        }
        // Registered just before the push, when plans.size() is the index this plan is about to
        // get: the third planned object gets 2. Since its "parent" was read earlier, an object
        // cannot name itself as its parent.
        if (plan.id != 0) objectIndexById[plan.id] = static_cast<int>(plans.size());
        plans.push_back(std::move(plan));
    }

    void PlanParent(ObjectPlan& plan, const json& value) {
        // 0 stands for no parent, the same as leaving the key out.
        if (value.is_number_integer() && value.get<std::int64_t>() == 0) return;
        const std::optional<std::int64_t> id = ReadId(value);
        if (!id) return Problem(plan.place, "\"parent\" must be the id of an object");
        // The map holds just the objects planned so far. A parent is therefore listed before its
        // children, which rules out cycles and lets Create go through the plans once from front to
        // back.
        const auto found = objectIndexById.find(*id);
        if (found == objectIndexById.end()) {
            return Problem(plan.place, "parent " + std::to_string(*id) + " is not an object listed before it");
        }
        plan.parent = found->second;
    }

    void PlanComponent(ObjectPlan& object, const json& entry, std::size_t index) {
        ComponentPlan plan;
        plan.place = object.place + " components[" + std::to_string(index) + "]";
        if (!entry.is_object()) return Problem(plan.place, "expected an object");
        // The type is settled before the other keys, since the messages and the "enabled" rule
        // depend on it. Each early return leaves the entry out of the plan, but its problem
        // already prevents the build.
        const auto typeName = entry.find("type");
        if (typeName == entry.end() || !typeName->is_string())
            return Problem(plan.place, "missing \"type\" (a class name)");
        const std::string name = typeName->get<std::string>();
        plan.place = object.place + " component '" + name + "'";
        plan.type = registry.FindByName(name, true);
        // The second kind of lookup is tried only when the first finds nothing, so a match of the
        // first kind wins.
        if (plan.type == nullptr) plan.type = registry.FindByName(name, false);
        if (plan.type == nullptr) return Problem(plan.place, "unknown component type '" + name + "'");
        if (plan.type->kind != TypeKind::Class || (componentType != nullptr && !plan.type->Is(*componentType))) {
            return Problem(plan.place, "'" + name + "' is not a component type");
        }
        plan.isTransform = transformType != nullptr && plan.type->Is(*transformType);
        // The transform class itself is exempt, because Create uses the transform that the object
        // already has and makes no new one.
        if (!plan.type->CanCreateInstance() && plan.type != transformType) {
            return Problem(plan.place, "'" + name + "' is abstract and cannot be added");
        }
        if (plan.isTransform) {
            // An object has a single transform, so a second entry would overwrite the fields of
            // the first.
            for (const ComponentPlan& other : object.components) {
                if (other.isTransform) return Problem(plan.place, "the object already has a transform entry");
            }
        }
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            if (key == "id") {
                ClaimId(value, plan.place, plan.id);
            } else if (key == "enabled") {
                if (plan.isTransform) Problem(plan.place, "a transform has no \"enabled\" flag");
                else if (value.is_boolean()) plan.enabled = value.get<bool>();
                else Problem(plan.place, "\"enabled\" must be true or false");
            } else if (key == "fields") {
                // Only the shape is checked here. Names and values inside are checked by
                // FieldsFromJson once the component exists.
                if (value.is_object()) plan.fields = &value;
                else Problem(plan.place, "\"fields\" must be an object");
            } else {
                Problem(plan.place, "unknown key '" + key + "'");
            }
        }
        object.components.push_back(std::move(plan));
    }

    // --- Section: building ---

    void Create() {
        for (ObjectPlan& plan : plans) {
            // A parent has a lower index and so is already built. Roots of the form go under
            // options.parent, or stay without a parent when that is null.
            Transform* parent =
                plan.parent >= 0 ? &plans[static_cast<std::size_t>(plan.parent)].built->transform() : options.parent;
            GameObject& object = store.CreateGameObject(plan.name, parent);
            plan.built = &object;
            // A root goes inactive before it has anything that could run a hook; below it, every
            // object may take its own flag, since nothing under an inactive root runs hooks.
            object.SetActive(plan.parent >= 0 && plan.active);
            object.SetTag(plan.tag);
            object.SetLayer(plan.layer);
            if (plan.id != 0) targets[plan.id] = &object;
            for (ComponentPlan& component : plan.components) {
                if (component.isTransform) {
                    // An entry of the plain transform class needs no creation. A class derived
                    // from it has to take the place of the object's transform, which UseTransform
                    // does or fails with null.
                    if (component.type != transformType && object.UseTransform(*component.type) == nullptr) {
                        Problem(component.place, "cannot be created");
                        // Goes on with the next component, so one run reports each component that
                        // cannot be created.
                        continue;
                    }
                    component.built = &object.transform();
                } else {
                    component.built = object.AddComponent(*component.type);
                    if (component.built == nullptr) {
                        Problem(component.place, "cannot be created");
                        continue;
                    }
                    component.built->SetEnabled(component.enabled);
                }
                // Recorded as soon as the component exists; ApplyFields looks up its references
                // here after all the objects are made.
                if (component.id != 0) targets[component.id] = component.built;
            }
            // Fetched after the component loop, since UseTransform may have changed which
            // transform the object has. The values are local, relative to the parent given at
            // creation.
            Transform& transform = object.transform();
            transform.SetLocalPosition(plan.position);
            transform.SetLocalRotation(plan.rotation);
            transform.SetLocalScale(plan.scale);
        }
    }

    RefReadResult Resolve(const json& value) const {
        static const char* shape = "expected null, {\"ref\": id} or {\"template\": \"Name\"}";
        // Exactly one key is allowed, so {"ref": 4, "template": "Name"} is refused instead of one
        // key being preferred.
        if (!value.is_object() || value.size() != 1) return {nullptr, shape};
        if (const auto ref = value.find("ref"); ref != value.end()) {
            const std::optional<std::int64_t> id = ReadId(*ref);
            if (!id) return {nullptr, "\"ref\" must be the id of an object or component"};
            // The map is complete by now, so a component of the first object may refer to an id
            // listed last in the file.
            const auto found = targets.find(*id);
            if (found == targets.end())
                return {nullptr, "no object or component with id " + std::to_string(*id) + " in this file"};
            return {found->second, {}};
        }
        if (const auto name = value.find("template"); name != value.end()) {
            if (!name->is_string()) return {nullptr, "\"template\" must be a name"};
            if (!options.findTemplate) return {nullptr, "templates cannot be referred to here"};
            // May load another template, which runs a builder of its own with its own plans and
            // ids. A reason from the lookup is passed on; otherwise a general message is made.
            const TemplateLookup lookup = options.findTemplate(name->get<std::string>());
            if (lookup.found == nullptr) {
                return {nullptr,
                        lookup.error.empty() ? "no template '" + name->get<std::string>() + "'" : lookup.error};
            }
            return {lookup.found, {}};
        }
        // Accepted only when the caller supplied a list of outside objects, as Instantiate does;
        // elsewhere the key falls through to the general shape message.
        if (const auto external = value.find("external"); external != value.end() && options.externals != nullptr) {
            if (!external->is_number_unsigned() || external->get<std::uint64_t>() >= options.externals->size()) {
                return {nullptr, "\"external\" names no outside object"};
            }
            // With two entries in the list, 0 and 1 are valid. An object that has died since it
            // was listed gives null with no error text.
            return {(*options.externals)[external->get<std::size_t>()].Get(), {}};
        }
        return {nullptr, shape};
    }

    void ApplyFields() {
        const RefReader reader = [this](const json& value) { return Resolve(value); };
        for (ObjectPlan& plan : plans) {
            for (ComponentPlan& component : plan.components) {
                if (component.fields == nullptr || component.built == nullptr) continue;
                // Each component reports its own errors and the loop carries on, so one run shows
                // the faulty fields of the whole form.
                std::vector<std::string> errors =
                    FieldsFromJson(*component.type, static_cast<Reflectable*>(component.built), *component.fields,
                                   reader, component.place);
                problems.insert(problems.end(), errors.begin(), errors.end());
            }
        }
    }

    void DestroyBuilt() {
        for (const ObjectPlan& plan : plans) {
            // Only roots are destroyed here, and their subtrees go with them. built is null for
            // the objects that an exception kept from being created.
            if (plan.parent < 0 && plan.built != nullptr) store.DestroyImmediate(plan.built);
        }
    }

    const SceneBuildOptions& options;
    ObjectStore& store;
    TypeRegistry& registry;
    const TypeInfo* componentType = nullptr;
    const TypeInfo* transformType = nullptr;
    // Decides the outcome: a step goes ahead only while this is empty, and any entry makes Run
    // fail.
    std::vector<std::string> problems;
    std::vector<ObjectPlan> plans;
    std::set<std::int64_t> usedIds;
    // Holds object ids only, so a component's id is not accepted as a "parent".
    std::map<std::int64_t, int> objectIndexById;
    // Object and component ids together, for "ref".
    std::map<std::int64_t, Object*> targets;
};

// --- Section: writing ---

class Writer final {
public:
    // Keeps a reference to the function and no copy, so it must outlive the writer, as it does for
    // the length of Write. It may be empty.
    Writer(TypeRegistry& types, const std::function<json(const Object&)>& outsideWriter)
        : registry(types), outside(outsideWriter) {}

    json Run(const std::vector<const GameObject*>& roots) {
        // All the roots are numbered before anything is written, because a field may refer to an
        // object that is emitted later or under another root.
        for (const GameObject* root : roots) Number(*root);
        json objects = json::array();
        for (const GameObject* root : roots) Emit(*root, nullptr, objects);
        json scene = json::object();
        scene["objects"] = std::move(objects);
        return scene;
    }

private:
    void Number(const GameObject& object) {
        // Ids run depth first: an object with two components gets 1, they get 2 and 3, and its
        // first child gets 4.
        ids[&object] = nextId++;
        for (const auto& component : object.components()) ids[component.get()] = nextId++;
        for (const Transform* child : object.transform().children()) Number(child->gameObject());
    }

    json Reference(const Object& target) const {
        if (const auto found = ids.find(&target); found != ids.end()) return json{{"ref", found->second}};
        // Objects outside the written subtrees have no id. The caller's function chooses what to
        // write for them; without one the reference becomes null.
        return outside ? outside(target) : json(nullptr);
    }

    void Emit(const GameObject& object, const GameObject* parent, json& out) {
        json entry = json::object();
        entry["id"] = ids.at(&object);
        entry["name"] = object.name();
        entry["active"] = object.activeSelf();
        entry["tag"] = object.tag();
        entry["layer"] = object.layer();
        // A root is written without a parent even if it has one in the scene, since that object
        // has no id in this form.
        if (parent != nullptr) entry["parent"] = ids.at(parent);
        const Transform& transform = object.transform();
        const Vector3 position = transform.localPosition();
        const Quaternion rotation = transform.localRotation();
        const Vector3 scale = transform.localScale();
        entry["position"] = WriteFloats({position.x, position.y, position.z});
        entry["rotation"] = WriteFloats({rotation.x, rotation.y, rotation.z, rotation.w});
        entry["scale"] = WriteFloats({scale.x, scale.y, scale.z});
        const RefWriter refs = [this](const Object& target) { return Reference(target); };
        json components = json::array();
        for (const auto& owned : object.components()) {
            const Component& component = *owned;
            // typeid on a reference gives the actual class of the component, not Component, so
            // derived classes are written under their own name.
            const TypeInfo* type = registry.Find(typeid(component));
            if (type == nullptr) {
                // Leaving the component out would give a form that silently loses data, so the
                // whole write is given up.
                throw EngineError("SceneSerializer: '" + object.name() +
                                  "' has a component of a class that is not registered (" + typeid(component).name() +
                                  ")");
            }
            json item = json::object();
            item["id"] = ids.at(&component);
            item["type"] = type->fullName;
            // PlanComponent reports "enabled" on a transform as a problem, so writing it would
            // produce a form that cannot be read back.
            if (dynamic_cast<const Transform*>(&component) == nullptr) item["enabled"] = component.enabled();
            json fields = FieldsToJson(*type, static_cast<const Reflectable*>(&component), refs);
            if (!fields.empty()) item["fields"] = std::move(fields);
            components.push_back(std::move(item));
        }
        entry["components"] = std::move(components);
        out.push_back(std::move(entry));
        // Children follow their parent in the list, as PlanParent demands when the form is read.
        for (const Transform* child : transform.children()) Emit(child->gameObject(), &object, out);
    }

    TypeRegistry& registry;
    const std::function<json(const Object&)>& outside;
    std::map<const Object*, std::int64_t> ids;
    // Starts at 1, since ReadId refuses 0 and a "parent" of 0 means none.
    std::int64_t nextId = 1;
};

}  // namespace

SceneBuildResult SceneSerializer::BuildFromText(std::string_view text, const SceneBuildOptions& options) {
    const JsonParseResult parsed = ParseJson(text);
    // A syntax error is returned in the result like any other problem, not thrown.
    // options.sourceName says which text it came from.
    if (!parsed.ok()) {
        SceneBuildResult result;
        result.error = options.sourceName + ": " + parsed.error;
        return result;
    }
    // parsed lives until Build has returned, so the field pointers in the plans stay valid
    // throughout.
    return Build(parsed.value, options);
}

SceneBuildResult SceneSerializer::Build(const json& scene, const SceneBuildOptions& options) {
    Builder builder(options, ObjectStore::Current());
    return builder.Run(scene);
}

void SceneSerializer::Activate(const SceneBuildResult& built) {
    std::vector<std::pair<GameObject*, bool>> roots;
    roots.reserve(built.roots.size());
    for (std::size_t i = 0; i < built.roots.size(); ++i) {
        // Roots destroyed since the build are skipped. Index i picks the flag that belongs to the
        // same root, so the two lists must not be reordered separately.
        if (GameObject* root = built.roots[i].Get()) roots.emplace_back(root, built.rootActive[i]);
    }
    // Handed over in one call after the list is complete: no hook has run yet when the pointers
    // are collected, so none of them can have been destroyed by another root's hook.
    GameObject::SetActiveTogether(roots);
}

json SceneSerializer::Write(const std::vector<const GameObject*>& roots,
                            const std::function<json(const Object&)>& outside) {
    Writer writer(ObjectStore::Current().types(), outside);
    return writer.Run(roots);
}

}  // namespace Engine
