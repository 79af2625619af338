#pragma once

// Persistent numeric ids kept in the store, so they survive saves: the Ids singleton holds the
// highest id given out (0: none), and an entity carries its id in an Id component (attaching it
// is the caller's work). Ids start at 1 in every world and are never reused.

#include <cstdint>

#include "ECSGame/Controller.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame {

// Component: the persistent id of the entity that carries it.
struct Id {
    std::int64_t id = 0;
};

// Component of one singleton entity: the highest id given out so far.
struct Ids {
    std::int64_t maxUsedId = 0;
};

class IdsController : public Controller {
public:
    IdsController();
    ~IdsController() override;

    // The controller object of this app run; nullptr before the first world initialisation.
    [[nodiscard]] static IdsController* instance() noexcept { return current; }
    // The Ids singleton, or the null entity when there is none.
    [[nodiscard]] static Engine::Entity e();
    // Makes the Ids singleton when missing, then gives out the next id.
    static Id CreateId();
    // The null entity for -1; else the last entity, in the store's order, whose Id equals id, or
    // the null entity.
    [[nodiscard]] static Engine::Entity GetEntity(std::int64_t id);
    // Destroys GetEntity(id) unless it is the null entity.
    static void RemoveEntity(std::int64_t id);

private:
    static inline IdsController* current = nullptr;
};

namespace IdsUtils {
// -1 for the null entity or an entity without Id; otherwise its id.
[[nodiscard]] std::int64_t GetId(Engine::Entity entity);
}  // namespace IdsUtils

}  // namespace HalvernTools::ECSGame
