/*
 * Gives out and resolves persistent ids directly from the store. The methods that do this are
 * static, so they need no controller object, and a lookup scans the Id components instead of
 * keeping an index.
 */
#include "ECSGame/IdsController.h"

#include "ECSGame/ECSUtils.h"

namespace HalvernTools::ECSGame {

IdsController::IdsController() { current = this; }

IdsController::~IdsController() {
    // A newer controller may have replaced this one in current, so only the one still stored there
    // clears it.
    if (current == this) current = nullptr;
}

Engine::Entity IdsController::e() { return ECSUtils::GetSingleEntity<Ids>(true); }

Id IdsController::CreateId() {
    Engine::Entity singleton = e();
    if (singleton.IsNull()) singleton = ECSUtils::CreateEntity(Ids{0});
    std::int64_t given = 0;
    ECSUtils::ModifyComponent<Ids>(singleton, [&given](Ids& ids) {
        // Raised before it is read, so a singleton starting at 0 gives 1 as its first id.
        ids.maxUsedId += 1;
        given = ids.maxUsedId;
    });
    return Id{given};
}

Engine::Entity IdsController::GetEntity(std::int64_t id) {
    // GetId returns -1 for an entity without an id, so its result can be passed here unchecked.
    if (id == -1) return Engine::Entity::Null();
    Engine::Entity found = Engine::Entity::Null();
    ECSUtils::ForEachEntityWith<Id>([&](Engine::Entity entity) {
        if (ECSUtils::GetComponentData<Id>(entity).id == id) found = entity;
    });
    return found;
}

void IdsController::RemoveEntity(std::int64_t id) {
    const Engine::Entity entity = GetEntity(id);
    if (!entity.IsNull()) ECSUtils::RemoveEntity(entity);
}

std::int64_t IdsUtils::GetId(Engine::Entity entity) {
    Id id;
    if (entity.IsNull() || !ECSUtils::TryGetComponent(entity, id)) return -1;
    return id.id;
}

}  // namespace HalvernTools::ECSGame
