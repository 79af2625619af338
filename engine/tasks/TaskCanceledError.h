#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// What a task reads when a task it awaits was canceled: the awaited routine's owner died, or the
// scheduler shut down. A routine that lets it pass ends canceled too, without a log line.
class TaskCanceledError final : public std::runtime_error {
public:
    explicit TaskCanceledError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine
