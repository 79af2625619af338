/*
 * Records what a game asks of its device plugins and answers at once from fields a test can set.
 * InstallInto must run before the runtime is constructed, since the runtime takes the plugins out
 * of its options; PlayPlatform comes after, on the finished runtime. In between, the raw pointers
 * kept here let the test read and steer objects that the runtime owns.
 */
#include "engine/runtime/ScriptedDevices.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/base/Errors.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

void ScriptedNotifications::Initialize(std::vector<NotificationChannel> newChannels) {
    calls.emplace_back("Initialize");
    // Copied into the history before the move below empties it. A second call replaces the
    // channels and leaves pending notifications alone.
    initializations.push_back(newChannels);
    channels = std::move(newChannels);
}

// The call is recorded even when unsupported. The draft takes the first channel's id, or keeps its
// default when there are no channels.
std::optional<LocalNotification> ScriptedNotifications::CreateNotification() {
    calls.emplace_back("Create");
    if (!supported) return std::nullopt;
    LocalNotification notification;
    if (!channels.empty()) notification.channelId = channels.front().id;
    return notification;
}

// With nextId at 1, this records "Schedule 1", returns 1 and leaves 2 for the next call. Only the
// entry in pending can be cancelled; the one in sent stays.
int ScriptedNotifications::Schedule(const LocalNotification& notification) {
    const int id = nextId++;
    calls.push_back("Schedule " + std::to_string(id));
    sent.push_back({id, notification});
    pending.push_back({id, notification});
    return id;
}

// An unknown id is recorded as well, but changes nothing in pending.
void ScriptedNotifications::Cancel(int id) {
    calls.push_back("Cancel " + std::to_string(id));
    cancelled.push_back(id);
    std::erase_if(pending, [id](const ScheduledNotification& entry) { return entry.id == id; });
}

// The callback runs before Share returns, and after the request is recorded, so a callback that
// shares again adds its request behind this one.
void ScriptedShareSheet::Share(ShareRequest request, std::function<void(ShareResult)> onResult) {
    requests.push_back({request, static_cast<bool>(onResult)});
    if (onResult) onResult(outcome);
}

void ScriptedVibration::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    Call call;
    call.kind = Call::Kind::Vibrate;
    call.milliseconds = milliseconds;
    call.amplitude = amplitude;
    call.cancel = cancel;
    calls.push_back(call);
}

void ScriptedVibration::ImpactOccurred(ImpactStyle style) {
    Call call;
    call.kind = Call::Kind::Impact;
    call.style = style;
    calls.push_back(call);
}

// For example, true, 1200 and "7" give "GameFinished 1 1200 7".
void ScriptedAnalytics::GameFinished(bool levelComplete, int score, const std::string& levelNumber) {
    calls.push_back("GameFinished " + std::string(levelComplete ? "1" : "0") + " " + std::to_string(score) + " " +
                    levelNumber);
}

void ScriptedDevices::InstallInto(RuntimeOptions& options) {
    auto madeNotifications = std::make_unique<ScriptedNotifications>();
    auto madeShare = std::make_unique<ScriptedShareSheet>();
    auto madeUrlOpener = std::make_unique<ScriptedUrlOpener>();
    auto madeVibration = std::make_unique<ScriptedVibration>();
    auto madeReachability = std::make_unique<ScriptedReachability>();
    auto madeAnalytics = std::make_unique<ScriptedAnalytics>();
    // Taken before the moves below, which leave the local pointers null; the objects themselves
    // stay where they are.
    notifications = madeNotifications.get();
    share = madeShare.get();
    urlOpener = madeUrlOpener.get();
    vibration = madeVibration.get();
    reachability = madeReachability.get();
    analytics = madeAnalytics.get();
    options.notifications = std::move(madeNotifications);
    options.shareSheet = std::move(madeShare);
    options.urlOpener = std::move(madeUrlOpener);
    options.vibration = std::move(madeVibration);
    options.reachability = std::move(madeReachability);
    options.analytics = std::move(madeAnalytics);
}

void ScriptedDevices::PlayPlatform(Runtime& runtime, DevicePlatform platform) {
    // The vibration plugin stands for the whole set: its address shows whether this runtime was
    // made from the latest InstallInto.
    if (vibration == nullptr || &runtime.vibration() != vibration) {
        throw EngineError("ScriptedDevices: the scripted devices are not installed in this runtime");
    }
    ApplicationInfo& application = runtime.application();
    application.isEditor = platform == DevicePlatform::Editor;
    switch (platform) {
        case DevicePlatform::Editor: application.platform = RuntimePlatform::EditorLinux; break;
        case DevicePlatform::Android: application.platform = RuntimePlatform::Android; break;
        case DevicePlatform::IPhone: application.platform = RuntimePlatform::IPhonePlayer; break;
        case DevicePlatform::Other: application.platform = RuntimePlatform::LinuxPlayer; break;
    }
    // All three are set on each call, so going from Android to Editor leaves no vibrator behind.
    vibration->hasVibrator = platform == DevicePlatform::Android;
    vibration->hapticsSupported = platform == DevicePlatform::IPhone;
    vibration->deviceSupportsVibration = platform == DevicePlatform::Android || platform == DevicePlatform::IPhone;
}

}  // namespace Engine
