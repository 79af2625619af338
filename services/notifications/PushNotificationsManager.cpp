#include "services/notifications/PushNotificationsManager.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/DateTime.h"
#include "foundation/Errors.h"
#include "foundation/StringUtils.h"
#include "foundation/UtilsHash.h"

namespace HalvernTools {
namespace {

// The time of day in the invariant culture's long time form, "HH:mm:ss".
std::string LongTimeText(std::int64_t localTicks) {
    const Engine::DateTimeParts parts = Engine::BreakDownTicks(localTicks);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.hour, parts.minute, parts.second);
    return text;
}

// The fingerprint of what a config schedules: the low 32 bits of the hash of the two text hashes
// and the due time's ticks folded to 32 bits, each sign-extended.
int ContentHash(const std::string& title, const std::string& desc, std::int64_t when) {
    const std::int64_t a = Utils::ToHash(std::optional<std::string_view>(title));
    const std::int64_t b = Utils::ToHash(std::optional<std::string_view>(desc));
    const auto ticks = static_cast<std::uint64_t>(when);
    const auto folded = static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
    const std::int64_t c = static_cast<std::int32_t>(folded);
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(Utils::ToHash(a, b, c))));
}

}  // namespace

// --- Section: configs ---

void PushNotificationsManager::NotificationConfig::Schedule() {
    const int id = Engine::PlayerPrefs::GetInt(configId, -1);
    if (!getExists || !getExists()) {
        if (id != -1) Remove(id);
        return;
    }
    const int storedHash = Engine::PlayerPrefs::GetInt(hashId(), -1);
    std::string title;
    std::string desc;
    try {
        title = StringUtils::WithUTF32Support(getTitle ? getTitle() : std::string());
        desc = StringUtils::WithUTF32Support(getDesc ? getDesc() : std::string());
    } catch (const FormatError& error) {
        Engine::Log::Error("PushNotificationsManager: notification '%s' skipped: %s", configId.c_str(), error.what());
        return;
    } catch (const ArgumentOutOfRangeError& error) {
        Engine::Log::Error("PushNotificationsManager: notification '%s' skipped: %s", configId.c_str(), error.what());
        return;
    }
    const std::int64_t when = getWhen ? getWhen() : 0;
    const int hash = ContentHash(title, desc, when);
    if (id != -1 && storedHash != hash) Remove(id);
    if (storedHash == hash) return;

    PushNotificationsManager* manager = instance();
    if (manager == nullptr) {
        Engine::Log::Error("PushNotificationsManager: no manager to send notification '%s'", configId.c_str());
        return;
    }
    const int newId = manager->Send(title, desc, when);
    Engine::PlayerPrefs::SetInt(configId, newId);
    Engine::PlayerPrefs::SetInt(hashId(), hash);
    // At once, not only at a pause or a quit: the notification is on the device now, and a game
    // killed before its next pause would otherwise start again without its id, never replace it
    // and leave two of them.
    Engine::PlayerPrefs::Save();
}

void PushNotificationsManager::NotificationConfig::Remove(int id) {
    Engine::Runtime::Current().notifications().Cancel(id);
    Engine::PlayerPrefs::SetInt(configId, -1);
    Engine::PlayerPrefs::Save();
}

// --- Section: the manager ---

void PushNotificationsManager::Awake() {
    if (PushNotificationsManager* existing = stored.Get(); existing != nullptr && existing != this) {
        Engine::Runtime::Current().Destroy(&gameObject());
        return;
    }
    stored = this;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    runtime.DontDestroyOnLoad(gameObject());
    std::vector<Engine::NotificationChannel> channels;
    if (initDefaultChannel) channels.push_back({defaultChannelId, defaultChannelName, defaultChannelDescription});
    runtime.notifications().Initialize(std::move(channels));
}

void PushNotificationsManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    onScheduleNotifications.Invoke();
    ScheduleAll();
}

void PushNotificationsManager::DebugScheduleNotifications() { ScheduleAll(); }

void PushNotificationsManager::ScheduleAll() {
    // One failing config must not keep the others from being scheduled. A handler may register
    // more configs while this runs; those were scheduled when added.
    const std::size_t count = configs.size();
    for (std::size_t i = 0; i < count && i < configs.size(); ++i) {
        try {
            configs[i].Schedule();
        } catch (const std::exception& error) {
            Engine::Log::Exception(std::string(error.what()) + " (scheduling notification '" + configs[i].configId +
                                   "')");
        }
    }
}

void PushNotificationsManager::AddNotificationConfig(std::string configId, std::function<bool()> getExists,
                                                     std::function<std::string()> getTitle,
                                                     std::function<std::string()> getDesc,
                                                     std::function<std::int64_t()> getWhen) {
    PushNotificationsManager* manager = instance();
    if (manager == nullptr) {
        Engine::Log::Error(
            "PushNotificationsManager: no manager in the scene; notification config '%s' is not registered",
            configId.c_str());
        return;
    }
    NotificationConfig config;
    config.configId = std::move(configId);
    config.getExists = std::move(getExists);
    config.getTitle = std::move(getTitle);
    config.getDesc = std::move(getDesc);
    config.getWhen = std::move(getWhen);
    manager->configs.push_back(std::move(config));
    // Schedule a copy: a callback may register another config, which would move the list.
    NotificationConfig added = manager->configs.back();
    added.Schedule();
}

int PushNotificationsManager::Send(const std::string& title, const std::string& desc, std::int64_t when) {
    Engine::INotifications& plugin = Engine::Runtime::Current().notifications();
    std::optional<Engine::LocalNotification> notification = plugin.CreateNotification();
    if (!notification) {
        if (logging()) Engine::Log::Info("Cant send notifications on this platform");
        return -1;
    }
    notification->title = title;
    notification->body = desc;
    notification->deliveryTicks = when;
    if (logging()) {
        Engine::Log::Write(Engine::LogType::Info,
                           "Sent notification title = " + title + ", desc=" + desc + ", time=" + LongTimeText(when));
    }
    return plugin.Schedule(*notification);
}

Engine::Task<bool> PushNotificationsManager::RequestPermission() { co_return true; }

bool PushNotificationsManager::logging() const { return Engine::Application::isEditor() ? loggingInEditor : true; }

}  // namespace HalvernTools
