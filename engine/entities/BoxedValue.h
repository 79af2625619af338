#pragma once

// One value of a registered record type, held without its C++ type: what the store's access by
// type descriptor hands out and takes back (the save conversion, the game's `GetComponentData(entity,
// type)`). Owns its bytes; copying copies the value through the type's own copy operation.

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/base/Errors.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

class BoxedValue final {
public:
    // An empty box: no type, no value.
    BoxedValue() noexcept = default;
    // A default-constructed value of a registered struct type; throws EngineError for another kind.
    explicit BoxedValue(const TypeInfo& valueType);
    // A copy of the bytes at `value`, which must hold a value of valueType.
    BoxedValue(const TypeInfo& valueType, const void* value);
    template <class T>
    [[nodiscard]] static BoxedValue From(const TypeInfo& valueType, const T& value) {
        CheckType(valueType, typeid(T), sizeof(T));
        return BoxedValue(valueType, &value);
    }

    BoxedValue(const BoxedValue& other);
    BoxedValue& operator=(const BoxedValue& other);
    // A moved-from box is empty.
    BoxedValue(BoxedValue&& other) noexcept
        : valueType(std::exchange(other.valueType, nullptr)), storage(std::move(other.storage)) {}
    BoxedValue& operator=(BoxedValue&& other) noexcept {
        valueType = std::exchange(other.valueType, nullptr);
        storage = std::move(other.storage);
        return *this;
    }
    ~BoxedValue() = default;

    [[nodiscard]] bool HasValue() const noexcept { return valueType != nullptr; }
    // Throws EngineError on an empty box.
    [[nodiscard]] const TypeInfo& type() const;
    [[nodiscard]] void* data() noexcept { return storage.get(); }
    [[nodiscard]] const void* data() const noexcept { return storage.get(); }

    // The value as a T; throws EngineError when the box is empty or holds another type.
    template <class T>
    [[nodiscard]] const T& Get() const {
        CheckType(type(), typeid(T), sizeof(T));
        return *static_cast<const T*>(data());
    }
    template <class T>
    [[nodiscard]] T& Get() {
        CheckType(type(), typeid(T), sizeof(T));
        return *static_cast<T*>(data());
    }

private:
    static void CheckType(const TypeInfo& valueType, const std::type_info& wanted, std::size_t size);
    void Allocate(const TypeInfo& type);

    const TypeInfo* valueType = nullptr;
    std::unique_ptr<std::max_align_t[]> storage;
};

}  // namespace Engine
