#pragma once

// Facts about the running application, as game code asks for them, and the runtime's record of them.

#include <filesystem>
#include <string>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, EditorLinux, WindowsPlayer, OSXPlayer };

class ApplicationInfo final {
public:
    std::string identifier = "com.halvern.pomvale";
    std::string productName = "Pomvale";
    std::string version = "1.0";
    std::string companyName = "Halvern";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool isEditor = false;
    std::string deviceModel = "Desktop";
    std::string installMode = "Unknown";   // how the app was installed, as the platform names it
    std::string installerName;             // the store app that installed it; empty when none did
    int targetFrameRate = -1;   // -1: the platform's default
    std::filesystem::path persistentDataPath;
    std::filesystem::path assetsPath;
    // What the build generated for the assets, in the same layout, looked up before assetsPath; empty: none.
    std::filesystem::path generatedAssetsPath;
    // Frames between two presented frames: 0 presents at once, 1 waits for every vertical sync.
    int vSyncCount = 1;
    // The graphics API in use: "Null" with no renderer, "OpenGLCore" once a window draws.
    std::string graphicsDeviceType = "Null";
    bool profilerEnabled = false;
};

class Application final {
public:
    [[nodiscard]] static const std::string& identifier();
    [[nodiscard]] static const std::string& productName();
    [[nodiscard]] static const std::string& version();
    [[nodiscard]] static RuntimePlatform platform();
    // "Android", "IPhonePlayer", "LinuxPlayer" ...: the platform's name as the engine reports it.
    [[nodiscard]] static std::string platformName();
    [[nodiscard]] static bool isEditor();
    [[nodiscard]] static bool isMobilePlatform();
    [[nodiscard]] static const std::string& deviceModel();
    [[nodiscard]] static const std::string& installMode();
    [[nodiscard]] static const std::string& installerName();
    [[nodiscard]] static int targetFrameRate();
    static void SetTargetFrameRate(int value);
    // The persistent data folder as text, without a trailing separator.
    [[nodiscard]] static std::string persistentDataPath();
    [[nodiscard]] static std::filesystem::path persistentDataFolder();
    static void Quit();
};

[[nodiscard]] const char* RuntimePlatformName(RuntimePlatform platform) noexcept;

// The frame time a frame loop aims at for a target frame rate, in seconds: 60 frames a second
// when the rate leaves the choice to the platform (0 or below), at most 1000.
[[nodiscard]] double FramePeriod(int targetFrameRate) noexcept;

}  // namespace Engine
