#pragma once

// Forward declarations of the runtime's types: the runtime, its options and its frame.

namespace Engine {

class Runtime;
class ScriptedDevices;
struct FrameStats;
struct RuntimeOptions;
enum class DevicePlatform;

}  // namespace Engine
