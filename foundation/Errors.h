#pragma once

// The toolkit's exception types. They are thrown for broken preconditions and for failures that
// the toolkit lets reach its caller (an invalid index, a text that is not a number the caller
// insisted on, a key that is missing or doubled); expected failures return a neutral value instead.

#include <stdexcept>
#include <string>

namespace HalvernTools {

// A general failure carrying a message of its own.
class ToolkitError : public std::runtime_error {
public:
    explicit ToolkitError(const std::string& what) : std::runtime_error(what) {}
};

// An argument that the operation cannot work with.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& what) : std::invalid_argument(what) {}
};

// A numeric argument outside the range the operation accepts.
class ArgumentOutOfRangeError final : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(const std::string& what) : ArgumentError(what) {}
};

// A position outside a list (removing from an empty list, clamping into an empty list).
class IndexOutOfRangeError final : public std::out_of_range {
public:
    explicit IndexOutOfRangeError(const std::string& what) : std::out_of_range(what) {}
};

// A text that does not have the expected form (not Base64, not a hexadecimal number).
class FormatError final : public std::runtime_error {
public:
    explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

// A lookup by a key that is not present.
class KeyNotFoundError final : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& what) : std::out_of_range(what) {}
};

// An addition under a key that is already present.
class DuplicateKeyError final : public ArgumentError {
public:
    explicit DuplicateKeyError(const std::string& what) : ArgumentError(what) {}
};

// A value that does not have the type the caller asked for.
class InvalidCastError final : public std::runtime_error {
public:
    explicit InvalidCastError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace HalvernTools
