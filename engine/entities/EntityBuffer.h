#pragma once

// A handle to one entity's buffer of T elements. It keeps only the store, the entity and the
// type's storage, and finds the buffer again on every call, so it stays safe across any later
// structural change: once the entity or its buffer is gone, every call but IsValid throws
// EngineError. Elements are copied in and out, never handed out by reference. The store must
// outlive the handle. Include EntityStore.h, not this header.

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/entities/Entity.h"
#include "engine/entities/EntityStore.h"

namespace Engine {

template <class T>
class EntityBuffer final {
public:
    EntityBuffer() noexcept = default;
    EntityBuffer(EntityStore& owner, Entity bufferOwner, detail::BufferPool& elements) noexcept
        : store(&owner), entity(bufferOwner), pool(&elements) {}

    [[nodiscard]] Entity Owner() const noexcept { return entity; }
    // The entity is alive and still has this buffer.
    [[nodiscard]] bool IsValid() const noexcept {
        return store != nullptr && store->Exists(entity) && pool->members.Has(entity.index);
    }

    [[nodiscard]] std::size_t Length() const { return Bytes().size() / sizeof(T); }
    // Throws EngineError for an index outside [0, Length()).
    [[nodiscard]] T Get(std::size_t index) const {
        const std::vector<std::byte>& bytes = Bytes();
        CheckIndex(index, bytes.size() / sizeof(T));
        T value;
        std::memcpy(static_cast<void*>(&value), bytes.data() + index * sizeof(T), sizeof(T));
        return value;
    }
    [[nodiscard]] T operator[](std::size_t index) const { return Get(index); }
    void Set(std::size_t index, const T& value) {
        std::vector<std::byte>& bytes = Bytes();
        CheckIndex(index, bytes.size() / sizeof(T));
        std::memcpy(bytes.data() + index * sizeof(T), static_cast<const void*>(&value), sizeof(T));
    }
    void Add(const T& value) {
        std::vector<std::byte>& bytes = Bytes();
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, static_cast<const void*>(&value), sizeof(T));
    }
    void RemoveAt(std::size_t index) {
        std::vector<std::byte>& bytes = Bytes();
        CheckIndex(index, bytes.size() / sizeof(T));
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(index * sizeof(T));
        bytes.erase(first, first + static_cast<std::ptrdiff_t>(sizeof(T)));
    }
    void Clear() { Bytes().clear(); }
    // New elements are default-constructed values of T.
    void Resize(std::size_t length) {
        std::vector<std::byte>& bytes = Bytes();
        const std::size_t old = bytes.size() / sizeof(T);
        bytes.resize(length * sizeof(T));
        const T fresh{};
        for (std::size_t i = old; i < length; ++i) {
            std::memcpy(bytes.data() + i * sizeof(T), static_cast<const void*>(&fresh), sizeof(T));
        }
    }
    void Reserve(std::size_t capacity) { Bytes().reserve(capacity * sizeof(T)); }
    [[nodiscard]] std::vector<T> ToVector() const {
        const std::vector<std::byte>& bytes = Bytes();
        std::vector<T> result(bytes.size() / sizeof(T));
        if (!result.empty()) std::memcpy(static_cast<void*>(result.data()), bytes.data(), bytes.size());
        return result;
    }

private:
    [[nodiscard]] std::vector<std::byte>& Bytes() const {
        if (store == nullptr) throw EngineError("EntityBuffer: the handle refers to no buffer");
        return store->BufferBytes(entity, *pool);
    }
    static void CheckIndex(std::size_t index, std::size_t length) {
        if (index >= length) {
            throw EngineError("EntityBuffer: index " + std::to_string(index) + " is out of range (length " +
                              std::to_string(length) + ")");
        }
    }

    EntityStore* store = nullptr;
    Entity entity;
    detail::BufferPool* pool = nullptr;
};

template <class T>
EntityBuffer<T> EntityStore::AddBuffer(Entity entity) {
    detail::BufferPool& pool = TypedBuffers<T>();
    AttachBuffer(entity, pool).clear();
    return EntityBuffer<T>(*this, entity, pool);
}

template <class T>
EntityBuffer<T> EntityStore::GetBuffer(Entity entity) {
    detail::BufferPool& pool = TypedBuffers<T>();
    if (!Exists(entity) || !pool.members.Has(entity.index)) ThrowNoBuffer(entity, pool.type);
    return EntityBuffer<T>(*this, entity, pool);
}

}  // namespace Engine
