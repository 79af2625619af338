/*
 * Copies an object by writing its subtree to the JSON scene form and building that form again as
 * new objects. The copy comes back from the build inactive, so its name, placement and parent are
 * all set before Activate lets any of its creation steps run. Those steps may destroy the copy, so
 * results travel as handles and are checked afterwards.
 */
#include "engine/scene/Instantiate.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneSerializer.h"

namespace Engine {
namespace {

using json = nlohmann::ordered_json;

// Handles: the copy's own creation steps may destroy it at once.
struct Copy {
    Handle<GameObject> root;
    Handle<Component> component;
};

// componentIndex: which component of the copy's root to hand back (none when out of range).
Copy MakeCopy(const GameObject& original, Transform* parent, bool worldPositionStays, std::size_t componentIndex) {
    ObjectStore& objects = ObjectStore::Current();
    std::vector<Handle<Object>> externals;
    const auto outside = [&externals](const Object& target) {
        // A reference that leaves the subtree cannot be written as an id, so the object is kept
        // here and the form holds only its index: the first one becomes {"external": 0}, the
        // second {"external": 1}. Build reads them back through options.externals.
        externals.emplace_back(const_cast<Object*>(&target));
        return json{{"external", externals.size() - 1}};
    };
    const json form = SceneSerializer::Write({&original}, outside);
    SceneBuildOptions options;
    options.sourceName = "Instantiate '" + original.name() + "'";
    options.sceneHandle = objects.activeSceneHandle();
    options.externals = &externals;
    const SceneBuildResult built = SceneSerializer::Build(form, options);
    if (!built.ok) throw EngineError("Instantiate: cannot copy '" + original.name() + "': " + built.error);

    GameObject& copy = *built.roots.front();
    copy.SetName(original.name() + "(Clone)");
    Transform& transform = copy.transform();
    const Transform& source = original.transform();
    if (parent == nullptr || worldPositionStays) {
        // The form carried local values. A copy without a parent needs the world position and
        // rotation instead, while its scale stays the original's local one.
        transform.SetLocalPosition(source.position());
        transform.SetLocalRotation(source.rotation());
    }
    if (parent != nullptr) {
        // Done while the copy still has no parent, when its local scale is also its world scale,
        // so SetParent has the right world values to keep.
        if (worldPositionStays) transform.SetLocalScale(source.lossyScale());
        transform.SetParent(parent, worldPositionStays);
    }
    Copy result;
    result.root = &copy;
    // Picked before Activate, because the creation steps may change the component list. The index
    // fits since components are written and built in the same order.
    if (componentIndex < copy.components().size()) result.component = copy.components()[componentIndex].get();
    // Still inactive: the creation steps run now, with every field and reference in place.
    SceneSerializer::Activate(built);
    return result;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    // Named first: the copy's creation steps may destroy the original as well.
    const std::string name = original.name();
    const Copy copy = MakeCopy(original, parent, worldPositionStays, 0);
    GameObject* root = copy.root.Get();
    if (root == nullptr) throw DeadHandleError("Instantiate: the copy of '" + name + "' destroyed itself");
    return *root;
}

namespace detail {

Handle<Component> InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays) {
    const GameObject& owner = original.gameObject();
    // Finds the component by identity, as an object may hold several of one class. If it is not in
    // the list, index ends at size() and MakeCopy hands back an empty handle.
    std::size_t index = 0;
    while (index < owner.components().size() && owner.components()[index].get() != &original) ++index;
    return MakeCopy(owner, parent, worldPositionStays, index).component;
}

}  // namespace detail

void Destroy(Object* object, float delay) { ObjectStore::Current().Destroy(object, delay); }

void DestroyImmediate(Object* object) { ObjectStore::Current().DestroyImmediate(object); }

}  // namespace Engine
