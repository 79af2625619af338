#pragma once

// Forward declarations of the engine's lowest types: errors, the log and handles. Object, the root
// of every engine object, is defined by the core; handles only name it.

namespace Engine {

class DeadHandleError;
class EngineError;
class Log;
class Object;
struct LogEntry;
struct ObjectId;
template <class T>
class Handle;
enum class LogType;

}  // namespace Engine
