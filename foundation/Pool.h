#pragma once

// A stack of idle items with a factory for new ones. The pool never destroys what it hands out
// and checks nothing on Return: callers give each item back once. Items are moved in and out, so
// move-only items (std::unique_ptr) work. Main thread only.

#include <functional>
#include <utility>
#include <vector>

namespace HalvernTools {

template <class T>
class Pool final {
public:
    // Pre-creates startCount items onto the stack.
    Pool(int startCount, std::function<T()> createItem) : create(std::move(createItem)) {
        for (int i = 0; i < startCount; ++i) Return(Create());
    }

    // The most recently returned idle item; a new one when none is idle.
    [[nodiscard]] T Get() {
        if (inPool.empty()) return Create();
        T item = std::move(inPool.back());
        inPool.pop_back();
        return item;
    }

    void Return(T item) { inPool.push_back(std::move(item)); }

    // Items created so far, pre-created ones included.
    [[nodiscard]] int totalItemsCount() const noexcept { return createdCount; }

private:
    T Create() {
        ++createdCount;
        return create();
    }

    std::vector<T> inPool;
    std::function<T()> create;
    int createdCount = 0;
};

}  // namespace HalvernTools
