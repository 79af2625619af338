#pragma once

// A controller that owns one record: SimpleController<> (the untyped base) answers the null entity;
// SimpleController<T> answers the single entity that has T and makes it, with a default T, for a
// new game when there is none.

#include "ECSGame/Controller.h"
#include "ECSGame/ECSUtils.h"
#include "engine/entities/Entity.h"

namespace Pomvale {

template <class T = void>
class SimpleController;

template <>
class SimpleController<void> : public HalvernTools::ECSGame::Controller {
public:
    // The controller's record; the null entity here.
    [[nodiscard]] virtual Engine::Entity Entity() { return Engine::Entity::Null(); }
};

template <class T>
class SimpleController : public SimpleController<void> {
public:
    // The single entity with T; the null entity when there is none. Two fail with the
    // single-entity message.
    [[nodiscard]] Engine::Entity Entity() override { return HalvernTools::ECSGame::ECSUtils::GetSingleEntity<T>(true); }
    void InitDefault() override {
        SimpleController<void>::InitDefault();
        if (Entity().IsNull()) HalvernTools::ECSGame::ECSUtils::CreateEntity(T{});
    }
};

}  // namespace Pomvale
