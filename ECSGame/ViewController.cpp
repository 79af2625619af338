/*
 * Finds or builds the scene object that carries a view controller. EnsureInstanceOf holds the part
 * that needs no type, and the template in the header passes it two functions that know the class:
 * one searches under the root, the other adds the component. The stored instance is tried first,
 * then the search, and only then is an object made, so repeated calls do not pile up copies.
 */
#include "ECSGame/ViewController.h"

#include "ECSGame/GameRoot.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame {
namespace {

void SetDefaultLocalPlacement(Engine::Transform& transform) {
    transform.SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    transform.SetLocalRotation(Engine::Quaternion::identity);
    transform.SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
}

Engine::GameObject& ChildNamed(Engine::Transform& parent, const std::string& name) {
    // Only direct children are compared, and the first match is reused, so the view controllers
    // share one holder.
    for (Engine::Transform* child : parent.children()) {
        if (child->gameObject().name() == name) return child->gameObject();
    }
    Engine::GameObject& made = Engine::GameObject::Create(name);
    made.transform().SetParent(&parent);
    // Done after parenting, because local values are relative to the parent.
    SetDefaultLocalPlacement(made.transform());
    return made;
}

}  // namespace

GameRoot<void>* ViewControllerBase::root() noexcept { return GameRoot<void>::instance(); }

ViewControllerBase& ViewControllerBase::EnsureInstanceOf(ViewControllerBase* existing, const std::string& className,
                                                         ViewControllerBase* (*findUnderRoot)(Engine::GameObject&),
                                                         ViewControllerBase& (*addTo)(Engine::GameObject&)) {
    if (existing != nullptr) return *existing;
    GameRoot<void>* running = root();
    // A live stored instance is returned even without a root; searching and creating both need
    // one.
    if (running == nullptr) throw ToolkitError("EnsureInstance of " + className + ": there is no game root");
    if (ViewControllerBase* found = findUnderRoot(running->gameObject())) return *found;
    Engine::GameObject& holder = ChildNamed(running->transform(), "ViewControllers");
    Engine::GameObject& object = Engine::GameObject::Create(className);
    object.transform().SetParent(&holder.transform());
    SetDefaultLocalPlacement(object.transform());
    return addTo(object);
}

}  // namespace HalvernTools::ECSGame
