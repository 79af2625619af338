#pragma once

// Scriptable device plugins for tests. Each records every call it gets and answers as the test
// sets it up; like every headless backend it keeps the state a real one would (pending
// notifications, for one). ScriptedDevices makes one of each for a runtime's options and can make
// the runtime play the editor, an Android phone, an iPhone or another platform.
//
//   Engine::ScriptedDevices devices;
//   options.configureRuntime = [&](Engine::RuntimeOptions& o) { devices.InstallInto(o); };
//   ...
//   devices.PlayPlatform(runtime, Engine::DevicePlatform::Android);
//   devices.share->outcome = Engine::ShareResult::NotShared;

#include <string>
#include <vector>

#include "engine/platform/devices/DevicePlugins.h"
#include "engine/runtime/Fwd.h"

namespace Engine {

class ScriptedNotifications final : public INotifications {
public:
    bool supported = true;                 // false: CreateNotification gives none
    int nextId = 1;                        // the id the next Schedule gives
    // Every call in order: "Initialize", "Create", "Schedule <id>", "Cancel <id>".
    std::vector<std::string> calls;
    std::vector<std::vector<NotificationChannel>> initializations;
    std::vector<ScheduledNotification> sent;   // everything scheduled, cancelled ones too
    std::vector<int> cancelled;

    void Initialize(std::vector<NotificationChannel> channels) override;
    [[nodiscard]] std::optional<LocalNotification> CreateNotification() override;
    [[nodiscard]] int Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    [[nodiscard]] std::vector<ScheduledNotification> Pending() const override { return pending; }

private:
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> pending;
};

class ScriptedShareSheet final : public IShareSheet {
public:
    ShareResult outcome = ShareResult::Shared;   // the answer to every request
    struct Request {
        ShareRequest request;
        bool withCallback = false;
    };
    std::vector<Request> requests;

    void Share(ShareRequest request, std::function<void(ShareResult)> onResult) override;
};

class ScriptedUrlOpener final : public IUrlOpener {
public:
    std::vector<std::string> opened;
    void OpenURL(const std::string& url) override { opened.push_back(url); }
};

class ScriptedVibration final : public IVibration {
public:
    bool hasVibrator = false;
    bool hapticsSupported = false;
    bool deviceSupportsVibration = false;
    struct Call {
        enum class Kind { Vibrate, Impact } kind = Kind::Vibrate;
        std::int64_t milliseconds = 0;   // Vibrate only
        int amplitude = 0;               // Vibrate only
        bool cancel = false;             // Vibrate only
        ImpactStyle style = ImpactStyle::Medium;   // Impact only
    };
    std::vector<Call> calls;

    [[nodiscard]] bool HasVibrator() const override { return hasVibrator; }
    void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) override;
    [[nodiscard]] bool IsHapticsSupported() const override { return hapticsSupported; }
    void ImpactOccurred(ImpactStyle style) override;
    [[nodiscard]] bool supportsVibration() const override { return deviceSupportsVibration; }
};

class ScriptedAnalytics final : public IAnalytics {
public:
    // Every call in order: "GameStarted <level>", "GameFinished <completed 0|1> <score> <level>".
    std::vector<std::string> calls;

    void GameStarted(const std::string& levelNumber) override { calls.push_back("GameStarted " + levelNumber); }
    void GameFinished(bool levelComplete, int score, const std::string& levelNumber) override;
};

class ScriptedReachability final : public IReachability {
public:
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    [[nodiscard]] NetworkReachability internetReachability() const override { return reachability; }
};

enum class DevicePlatform { Editor, Android, IPhone, Other };

// The pointers belong to the runtime made from the options; they are valid while it lives.
class ScriptedDevices final {
public:
    ScriptedNotifications* notifications = nullptr;
    ScriptedShareSheet* share = nullptr;
    ScriptedUrlOpener* urlOpener = nullptr;
    ScriptedVibration* vibration = nullptr;
    ScriptedReachability* reachability = nullptr;
    ScriptedAnalytics* analytics = nullptr;

    // Makes a fresh set and moves it into options (again after a relaunch: a fresh set again).
    void InstallInto(RuntimeOptions& options);
    // The runtime's platform and editor flag as on that platform, and the vibration hardware such a
    // device has: a vibrator on Android, a haptic engine on the iPhone, none in the editor or
    // elsewhere. Needs the set installed in that runtime.
    void PlayPlatform(Runtime& runtime, DevicePlatform platform);
};

}  // namespace Engine
