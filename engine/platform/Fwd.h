#pragma once

// Forward declarations of the platform facility's types: application, input, screen, settings and clipboard.

#include <cstdint>

namespace Engine {

class Application;
class ApplicationInfo;
class Clipboard;
class DataFolder;
class FolderLock;
class HeadlessClipboard;
class IClipboard;
class Input;
class InputState;
class PlayerPrefs;
class PlayerPrefsStore;
struct PlatformState;
class Profiler;
class QualitySettings;
class Screen;
class ScreenState;
// NOLINTNEXTLINE(bugprone-forward-declaration-namespace): ours, defined in SystemInfo.h, not the benchmark library's.
class SystemInfo;
struct Resolution;
struct TouchPoint;
struct TypedInput;
enum class KeyCode : std::uint16_t;
enum class RuntimePlatform;
enum class ScreenOrientation;
enum class TouchPhase;

}  // namespace Engine
