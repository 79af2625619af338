#pragma once

// Local notifications of the toolkit. A client registers a notification config once (an id and
// four callbacks giving the current title, text, due time and whether the notification should
// exist); the config is scheduled at once and again every time the app goes to the background.
// Two player preferences per config remember what was scheduled: under the config id the id of
// the scheduled notification (-1 or missing: none), under "<config id>_hash" a hash of its
// title, text and due time. The preferences are saved as soon as these change, so that they
// survive a game that is killed. Unchanged content is therefore sent once; changed content
// cancels the pending notification and sends a new one. The notifications themselves go through
// the runtime's notifications plugin. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace HalvernTools {

class PushNotificationsManager : public Engine::Component {
public:
    enum class Permission { NotDetermined = 0, Granted = 1, Denied = 2 };

    class NotificationConfig {
    public:
        std::string configId;                      // the name, and the preference key of the scheduled id
        std::function<bool()> getExists;           // whether it should be scheduled now
        std::function<std::string()> getTitle;
        std::function<std::string()> getDesc;
        std::function<std::int64_t()> getWhen;     // the due time: local time in 100-ns ticks

        // The preference key of the content hash.
        [[nodiscard]] std::string hashId() const { return configId + "_hash"; }
        // Cancels, sends or leaves the notification as its callbacks and the stored entries say.
        // A title or text with a bad "0x" escape is logged and this notification is skipped.
        void Schedule();

    private:
        void Remove(int id);
    };

    static constexpr const char* defaultChannelId = "main_notifications_channel";
    static constexpr const char* defaultChannelName = "Main notifications";
    static constexpr const char* defaultChannelDescription = "Important game events";

    bool initDefaultChannel = true;   // initialise the plugin with the default channel when created
    bool loggingInEditor = true;
    Engine::Event<> onScheduleNotifications;   // raised before the configs are scheduled
    std::vector<NotificationConfig> configs;     // in registration order

    // The live manager; nullptr when there is none.
    [[nodiscard]] static PushNotificationsManager* instance() noexcept { return stored.Get(); }

    // Appends a config to the live manager and schedules it at once. Without a manager the config
    // is not registered and an error is logged.
    static void AddNotificationConfig(std::string configId, std::function<bool()> getExists,
                                      std::function<std::string()> getTitle, std::function<std::string()> getDesc,
                                      std::function<std::int64_t()> getWhen);

    // Schedules one notification due at when (local ticks); its id, or -1 where notifications are
    // not supported.
    int Send(const std::string& title, const std::string& desc, std::int64_t when);
    // Schedules every config now (developer tools).
    void DebugScheduleNotifications();

    [[nodiscard]] Permission permission() const noexcept { return Permission::Granted; }
    // Completes at once with true.
    [[nodiscard]] Engine::Task<bool> RequestPermission();
    // Always outside the editor; in the editor as loggingInEditor says.
    [[nodiscard]] bool logging() const;

    // A second manager destroys its own object; the first survives scene loads.
    void Awake() override;
    // Going to the background schedules every config; coming back does nothing.
    void OnApplicationPause(bool paused) override;

private:
    void ScheduleAll();

    static inline Engine::Handle<PushNotificationsManager> stored;
};

}  // namespace HalvernTools
