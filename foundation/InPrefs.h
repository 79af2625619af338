#pragma once

// A named value with a default in the player-preferences store, read and written straight
// through: every read asks the store, every write goes to it at once. No cache.

#include <string>
#include <type_traits>

#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/Errors.h"

namespace HalvernTools {

template <class T>
class InPrefs {
public:
    InPrefs(std::string prefsKey, T defaultVal) : key(std::move(prefsKey)), defaultValue(std::move(defaultVal)) {}
    virtual ~InPrefs() = default;

    // The stored value when the key exists, else defaultValue. Reading never creates the key.
    [[nodiscard]] T value() const { return Engine::PlayerPrefs::HasKey(key) ? Read() : defaultValue; }
    void SetValue(const T& newValue) { Write(newValue); }
    operator T() const { return value(); }   // NOLINT: reads like the plain variable it stands for

    std::string key;
    T defaultValue;

protected:
    [[nodiscard]] virtual T Read() const = 0;
    virtual void Write(const T& newValue) = 0;
};

class BoolInPrefs final : public InPrefs<bool> {
public:
    using InPrefs::InPrefs;

protected:
    [[nodiscard]] bool Read() const override { return Engine::PlayerPrefs::GetInt(key) == 1; }
    void Write(const bool& newValue) override { Engine::PlayerPrefs::SetInt(key, newValue ? 1 : 0); }
};

class IntInPrefs final : public InPrefs<int> {
public:
    using InPrefs::InPrefs;

protected:
    [[nodiscard]] int Read() const override { return Engine::PlayerPrefs::GetInt(key); }
    void Write(const int& newValue) override { Engine::PlayerPrefs::SetInt(key, newValue); }
};

class FloatInPrefs final : public InPrefs<float> {
public:
    using InPrefs::InPrefs;

protected:
    [[nodiscard]] float Read() const override { return Engine::PlayerPrefs::GetFloat(key); }
    void Write(const float& newValue) override { Engine::PlayerPrefs::SetFloat(key, newValue); }
};

class StringInPrefs final : public InPrefs<std::string> {
public:
    using InPrefs::InPrefs;

protected:
    [[nodiscard]] std::string Read() const override { return Engine::PlayerPrefs::GetString(key); }
    void Write(const std::string& newValue) override { Engine::PlayerPrefs::SetString(key, newValue); }
};

namespace detail {
// The registered enumeration's value for a name or a decimal number; throws FormatError for a
// text that is neither (the caller gets it).
std::int64_t ParseEnumText(const Engine::TypeInfo& type, const std::string& text);
// The value's name, or its number when it has none.
std::string EnumText(const Engine::TypeInfo& type, std::int64_t value);
}  // namespace detail

// An enumeration kept by its value's name. E must be registered.
template <class E>
class EnumInPrefs final : public InPrefs<E> {
    static_assert(std::is_enum_v<E>);

public:
    using InPrefs<E>::InPrefs;

protected:
    [[nodiscard]] E Read() const override {
        const auto& type = Engine::TypeRegistry::Current().template Get<E>();
        return static_cast<E>(detail::ParseEnumText(type, Engine::PlayerPrefs::GetString(this->key)));
    }
    void Write(const E& newValue) override {
        const auto& type = Engine::TypeRegistry::Current().template Get<E>();
        Engine::PlayerPrefs::SetString(this->key, detail::EnumText(type, static_cast<std::int64_t>(newValue)));
    }
};

}  // namespace HalvernTools
