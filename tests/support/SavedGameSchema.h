#pragma once

// The save schema of the shipped game, as its files carry it: the saved components, buffer
// elements and enumerations in registry order, with their fields (type name, field name) and
// values. The framework's tests check its own part of it, the game's tests all of it.

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

struct SavedType {
    const char* fullName;
    std::vector<std::pair<std::string, std::string>> fields;
};

[[nodiscard]] const std::vector<SavedType>& GameComponents();
[[nodiscard]] const std::vector<SavedType>& GameBuffers();
[[nodiscard]] const std::vector<std::pair<const char*, std::vector<std::string>>>& GameEnums();

}  // namespace TestSupport
