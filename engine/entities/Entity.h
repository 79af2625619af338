#pragma once

// An entity of the store: a slot index and the version the slot had when the entity was made.
// Destroying an entity bumps its slot's version, so an old value reads as dead instead of naming
// whatever entity reuses the slot later; a slot that has issued every version is never reused, so
// no version comes round again. Version 0 is never issued: a default entity is the null entity.
// Entities are small values; pass and store them by value.

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

struct Entity {
    std::uint32_t index = 0;
    std::uint32_t version = 0;

    [[nodiscard]] static constexpr Entity Null() noexcept { return {}; }
    [[nodiscard]] constexpr bool IsNull() const noexcept { return version == 0; }
    friend constexpr bool operator==(Entity, Entity) noexcept = default;
};

// "Entity(index:version)", or "Entity.Null".
[[nodiscard]] std::string ToString(Entity entity);

}  // namespace Engine

template <>
struct std::hash<Engine::Entity> {
    std::size_t operator()(Engine::Entity entity) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t(entity.index) << 32) | entity.version);
    }
};
