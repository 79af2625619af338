/*
 * Turns a C++ type into a ValueType: a kind, a size and functions that work on a value through a
 * void pointer, so code that does not know the type can still read and write it. ValueTraits picks
 * one kind per type at compile time, then adds whole-value copying where the type allows it. Lists
 * and nullables describe their element type by the same route, so descriptions nest. Enums,
 * structs, pointers and handles record the C++ type they refer to, which TypeRegistry::Finalize
 * later links to its registered description.
 */
#pragma once

// Describes a C++ field type as a ValueType for the registry. Primitives, std::string, enums,
// std::vector of a described type, std::shared_ptr of a described type (a value that may be
// absent) and Handle<T> to engine objects are built in; std::any stands for a value of any type
// (properties only); any other class type is a registered struct. A type with its own JSON form (a sprite, a template
// reference) specialises CustomValue<T> with a static `Ops()` returning its CustomOps.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/reflect/Fwd.h"
#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

// The unnamed second parameter lets a specialisation cover a family of types through
// std::enable_if or std::void_t. A specialisation must set defined to true as well as give Ops(),
// and must be visible before ValueTraits is first used for that type.
template <class T, class = void>
struct CustomValue {
    static constexpr bool defined = false;
};

namespace detail {

// Sets only the kind and the size in bytes; the branch that calls it fills in whatever else its
// kind needs.
inline ValueType MakeValue(ValueKind kind, std::size_t size) {
    ValueType value;
    value.kind = kind;
    value.size = size;
    return value;
}
// The referenced type is resolved by TypeRegistry::Finalize through its C++ type.
inline void SetPendingType(ValueType& value, std::type_index type) { value.cppType = type; }

// This trait and the two after it match the exact template and expose its argument. A
// const-qualified type or a class derived from std::vector does not match.
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsShared : std::false_type {};
template <class E>
struct IsShared<std::shared_ptr<E>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

}  // namespace detail

template <class T>
struct ValueTraits {
    // The description is tied to no object. Its functions take the address of a value that must
    // really be a T, since a static_cast from a void pointer checks nothing.
    static ValueType Describe() {
        ValueType value = DescribeKind();
        // For a field of type Door* storedType is Door*, while the cppType set in DescribeKind is
        // Door.
        value.storedType = typeid(T);
        // std::any can hold only copyable types, so load and store are not set for a type that
        // cannot be copied.
        if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
            value.load = [](const void* at) -> std::any { return std::any(*static_cast<const T*>(at)); };
            value.store = [](void* at, const std::any& given) -> bool {
                // The pointer form of any_cast gives null on a mismatch instead of throwing, and
                // it wants the exact type: an any holding an int is refused by a float field,
                // which keeps its value.
                const T* typed = std::any_cast<T>(&given);
                if (typed == nullptr) return false;
                *static_cast<T*>(at) = *typed;
                return true;
            };
        }
        return value;
    }

private:
    // Order decides here, as the first branch that fits wins. CustomValue comes first so that a
    // specialisation overrides even a built-in kind, and the struct branch comes last because
    // vectors, shared pointers, handles and std::any are classes too. Branches not taken are
    // discarded, so code in them that would not compile for T does no harm.
    static ValueType DescribeKind() {
        using detail::MakeValue;
        if constexpr (CustomValue<T>::defined) {
            ValueType value = MakeValue(ValueKind::Custom, sizeof(T));
            value.custom = std::make_shared<const CustomOps>(CustomValue<T>::Ops());
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return MakeValue(ValueKind::Bool, 1);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
            return MakeValue(ValueKind::Byte, 1);
        } else if constexpr (std::is_same_v<T, std::int8_t>) {
            return MakeValue(ValueKind::SByte, 1);
        } else if constexpr (std::is_same_v<T, char16_t>) {
            return MakeValue(ValueKind::Char, 2);
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
            return MakeValue(ValueKind::Int16, 2);
        } else if constexpr (std::is_same_v<T, std::uint16_t>) {
            return MakeValue(ValueKind::UInt16, 2);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return MakeValue(ValueKind::Int32, 4);
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            return MakeValue(ValueKind::UInt32, 4);
        } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long>) {
            // std::int64_t is long on some platforms and long long on others; the two are distinct
            // types even when both have 64 bits, so the condition names both.
            return MakeValue(ValueKind::Int64, 8);
        } else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, unsigned long long>) {
            return MakeValue(ValueKind::UInt64, 8);
        } else if constexpr (std::is_same_v<T, float>) {
            return MakeValue(ValueKind::Single, 4);
        } else if constexpr (std::is_same_v<T, double>) {
            return MakeValue(ValueKind::Double, 8);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return MakeValue(ValueKind::String, sizeof(std::string));
        } else if constexpr (std::is_enum_v<T>) {
            ValueType value = MakeValue(ValueKind::Enum, sizeof(T));
            // Width and sign are what it takes to read the value from raw bytes: with an
            // underlying std::uint8_t the byte 0xFF is 255, with std::int8_t it is -1.
            value.enumBytes = static_cast<int>(sizeof(T));
            value.enumSigned = std::is_signed_v<std::underlying_type_t<T>>;
            detail::SetPendingType(value, typeid(T));
            return value;
        } else if constexpr (detail::IsVector<T>::value) {
            using E = typename detail::IsVector<T>::Element;
            static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements; use uint8_t");
            ValueType value = MakeValue(ValueKind::List, sizeof(T));
            // A vector of vectors of float gives List, List, Single. The recursion ends even for a
            // struct that holds a vector of itself, because the struct branch does not look into
            // the fields.
            value.element = std::make_shared<const ValueType>(ValueTraits<E>::Describe());
            value.list.size = [](const void* list) { return static_cast<const T*>(list)->size(); };
            // Growing adds value-initialised elements and may move the existing ones, so addresses
            // got from list.element must be fetched again afterwards. Shrinking drops elements
            // from the end.
            value.list.resize = [](void* list, std::size_t count) { static_cast<T*>(list)->resize(count); };
            // The index is not checked and must be below size.
            value.list.element = [](void* list, std::size_t index) -> void* {
                return &(*static_cast<T*>(list))[index];
            };
            return value;
        } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Reflectable, std::remove_pointer_t<T>>) {
            using Target = std::remove_pointer_t<T>;
            // NOLINTNEXTLINE(bugprone-sizeof-expression): the field holds the pointer itself, of that size.
            ValueType value = MakeValue(ValueKind::Pointer, sizeof(T));
            detail::SetPendingType(value, typeid(Target));
            // The argument is the address of the field, not of the object. Reading it as a Target
            // pointer first lets the conversion to Reflectable adjust the address where that base
            // does not lie at the start.
            value.pointer.get = [](const void* pointer) -> Reflectable* {
                return *static_cast<Target* const*>(pointer);
            };
            value.pointer.set = [](void* pointer, Reflectable* target) -> bool {
                // A target of another class casts to null, which is stored, and false is returned.
                // A null target also stores null but counts as success; the return expression
                // tells the two apart.
                auto* typed = dynamic_cast<Target*>(target);
                *static_cast<Target**>(pointer) = typed;
                return target == nullptr || typed != nullptr;
            };
            return value;
        } else if constexpr (detail::IsShared<T>::value) {
            using E = typename detail::IsShared<T>::Element;
            ValueType value = MakeValue(ValueKind::Nullable, sizeof(T));
            value.element = std::make_shared<const ValueType>(ValueTraits<E>::Describe());
            // A null result means that the value is absent.
            value.nullable.get = [](const void* holder) -> void* { return static_cast<const T*>(holder)->get(); };
            value.nullable.emplace = [](void* holder) -> void* {
                T& shared = *static_cast<T*>(holder);
                // Creates a value only when there is none, so a present one keeps its contents,
                // and any other shared_ptr to it sees writes made through the returned address.
                if (!shared) shared = std::make_shared<E>();
                return shared.get();
            };
            // Drops this holder's share only; the value lives on while another shared_ptr holds
            // it.
            value.nullable.reset = [](void* holder) { static_cast<T*>(holder)->reset(); };
            return value;
        } else if constexpr (std::is_same_v<T, std::any>) {
            ValueType value = MakeValue(ValueKind::Custom, sizeof(T));
            // Only the type name is filled in; the rest of CustomOps stays at its defaults.
            auto ops = std::make_shared<CustomOps>();
            ops->typeName = "System.Object";
            value.custom = std::move(ops);
            return value;
        } else if constexpr (detail::IsHandle<T>::value) {
            using Target = typename detail::IsHandle<T>::Target;
            ValueType value = MakeValue(ValueKind::ObjectRef, sizeof(T));
            detail::SetPendingType(value, typeid(Target));
            value.ref.get = [](const void* handle) -> Object* {
                Target* target = static_cast<const T*>(handle)->Get();
                // A Target derived from Object converts implicitly. An interface unrelated to
                // Object needs the dynamic_cast, which crosses to the Object part of the same
                // instance and gives null if there is none.
                if constexpr (std::is_base_of_v<Object, Target>) {
                    return target;
                } else {
                    return dynamic_cast<Object*>(target);
                }
            };
            value.ref.set = [](void* handle, Object* target) -> bool {
                // Works as pointer.set does: a mismatch stores a handle made from null and returns
                // false.
                auto* typed = dynamic_cast<Target*>(target);
                *static_cast<T*>(handle) = T(typed);
                return target == nullptr || typed != nullptr;
            };
            // Makes the same test as set without writing, so a caller can ask first and keep the
            // old handle when the answer is false.
            value.ref.accepts = [](const Object* target) -> bool {
                return target == nullptr || dynamic_cast<const Target*>(target) != nullptr;
            };
            return value;
        } else {
            // Reached by whatever no branch above took, so a raw pointer to something other than a
            // Reflectable, for example, fails to compile here.
            static_assert(std::is_class_v<T>, "this field type cannot be described");
            ValueType value = MakeValue(ValueKind::Struct, sizeof(T));
            // Whether the struct is registered cannot be known at this point; for an instance
            // field Finalize throws if it is not.
            detail::SetPendingType(value, typeid(T));
            return value;
        }
    }
};

}  // namespace Engine
