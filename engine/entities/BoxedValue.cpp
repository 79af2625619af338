/*
 * Makes, copies and type-checks boxes holding one value whose type is known only at run time.
 * Allocate refuses unsuitable types, makes room and default-constructs a value, which the copying
 * constructors then overwrite through the type's own copy operation. The typed accessors rely on
 * CheckType before casting the bytes.
 */
#include "engine/entities/BoxedValue.h"

#include <string>

namespace Engine {

BoxedValue::BoxedValue(const TypeInfo& type) { Allocate(type); }

BoxedValue::BoxedValue(const TypeInfo& type, const void* value) {
    Allocate(type);
    type.copy(data(), value);
}

BoxedValue::BoxedValue(const BoxedValue& other) {
    if (other.valueType != nullptr) {
        Allocate(*other.valueType);
        valueType->copy(data(), other.data());
    }
}

BoxedValue& BoxedValue::operator=(const BoxedValue& other) {
    if (this != &other) {
        // Copying first means that a copy that throws leaves this box with its old value.
        BoxedValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const TypeInfo& BoxedValue::type() const {
    if (valueType == nullptr) throw EngineError("BoxedValue: the box is empty");
    return *valueType;
}

void BoxedValue::Allocate(const TypeInfo& type) {
    if (type.kind != TypeKind::Struct || type.size == 0 || !type.construct || !type.copy) {
        throw EngineError("BoxedValue: " + type.fullName + " is not a registered value type");
    }
    // Rounds up to whole cells: with 16-byte cells, 20 bytes take 2.
    const std::size_t cells = (type.size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    storage = std::make_unique<std::max_align_t[]>(cells);
    type.construct(storage.get());
    valueType = &type;
}

void BoxedValue::CheckType(const TypeInfo& type, const std::type_info& wanted, std::size_t size) {
    if (type.cppType != std::type_index(wanted) || type.size != size) {
        throw EngineError("BoxedValue: holds a " + type.fullName + ", not the type asked for");
    }
}

}  // namespace Engine
