#pragma once

// Forward declarations of the platform facility's types: application, input, screen, settings and clipboard.

#include <cstdint>

namespace Engine {

class Application;
class ApplicationInfo;
class Clipboard;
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
class SystemInfo;
struct Resolution;
struct TouchPoint;
struct TypedInput;
enum class KeyCode : std::uint16_t;
enum class RuntimePlatform;
enum class ScreenOrientation;
enum class TouchPhase;

}  // namespace Engine
