#pragma once

// The one registry of the program's own types. Registration is one explicit list, run once at
// start-up in a fixed order (the order is observable: it is the controllers' discovery order and
// the save schema's type order), never static-initialiser self-registration. Field, enumeration
// and struct references are resolved by C++ type when the list is finished (Finalize), so the
// list may name a type before registering it.
//
//   registry.Class<Windows, Component>("Windows", "HalvernTools.Windows")
//       .Field("templates", &Windows::templates);
//   registry.Enum<Level::State>("State", "HalvernTools.ECSGame.Level+State",
//       {{"inMenu", Level::State::inMenu}, {"playing", Level::State::playing}});
//
// Tests build registries of their own and make one current with ScopedCurrent.

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueTraits.h"

namespace Engine {

class TypeRegistry final {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry of the running program (or the one a test made current).
    [[nodiscard]] static TypeRegistry& Current();

    class ScopedCurrent final {
    public:
        explicit ScopedCurrent(TypeRegistry& registry);
        ~ScopedCurrent();
        ScopedCurrent(const ScopedCurrent&) = delete;
        ScopedCurrent& operator=(const ScopedCurrent&) = delete;
    private:
        TypeRegistry* previous;
    };

    template <class T> class ClassBuilder;
    template <class T> class StructBuilder;

    // A class derived from Reflectable. Base is its registered base class (void for none).
    template <class T, class Base = void>
    ClassBuilder<T> Class(std::string shortName, std::string fullName);
    // An interface (a pure abstract class another class implements); never created.
    template <class T>
    TypeInfo& Interface(std::string shortName, std::string fullName);
    // A plain value record of fields.
    template <class T>
    StructBuilder<T> Struct(std::string shortName, std::string fullName);
    template <class E>
    TypeInfo& Enum(std::string shortName, std::string fullName,
                   std::initializer_list<std::pair<const char*, E>> values);

    // Resolves every field's referenced type; throws EngineError naming an unregistered one.
    void Finalize();

    [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
    template <class T> [[nodiscard]] const TypeInfo* Find() const { return Find(typeid(T)); }
    // Throws EngineError when T is not registered.
    template <class T> [[nodiscard]] const TypeInfo& Get() const { return Get(typeid(T)); }
    [[nodiscard]] const TypeInfo& Get(std::type_index type) const;
    // Compares with the full name or the short name; the last match in registration order wins.
    [[nodiscard]] const TypeInfo* FindByName(const std::string& name, bool fullName) const;
    // Every registered type, in registration order.
    [[nodiscard]] const std::vector<const TypeInfo*>& Types() const noexcept { return order; }

    // Functions every runtime made with this registry runs once per launch, right after its first
    // scene has loaded, in the order added.
    void RunAfterFirstSceneLoad(std::function<void()> hook) { afterFirstSceneLoad.push_back(std::move(hook)); }
    [[nodiscard]] const std::vector<std::function<void()>>& AfterFirstSceneLoadHooks() const noexcept {
        return afterFirstSceneLoad;
    }

private:
    TypeInfo& Add(std::string shortName, std::string fullName, TypeKind kind, std::type_index cppType);
    void Resolve(ValueType& value, const std::string& where);

    std::deque<TypeInfo> storage;               // stable addresses
    std::vector<const TypeInfo*> order;
    std::map<std::type_index, TypeInfo*> byType;
    std::vector<std::pair<TypeInfo*, std::type_index>> pendingBases;
    std::vector<std::pair<TypeInfo*, std::type_index>> pendingInterfaces;
    std::vector<std::pair<TypeInfo*, std::type_index>> pendingGenerics;
    std::vector<std::function<void()>> afterFirstSceneLoad;
};

// --- Builders ---

template <class T>
class TypeRegistry::ClassBuilder final {
public:
    ClassBuilder(TypeRegistry& owner, TypeInfo& info) : registry(owner), type(info) {}

    template <class M>
    ClassBuilder& Field(std::string name, M T::*member, bool serialized = true) {
        FieldInfo field;
        field.name = std::move(name);
        field.type = ValueTraits<M>::Describe();
        field.serialized = serialized;
        field.address = [member](void* owner) -> void* {
            return &(static_cast<T*>(static_cast<Reflectable*>(owner))->*member);
        };
        type.fields.push_back(std::move(field));
        return *this;
    }
    template <class I>
    ClassBuilder& Implements() {
        registry.pendingInterfaces.emplace_back(&type, std::type_index(typeid(I)));
        return *this;
    }
    ClassBuilder& Static(std::string name, StaticOperation operation) {
        type.staticOperations.emplace_back(std::move(name), std::move(operation));
        return *this;
    }
    template <class Other> ClassBuilder& UpdateAfter() { type.updateAfter.emplace_back(typeid(Other)); return *this; }
    template <class Other> ClassBuilder& UpdateBefore() { type.updateBefore.emplace_back(typeid(Other)); return *this; }
    ClassBuilder& Abstract() { type.isAbstract = true; type.create = nullptr; return *this; }
    // An open generic base such as "BalanceSettings`1": matched by every class derived from a closed form.
    ClassBuilder& GenericDefinition() { type.isGenericDefinition = true; type.isAbstract = true; type.create = nullptr; return *this; }
    // A closed form of an open generic base registered with GenericDefinition.
    template <class Definition> ClassBuilder& ClosedFrom() {
        registry.pendingGenerics.emplace_back(&type, std::type_index(typeid(Definition)));
        return *this;
    }
    [[nodiscard]] TypeInfo& Info() noexcept { return type; }

private:
    TypeRegistry& registry;
    TypeInfo& type;
};

template <class T>
class TypeRegistry::StructBuilder final {
public:
    explicit StructBuilder(TypeInfo& info) : type(info) {}

    template <class M>
    StructBuilder& Field(std::string name, M T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.type = ValueTraits<M>::Describe();
        field.address = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        type.fields.push_back(std::move(field));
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
        info.create = [] { return std::unique_ptr<Reflectable>(new T()); };
    }
    info.fromReflectable = [](Reflectable* object) -> void* { return dynamic_cast<T*>(object); };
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
    info.construct = [](void* at) { new (at) T(); };
    info.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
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

}  // namespace Engine
