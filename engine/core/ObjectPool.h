#pragma once

// The platform's generic object pool: idle items kept for reuse, made by a factory when none is
// idle. The owner gives four callbacks, each optional but the factory:
//   create     makes a new item when Get finds none idle;
//   on get     runs on every item Get hands out, new or reused;
//   on release runs on every item given back with Release;
//   on destroy runs on every item the pool lets go of: released beyond maxSize, or idle at Clear.
// With the collection check on, releasing an item that is already idle is an error: it is logged
// and the item is left as it is (no callback runs), so one double release never hands the same
// item out twice. Items are compared with ==. Items that are handed out are not tracked; the pool
// only counts them. Main thread only.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace Engine {

template <class T>
class ObjectPool final {
public:
    // defaultCapacity is the room reserved for idle items (nothing is made in advance); maxSize is
    // the most idle items kept, at least 1.
    explicit ObjectPool(std::function<T()> createItem, std::function<void(T&)> onGetItem = {},
                        std::function<void(T&)> onReleaseItem = {}, std::function<void(T&)> onDestroyItem = {},
                        bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : create(std::move(createItem)),
          onGet(std::move(onGetItem)),
          onRelease(std::move(onReleaseItem)),
          onDestroy(std::move(onDestroyItem)),
          checkCollection(collectionCheck),
          maxIdle(static_cast<std::size_t>(std::max(maxSize, 1))) {
        idle.reserve(std::min(static_cast<std::size_t>(std::max(defaultCapacity, 0)), maxIdle));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The most recently released idle item, else a new one.
    [[nodiscard]] T Get() {
        T item = Take();
        ++active;
        if (onGet) onGet(item);
        return item;
    }

    void Release(T item) {
        if (checkCollection && std::find(idle.begin(), idle.end(), item) != idle.end()) {
            Log::Error("ObjectPool: trying to release an object that has already been released to the pool");
            return;
        }
        if (active > 0) --active;
        if (onRelease) onRelease(item);
        if (idle.size() < maxIdle) {
            idle.push_back(std::move(item));
            return;
        }
        --made;
        if (onDestroy) onDestroy(item);
    }

    // Destroys every idle item; items handed out stay counted as active.
    void Clear() {
        std::vector<T> dropped = std::move(idle);
        idle.clear();
        made -= static_cast<int>(dropped.size());
        if (!onDestroy) return;
        for (T& item : dropped) onDestroy(item);
    }

    // - CountAll: items made and not destroyed; CountActive: handed out and not released;
    //   CountInactive: idle.
    [[nodiscard]] int CountAll() const noexcept { return made; }
    [[nodiscard]] int CountActive() const noexcept { return active; }
    [[nodiscard]] int CountInactive() const noexcept { return static_cast<int>(idle.size()); }

private:
    T Take() {
        if (idle.empty()) {
            ++made;
            return create();
        }
        T item = std::move(idle.back());
        idle.pop_back();
        return item;
    }

    std::function<T()> create;
    std::function<void(T&)> onGet;
    std::function<void(T&)> onRelease;
    std::function<void(T&)> onDestroy;
    bool checkCollection = true;
    std::size_t maxIdle = 10000;
    std::vector<T> idle;
    int made = 0;
    int active = 0;
};

}  // namespace Engine
