/*
 * Walks the active scene in two passes: it first collects handles to the objects in pre-order,
 * then calls the action on those still alive. Because the list is complete before the first call,
 * the action may change the hierarchy, and objects it creates are not visited.
 */
#include "services/modules/AssetsIterator.h"

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

namespace HalvernTools {
namespace {

void AddPreOrder(Engine::GameObject& object, std::vector<Engine::Handle<Engine::GameObject>>& out) {
    out.emplace_back(&object);
    for (Engine::Transform* child : object.transform().children()) AddPreOrder(child->gameObject(), out);
}

}  // namespace

bool AssetsIterator::IterateOpenedScene(const std::function<void(Engine::GameObject&)>& action) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const int scene = runtime.activeSceneHandle();
    if (scene <= 0) return false;
    std::vector<Engine::Handle<Engine::GameObject>> visit;
    for (Engine::GameObject* object : runtime.AllGameObjects()) {
        // Starting only from roots keeps children, which AddPreOrder reaches, from being listed
        // twice.
        if (object->transform().parent() == nullptr && object->sceneHandle() == scene) AddPreOrder(*object, visit);
    }
    for (const auto& object : visit) {
        if (Engine::GameObject* alive = object.Get()) action(*alive);
    }
    return true;
}

}  // namespace HalvernTools
