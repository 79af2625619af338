#pragma once

// Forward declarations of the task facility.

namespace Engine {

template <class T>
class Task;
class FrameScheduler;
class TaskCanceledError;
enum class TaskStatus;

}  // namespace Engine
