#pragma once

// The registration side of the type registry: the builders that TypeRegistry::Class, Struct, Enum
// and Interface return, for the registration lists only (everyone else looks types up through
// engine/reflect/TypeRegistry.h).
//
//   registry.Class<Windows, Component>("HalvernTools.Windows")
//       .Field(HT_MEMBER(Windows, windows))
//       .Field(HT_MEMBER(Windows, fillParentRect))
//       .Field(HT_MEMBER(Windows, backParent));
//   registry.Enum<Level::State>("State", "HalvernTools.ECSGame.Level+State",
//                               {{"inMenu", Level::State::inMenu},
//                                {"playing", Level::State::playing},
//                                {"win", Level::State::win},
//                                {"lose", Level::State::lose}});
//
// A type given its full name alone gets the part after the last '.' as its short name (type
// arguments left out: ShortNameOf); a type whose short name is not that part (a nested type,
// "Level+State" registered as "State") gives both. A field saved under its member's own name is
// given with HT_MEMBER; one saved under another name gives the name and the member pointer.
//
// Beyond fields, a class may record what callers look up by name: properties, methods (a
// ClickCall in scene data names a window's button operation so), the interfaces it implements and
// the classes it updates after; static fields, static methods, an indexer and tags go the same way.
//   registry.Class<Component, Object>("Engine.Component")
//       .Abstract()
//       .Property("name", &Component::name, &Component::SetName)
//       .Property("enabled", &Component::enabled, &Component::SetEnabled);
//   registry.Class<YesNoWindow, Window>("HalvernTools.YesNoWindow")
//       .Field(HT_MEMBER(YesNoWindow, question))
//       .Field(HT_MEMBER(YesNoWindow, yes))
//       .Method("OnYesPressed", &YesNoWindow::OnYesPressed)
//       .Method("OnNoPressed", &YesNoWindow::OnNoPressed);
//   registry.Class<GameTimeController, Controller>("HalvernTools.ECSGame.GameTimeController")
//       .Implements<IOfflineTimeReceiver>()
//       .UpdateAfter<Player::Money::PlayerMoneyController>();

#include <any>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueTraits.h"

// A field (or static field) under its member's own name: .Field(HT_MEMBER(HasCan, amount)) is
// .Field("amount", &HasCan::amount). Type is written as in &Type::member and holds no comma; other
// arguments follow, as in .Field(HT_MEMBER(Level, state), false).
#define HT_MEMBER(Type, member) #member, &Type::member

namespace Engine {

namespace detail {

// Converts a std::any argument to the parameter type P (by value); throws EngineError naming both.
template <class P>
std::decay_t<P> ArgumentAs(std::any& argument, const std::string& method, std::size_t index) {
    using V = std::decay_t<P>;
    if (V* value = std::any_cast<V>(&argument)) return *value;
    throw EngineError("Object of type '" + (argument.has_value() ? TypeNameOf(argument.type()) : std::string("null")) +
                      "' cannot be converted to " + TypeNameOf(typeid(V)) + ", the type of parameter " +
                      std::to_string(index) + " of " + method);
}

// Calls fn with the arguments unpacked; the result as an any (empty for void).
template <class R, class... A, class F, std::size_t... I>
std::any CallUnpacked(const F& fn, std::vector<std::any>& arguments, const std::string& method,
                      std::index_sequence<I...> /*indices*/) {
    if (arguments.size() != sizeof...(A)) {
        throw EngineError("Parameter count mismatch: " + method + " takes " + std::to_string(sizeof...(A)) + ", got " +
                          std::to_string(arguments.size()));
    }
    if constexpr (std::is_void_v<R>) {
        fn(ArgumentAs<A>(arguments[I], method, I)...);
        return {};
    } else {
        return std::any(fn(ArgumentAs<A>(arguments[I], method, I)...));
    }
}

template <class... A>
std::vector<ParameterInfo> DescribeParameters(const std::vector<std::string>& names) {
    std::vector<ParameterInfo> parameters;
    std::size_t index = 0;
    ((parameters.push_back(ParameterInfo{index < names.size() ? names[index] : "arg" + std::to_string(index),
                                         ValueTraits<std::decay_t<A>>::Describe()}),
      ++index),
     ...);
    (void)index;
    return parameters;
}

template <class R>
void DescribeReturn(MethodInfo& method) {
    if constexpr (!std::is_void_v<R>) {
        method.returnsValue = true;
        method.returnType = ValueTraits<std::decay_t<R>>::Describe();
    }
}

template <class V>
void* AnyAddress(std::any& value) {
    return std::any_cast<V>(&value);
}

// The address of a field inside its owner: the member pointer kept as bytes, with a function of the
// field's class and type that reads them back. Every field's accessor is this one type, so a
// registration list makes std::function's code for it once, not once for each of its hundreds of
// fields; what stays for each field is the small function At. A member pointer is a scalar, so its
// bytes copied out and back into a member pointer of the same type (At is made for the very type
// Of was given) give the same pointer, on every compiler.
class MemberAddress final {
public:
    // Owner is the field's class: reached through its Reflectable base (a registered class) or as
    // the raw value (a registered struct).
    template <class Owner, bool throughReflectable, class M>
    static MemberAddress Of(M Owner::*member) noexcept {
        static_assert(sizeof(member) <= sizeof(Bytes), "a data member pointer larger than MemberAddress holds");
        MemberAddress address;
        std::memcpy(address.bytes, &member, sizeof(member));
        address.at = &At<Owner, throughReflectable, M>;
        return address;
    }
    void* operator()(void* owner) const { return at(*this, owner); }

private:
    using Bytes = unsigned char[sizeof(std::ptrdiff_t)];   // a data member pointer's size under GCC and Clang

    template <class Owner, bool throughReflectable, class M>
    static void* At(const MemberAddress& address, void* owner) {
        M Owner::*member = nullptr;
        std::memcpy(&member, address.bytes, sizeof(member));
        if constexpr (throughReflectable) {
            return &(static_cast<Owner*>(static_cast<Reflectable*>(owner))->*member);
        } else {
            return &(static_cast<Owner*>(owner)->*member);
        }
    }

    alignas(std::ptrdiff_t) Bytes bytes = {};
    void* (*at)(const MemberAddress&, void*) = nullptr;
};

// A static field's accessor: the variable's address whatever the owner.
struct StaticAddress {
    void* variable = nullptr;
    void* operator()(void* /*owner*/) const noexcept { return variable; }
};

// Appends a field to a type's list; what does not depend on the field's C++ type is made here, once
// (Registration.cpp), not in every registration of a field.
void AddField(std::vector<FieldInfo>& fields, std::string name, ValueType type, MemberAddress address, bool serialized);

// The factories and casts of a registered type, as plain functions: each of TypeInfo's callbacks then
// holds one function pointer type, whose std::function code a registration list makes once.
template <class T>
std::unique_ptr<Reflectable> NewObject() {
    return std::unique_ptr<Reflectable>(new T());
}
template <class T>
void* FromReflectable(Reflectable* object) {
    return dynamic_cast<T*>(object);
}
template <class T>
void ConstructAt(void* at) {
    new (at) T();
}
template <class T>
void CopyOver(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

}  // namespace detail

// --- Builders ---

template <class T>
class TypeRegistry::ClassBuilder final {
public:
    ClassBuilder(TypeRegistry& owner, TypeInfo& info) : registry(owner), type(info) {}

    template <class M>
    ClassBuilder& Field(std::string name, M T::*member, bool serialized = true) {
        detail::AddField(type.fields, std::move(name), ValueTraits<M>::Describe(),
                         detail::MemberAddress::Of<T, true>(member), serialized);
        return *this;
    }
    // A static variable of the class.
    template <class V>
    ClassBuilder& StaticField(std::string name, V* variable, Visibility visibility = Visibility::Public) {
        FieldInfo field;
        field.name = std::move(name);
        field.type = ValueTraits<V>::Describe();
        field.serialized = false;
        field.isStatic = true;
        field.visibility = visibility;
        field.address = detail::StaticAddress{variable};
        type.staticFields.push_back(std::move(field));
        return *this;
    }
    // An instance property with a getter (a const member function) and an optional setter.
    template <class G, class S = std::nullptr_t>
    ClassBuilder& Property(std::string name, G getter, S setter = nullptr, MemberFlags flags = {}) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        PropertyInfo property = NewProperty<V>(std::move(name), flags);
        property.get = [getter](const void* owner) -> std::any { return std::any(std::invoke(getter, *Owner(owner))); };
        if constexpr (!std::is_null_pointer_v<S>) {
            property.set = [setter, propertyName = property.name](void* owner, const std::any& value) {
                const V* typed = std::any_cast<V>(&value);
                if (typed == nullptr)
                    throw EngineError("Object of the wrong type given to the property " + propertyName);
                std::invoke(setter, *Owner(owner), *typed);
            };
        }
        type.properties.push_back(std::move(property));
        return *this;
    }
    template <class V>
    ClassBuilder& StaticProperty(std::string name, V (*getter)(), void (*setter)(V) = nullptr, MemberFlags flags = {}) {
        PropertyInfo property = NewProperty<std::decay_t<V>>(std::move(name), flags);
        property.isStatic = true;
        property.get = [getter](const void* /*owner*/) -> std::any { return std::any(getter()); };
        if (setter != nullptr) {
            property.set = [setter, propertyName = property.name](void* /*owner*/, const std::any& value) {
                const auto* typed = std::any_cast<std::decay_t<V>>(&value);
                if (typed == nullptr)
                    throw EngineError("Object of the wrong type given to the property " + propertyName);
                setter(*typed);
            };
        }
        type.properties.push_back(std::move(property));
        return *this;
    }
    // The indexer "Item" with one int index.
    template <class G, class S = std::nullptr_t>
    ClassBuilder& Indexer(G getter, S setter = nullptr) {
        using V = std::decay_t<std::invoke_result_t<G, const T&, int>>;
        PropertyInfo property = NewProperty<V>("Item", {});
        property.indexParameters.emplace_back(typeid(int));
        property.getAt = [getter](const void* owner, int index) -> std::any {
            return std::any(std::invoke(getter, *Owner(owner), index));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            property.setAt = [setter](void* owner, int index, const std::any& value) {
                const V* typed = std::any_cast<V>(&value);
                if (typed == nullptr) throw EngineError("Object of the wrong type given to the indexer");
                std::invoke(setter, *Owner(owner), index, *typed);
            };
        }
        type.properties.push_back(std::move(property));
        return *this;
    }
    // An instance method (a member function pointer, const or not).
    template <class R, class... A>
    ClassBuilder& Method(std::string name, R (T::*function)(A...), std::vector<std::string> parameterNames = {},
                         MemberFlags flags = {}) {
        return AddMethod<R, A...>(std::move(name), parameterNames, flags,
                                  [function](void* target, auto&&... args) -> R {
                                      return (Owner(target)->*function)(std::forward<decltype(args)>(args)...);
                                  });
    }
    template <class R, class... A>
    ClassBuilder& Method(std::string name, R (T::*function)(A...) const, std::vector<std::string> parameterNames = {},
                         MemberFlags flags = {}) {
        return AddMethod<R, A...>(std::move(name), parameterNames, flags,
                                  [function](void* target, auto&&... args) -> R {
                                      return (Owner(target)->*function)(std::forward<decltype(args)>(args)...);
                                  });
    }
    template <class R, class... A>
    ClassBuilder& StaticMethod(std::string name, R (*function)(A...), std::vector<std::string> parameterNames = {},
                               MemberFlags flags = {}) {
        AddMethod<R, A...>(std::move(name), parameterNames, flags, [function](void* /*target*/, auto&&... args) -> R {
            return function(std::forward<decltype(args)>(args)...);
        });
        type.methods.back().isStatic = true;
        return *this;
    }
    // A static generic method with one type parameter, given as the TypeInfo of its type argument.
    template <class R, class... A>
    ClassBuilder& StaticGenericMethod(std::string name, R (*function)(const TypeInfo&, A...),
                                      std::vector<std::string> parameterNames = {}, MemberFlags flags = {}) {
        MethodInfo method;
        method.name = std::move(name);
        method.isStatic = true;
        method.visibility = flags.visibility;
        method.hasGenericParameters = true;
        detail::DescribeReturn<R>(method);
        method.parameters = detail::DescribeParameters<A...>(parameterNames);
        const std::string where = type.shortName + "." + method.name;
        method.invokeGeneric = [function, where](const TypeInfo& typeArgument, std::vector<std::any>& arguments) {
            const auto call = [function, &typeArgument](auto&&... args) -> R {
                return function(typeArgument, std::forward<decltype(args)>(args)...);
            };
            return detail::CallUnpacked<R, A...>(call, arguments, where, std::index_sequence_for<A...>{});
        };
        type.methods.push_back(std::move(method));
        return *this;
    }
    // A tag on the class itself.
    ClassBuilder& Tag(std::shared_ptr<const Attribute> attribute) {
        type.attributes.push_back(std::move(attribute));
        return *this;
    }
    // A tag on a member this class declares (field, static field, property or method, by name);
    // throws EngineError when it declares none of that name.
    ClassBuilder& Tag(const std::string& member, std::shared_ptr<const Attribute> attribute) {
        for (auto* list : {&type.fields, &type.staticFields}) {
            for (FieldInfo& field : *list) {
                if (field.name == member) return field.attributes.push_back(attribute), *this;
            }
        }
        for (PropertyInfo& property : type.properties) {
            if (property.name == member) return property.attributes.push_back(attribute), *this;
        }
        for (MethodInfo& method : type.methods) {
            if (method.name == member) return method.attributes.push_back(attribute), *this;
        }
        throw EngineError("TypeRegistry: " + type.fullName + " declares no member " + member + " to tag");
    }
    ClassBuilder& Visible(Visibility visibility) {
        type.visibility = visibility;
        return *this;
    }

    template <class I>
    ClassBuilder& Implements() {
        registry.pendingInterfaces.emplace_back(&type, std::type_index(typeid(I)));
        return *this;
    }
    // A static method without parameters that returns a Reflectable (EnsureInstance).
    ClassBuilder& Static(std::string name, StaticOperation operation) {
        MethodInfo method;
        method.name = std::move(name);
        method.isStatic = true;
        method.returnsValue = true;
        method.returnType = ValueTraits<Reflectable*>::Describe();
        const std::string where = type.shortName + "." + method.name;
        method.invoke = [operation = std::move(operation), where](void* /*target*/, std::vector<std::any>& arguments) {
            if (!arguments.empty())
                throw EngineError("Parameter count mismatch: " + where + " takes 0, got " +
                                  std::to_string(arguments.size()));
            return std::any(operation());
        };
        type.methods.push_back(std::move(method));
        return *this;
    }
    template <class Other>
    ClassBuilder& UpdateAfter() {
        type.updateAfter.emplace_back(typeid(Other));
        return *this;
    }
    template <class Other>
    ClassBuilder& UpdateBefore() {
        type.updateBefore.emplace_back(typeid(Other));
        return *this;
    }
    ClassBuilder& Abstract() {
        type.isAbstract = true;
        type.create = nullptr;
        return *this;
    }
    // An open generic base such as "BalanceSettings`1": matched by every class derived from a closed form.
    ClassBuilder& GenericDefinition() {
        type.isGenericDefinition = true;
        type.isAbstract = true;
        type.create = nullptr;
        return *this;
    }
    // A closed form of an open generic base registered with GenericDefinition.
    template <class Definition>
    ClassBuilder& ClosedFrom() {
        registry.pendingGenerics.emplace_back(&type, std::type_index(typeid(Definition)));
        return *this;
    }
    [[nodiscard]] TypeInfo& Info() noexcept { return type; }

private:
    static T* Owner(void* owner) { return static_cast<T*>(static_cast<Reflectable*>(owner)); }
    static const T* Owner(const void* owner) { return static_cast<const T*>(static_cast<const Reflectable*>(owner)); }

    template <class V>
    static PropertyInfo NewProperty(std::string name, const MemberFlags& flags) {
        PropertyInfo property;
        property.name = std::move(name);
        property.type = ValueTraits<V>::Describe();
        property.getterVisibility = flags.visibility;
        property.setterVisibility = flags.setterVisibility;
        property.valueAddress = &detail::AnyAddress<V>;
        return property;
    }

    template <class R, class... A, class F>
    ClassBuilder& AddMethod(std::string name, const std::vector<std::string>& parameterNames, const MemberFlags& flags,
                            F function) {
        MethodInfo method;
        method.name = std::move(name);
        method.visibility = flags.visibility;
        method.isVirtual = flags.isVirtual;
        method.isAbstract = flags.isAbstract;
        detail::DescribeReturn<R>(method);
        method.parameters = detail::DescribeParameters<A...>(parameterNames);
        const std::string where = type.shortName + "." + method.name;
        method.invoke = [function, where](void* target, std::vector<std::any>& arguments) {
            const auto call = [&function, target](auto&&... args) -> R {
                return function(target, std::forward<decltype(args)>(args)...);
            };
            return detail::CallUnpacked<R, A...>(call, arguments, where, std::index_sequence_for<A...>{});
        };
        type.methods.push_back(std::move(method));
        return *this;
    }

    TypeRegistry& registry;
    TypeInfo& type;
};

template <class T>
class TypeRegistry::StructBuilder final {
public:
    explicit StructBuilder(TypeInfo& info) : type(info) {}

    template <class M>
    StructBuilder& Field(std::string name, M T::*member) {
        detail::AddField(type.fields, std::move(name), ValueTraits<M>::Describe(),
                         detail::MemberAddress::Of<T, false>(member), true);
        return *this;
    }
    [[nodiscard]] TypeInfo& Info() noexcept { return type; }

private:
    TypeInfo& type;
};

// --- Registration templates ---

template <class T, class Base>
TypeRegistry::ClassBuilder<T> TypeRegistry::Class(std::string shortName, std::string fullName) {
    static_assert(std::is_base_of_v<Reflectable, T>, "a registered class derives from Engine::Reflectable");
    TypeInfo& info = Add(std::move(shortName), std::move(fullName), TypeKind::Class, typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
        pendingBases.emplace_back(&info, std::type_index(typeid(Base)));
    }
    if constexpr (std::is_abstract_v<T>) {
        info.isAbstract = true;
    } else if constexpr (std::is_default_constructible_v<T>) {
        info.create = &detail::NewObject<T>;
    }
    info.fromReflectable = &detail::FromReflectable<T>;
    return ClassBuilder<T>(*this, info);
}

template <class T>
TypeInfo& TypeRegistry::Interface(std::string shortName, std::string fullName) {
    TypeInfo& info = Add(std::move(shortName), std::move(fullName), TypeKind::Interface, typeid(T));
    info.isAbstract = true;
    return info;
}

template <class T>
TypeRegistry::StructBuilder<T> TypeRegistry::Struct(std::string shortName, std::string fullName) {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>);
    TypeInfo& info = Add(std::move(shortName), std::move(fullName), TypeKind::Struct, typeid(T));
    info.size = sizeof(T);
    info.triviallyCopyable = std::is_trivially_copyable_v<T>;
    info.construct = &detail::ConstructAt<T>;
    info.copy = &detail::CopyOver<T>;
    return StructBuilder<T>(info);
}

template <class E>
TypeInfo& TypeRegistry::Enum(std::string shortName, std::string fullName,
                             std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    TypeInfo& info = Add(std::move(shortName), std::move(fullName), TypeKind::Enum, typeid(E));
    info.size = sizeof(E);
    for (const auto& [name, value] : values) {
        info.enumValues.push_back({name, static_cast<std::int64_t>(value)});
    }
    return info;
}

template <class T, class Base>
TypeRegistry::ClassBuilder<T> TypeRegistry::Class(std::string fullName) {
    std::string shortName = ShortNameOf(fullName);
    return Class<T, Base>(std::move(shortName), std::move(fullName));
}

template <class T>
TypeInfo& TypeRegistry::Interface(std::string fullName) {
    std::string shortName = ShortNameOf(fullName);
    return Interface<T>(std::move(shortName), std::move(fullName));
}

template <class T>
TypeRegistry::StructBuilder<T> TypeRegistry::Struct(std::string fullName) {
    std::string shortName = ShortNameOf(fullName);
    return Struct<T>(std::move(shortName), std::move(fullName));
}

template <class E>
TypeInfo& TypeRegistry::Enum(std::string fullName, std::initializer_list<std::pair<const char*, E>> values) {
    std::string shortName = ShortNameOf(fullName);
    return Enum<E>(std::move(shortName), std::move(fullName), values);
}

}  // namespace Engine
