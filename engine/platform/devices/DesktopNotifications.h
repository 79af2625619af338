#pragma once

// The desktop's local notifications: nothing pops up on this platform, but every scheduled
// notification is kept, with its channel, texts and due time, in one JSON file in the data folder
// ("Notifications.json"), so what the game scheduled can be inspected and survives a restart.
// Cancelled ones are removed. Every change rewrites the file atomically.
//
//   {"nextId": 3,
//    "channels": [{"id": "...", "name": "...", "description": "..."}],
//    "scheduled": [{"id": 2, "channel": "...", "title": "...", "text": "...",
//                   "due": 638397504000000000, "dueLocal": "2024-01-02 00:00:00"}]}
//
// "due" is local time in 100-ns ticks; "dueLocal" is only for people reading the file. A file
// that is not of this form, or that cannot be read as a file (a folder in its place, one larger
// than maxFileBytes), is logged and set aside as "Notifications.json.broken", and the list starts
// empty.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/platform/devices/INotifications.h"

namespace Engine {

class DesktopNotifications final : public INotifications {
public:
    // A notifications file larger than this is damaged: the game's own are well under a KB.
    static constexpr std::uint64_t maxFileBytes = std::uint64_t{16} * 1024 * 1024;

    explicit DesktopNotifications(std::filesystem::path file);

    void Initialize(std::vector<NotificationChannel> channels) override;
    [[nodiscard]] std::optional<LocalNotification> CreateNotification() override;
    // -1 (and an error in the log) when the file cannot be written; nothing is kept then.
    [[nodiscard]] int Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    [[nodiscard]] std::vector<ScheduledNotification> Pending() const override { return scheduled; }

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return path; }

private:
    void Load();
    [[nodiscard]] bool Write() const;
    [[nodiscard]] int TakeId();

    std::filesystem::path path;
    std::vector<NotificationChannel> channelList;
    std::vector<ScheduledNotification> scheduled;
    int nextId = 1;
};

}  // namespace Engine
