#pragma once

// The one registry of the program's own types. Registration is one explicit list, run once at
// start-up in a fixed order (the order is observable: it is the controllers' discovery order and
// the save schema's type order), never static-initialiser self-registration. Field, enumeration
// and struct references are resolved by C++ type when the list is finished (Finalize), so the
// list may name a type before registering it.
//
// This header is the registry's lookup side; the registration lists include
// engine/reflect/Registration.h, which defines the builders that Class, Struct, Enum and
// Interface return.
//
// Tests build registries of their own and make one current with ScopedCurrent.
//
// Registrations go to the registration group that a GroupScope names (one per top-level folder,
// opened by the folder's registration list); a group named again takes more types, so the groups
// keep the order in which they were first named. Types registered outside any scope go to an
// unnamed group of the program's own code.

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Current.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {

class TypeRegistry final {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry of the running program (or the one a test made current).
    [[nodiscard]] static TypeRegistry& Current();

    // Makes registry current for its scope (a CurrentScope, engine/base/Current.h).
    class ScopedCurrent final {
    public:
        explicit ScopedCurrent(TypeRegistry& registry);

    private:
        CurrentScope<TypeRegistry> scope;
    };

    template <class T>
    class ClassBuilder;
    template <class T>
    class StructBuilder;

    // Makes `name` the group that registrations go to while it lives; the group before comes back
    // after. platform marks the engine's own group (only where the group is first named).
    class GroupScope final {
    public:
        GroupScope(TypeRegistry& registry, const std::string& name, bool platform = false);
        ~GroupScope();
        GroupScope(const GroupScope&) = delete;
        GroupScope& operator=(const GroupScope&) = delete;

    private:
        TypeRegistry& owner;
        TypeGroup* previous;
    };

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
    // The same four, given the full name alone: the short name is its last part (ShortNameOf).
    // Every form throws EngineError, keeping nothing, for an empty short or full name, for a type
    // registered before and for a full name another type has.
    template <class T, class Base = void>
    ClassBuilder<T> Class(std::string fullName);
    template <class T>
    TypeInfo& Interface(std::string fullName);
    template <class T>
    StructBuilder<T> Struct(std::string fullName);
    template <class E>
    TypeInfo& Enum(std::string fullName, std::initializer_list<std::pair<const char*, E>> values);

    // Resolves every field's referenced type; throws EngineError naming an unregistered one.
    void Finalize();

    [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
    template <class T>
    [[nodiscard]] const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    // Throws EngineError when T is not registered.
    template <class T>
    [[nodiscard]] const TypeInfo& Get() const {
        return Get(typeid(T));
    }
    [[nodiscard]] const TypeInfo& Get(std::type_index type) const;
    // Compares with the full name or the short name; the last match in registration order wins.
    [[nodiscard]] const TypeInfo* FindByName(const std::string& name, bool fullName) const;
    // Every registered type, in registration order.
    [[nodiscard]] const std::vector<const TypeInfo*>& Types() const noexcept { return order; }
    // The registration groups, in the order they were first named.
    [[nodiscard]] const std::vector<const TypeGroup*>& Groups() const noexcept { return groupOrder; }

    // Functions every runtime made with this registry runs once per launch, right after its first
    // scene has loaded, in the order added.
    void RunAfterFirstSceneLoad(std::function<void()> hook) { afterFirstSceneLoad.push_back(std::move(hook)); }
    [[nodiscard]] const std::vector<std::function<void()>>& AfterFirstSceneLoadHooks() const noexcept {
        return afterFirstSceneLoad;
    }

private:
    TypeInfo& Add(std::string shortName, std::string fullName, TypeKind kind, std::type_index cppType);
    // strict: an unregistered type is an error; else it stays unresolved.
    void Resolve(ValueType& value, const std::string& where, bool strict);
    TypeGroup& GroupNamed(const std::string& name, bool platform);

    std::deque<TypeInfo> storage;               // stable addresses
    std::vector<const TypeInfo*> order;
    std::map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::string, const TypeInfo*> byFullName;
    std::vector<std::pair<TypeInfo*, std::type_index>> pendingBases;
    std::vector<std::pair<TypeInfo*, std::type_index>> pendingInterfaces;
    std::vector<std::pair<TypeInfo*, std::type_index>> pendingGenerics;
    std::vector<std::function<void()>> afterFirstSceneLoad;
    std::deque<TypeGroup> groups;               // stable addresses
    std::vector<const TypeGroup*> groupOrder;
    TypeGroup* currentGroup = nullptr;
};

// A C++ type named for a message, as the program names it: a type of the current registry by its
// full name, the built-in value kinds by their system names ("System.Int32", "System.Single",
// "System.String"), anything else by its readable C++ name, never the compiler's mangled one.
[[nodiscard]] std::string TypeNameOf(std::type_index type);

// The short name a type registered by its full name alone gets: the part after the last '.' of
// what stands before any type arguments ("Pomvale.HasCan" gives "HasCan",
// "Ns.IComparer`1[System.Int32]" gives "IComparer`1"), all of that part when it has no '.'.
[[nodiscard]] std::string ShortNameOf(const std::string& fullName);

}  // namespace Engine
