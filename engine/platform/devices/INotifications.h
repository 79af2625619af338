#pragma once

// The local-notifications package: notifications the device shows at a set time while the app
// is closed or in the background. A client initialises it with its channels once, asks for a
// new notification (none on a platform without local notifications), fills in title, body and
// delivery time, schedules it (which gives the pending notification's id) and may cancel a
// scheduled one by that id. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// A notification being prepared; the delivery time is local time in 100-ns ticks (DateTime.h).
struct LocalNotification {
    std::string channelId;   // the first initialised channel; empty when there is none
    std::string title;
    std::string body;
    std::int64_t deliveryTicks = 0;
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
};

class INotifications {
public:
    virtual ~INotifications() = default;

    // Replaces the channels notifications are posted to (an empty list is allowed).
    virtual void Initialize(std::vector<NotificationChannel> channels) = 0;
    // A blank notification on the first channel; nullopt where local notifications are unsupported.
    [[nodiscard]] virtual std::optional<LocalNotification> CreateNotification() = 0;
    // Schedules the notification and returns its id (at least 1); -1 when it could not be scheduled.
    [[nodiscard]] virtual int Schedule(const LocalNotification& notification) = 0;
    // Removes the pending notification with that id; an unknown id is ignored.
    virtual void Cancel(int id) = 0;
    // The pending notifications, in the order they were scheduled.
    [[nodiscard]] virtual std::vector<ScheduledNotification> Pending() const = 0;
};

}  // namespace Engine
