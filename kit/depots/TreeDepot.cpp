#include "kit/depots/TreeDepot.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "kit/resources/IResource.h"
#include "kit/resources/ResourceInfo.h"
#include "kit/resources/ResourceManager.h"

namespace HcUtils {
namespace {

constexpr float growSeconds = 0.5f;
constexpr float degreesToRadians = 3.14159265358979f / 180.0f;

// The full size of a unit of that kind: its template's scale. A unit back from its pool may still
// be mid-growth, so its own scale is not to be trusted.
Engine::Vector3 FullScale(ResourceType type, IResource& unit) {
    if (ResourceManager* registry = ResourceManager::instance()) {
        if (ResourceInfo* info = registry->GetResourceInfo(type)) {
            if (BaseResource* model = info->unitTemplate.Get()) return model->transform().localScale();
        }
    }
    return unit.Transform().localScale();
}

}  // namespace

void TreeDepot::Awake() {
    theta = 20.0f;
    _fruitPositions.clear();
    if (Engine::Transform* root = positionsTransform.Get()) GatherPoints(*root);
    // Switched off only once all are found: switching off a point hides the points under it.
    for (const Engine::Handle<Engine::Transform>& point : _fruitPositions) point->gameObject().SetActive(false);
    _positionsCount = static_cast<int>(_fruitPositions.size());
}

void TreeDepot::GatherPoints(Engine::Transform& at) {
    // By the objects' own flags: while the tree is being switched on, the objects under it may not
    // read as active in the hierarchy yet.
    if (!at.gameObject().activeSelf()) return;
    if (&at != &transform()) _fruitPositions.emplace_back(&at);
    for (Engine::Transform* child : at.children()) GatherPoints(*child);
}

IResource* TreeDepot::CreateUnit(HcUtils::ResourceType type) {
    IResource* unit = StackDepot::CreateUnit(type);
    if (unit == nullptr) return nullptr;
    Engine::Transform& placed = unit->Transform();
    placed.SetPosition(FruitPoint(Amount()));
    const Engine::Vector3 full = FullScale(type, *unit);
    placed.SetLocalScale(Engine::Vector3{0.0f, 0.0f, 0.0f});
    const Engine::Handle<Engine::Transform> target(&placed);
    Engine::Tween::Float(0.0f, 1.0f, growSeconds, [target, full](float progress) {
        if (Engine::Transform* grown = target.Get()) grown->SetLocalScale(full * progress);
    }).SetLink(Engine::Handle<Engine::Object>(&placed));
    return unit;
}

Engine::Vector3 TreeDepot::FruitPoint(int amount) {
    if (_positionsCount > 0) {
        if (Engine::Transform* point = _fruitPositions[static_cast<std::size_t>(amount % _positionsCount)].Get()) {
            return point->position();
        }
    }
    if (!missingPointsLogged) {
        missingPointsLogged = true;
        Engine::Log::Error("TreeDepot: '%s' has no fruit point; its fruit hangs at the depot itself",
                           gameObject().name().c_str());
    }
    return transform().position();
}

void TreeDepot::SetColldierEnabled(bool enabled) {
    if (Engine::Collider* shape = collider.Get()) shape->SetEnabled(enabled);
}

void TreeDepot::CreateFruit() { Add(resourceType); }

Engine::Vector3 TreeDepot::GetUnitPosition(int n) {
    const float count = static_cast<float>(n);
    const float a = std::log(count);
    fi = std::fmod(a * baseDeltaFi * count * 0.3f, 360.0f);
    theta = a * baseDeltaTetha;
    const float phi = fi * degreesToRadians;
    const float th = theta * degreesToRadians;
    return Engine::Vector3{std::sin(th) * std::cos(phi), std::cos(th), std::sin(th) * std::sin(phi)} * radius;
}

}  // namespace HcUtils
