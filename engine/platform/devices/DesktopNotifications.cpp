/*
 * Keeps the channels, the pending notifications and the next id in memory and mirrors them to one
 * JSON file. The constructor loads that file; afterwards memory is changed first and then the
 * whole state is written out. Schedule and Cancel undo their change when the write fails, so
 * memory does not drift from the file. Initialize keeps its new channels even then.
 */
#include "engine/platform/devices/DesktopNotifications.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/time/DateTime.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

std::string LocalText(std::int64_t ticks) {
    const DateTimeParts parts = BreakDownTicks(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day, parts.hour,
                  parts.minute, parts.second);
    return text;
}

// The key is looked up first because operator[] on a const JSON object requires the key to exist.
bool IsText(const Json& object, const char* key) { return object.contains(key) && object[key].is_string(); }

// Accepts integers only, so 3.0 or "3" is refused. The cast of high in the unsigned branch relies
// on high not being negative, which holds for the limits passed in this file.
bool IsIntIn(const Json& object, const char* key, long long low, long long high) {
    if (!object.contains(key) || !object[key].is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned. Comparing them as such keeps a value
    // above the signed range from turning negative; a low of 0 or less is met by any of them and
    // must not be cast, as -1 would become a huge bound.
    if (object[key].is_number_unsigned()) {
        const unsigned long long value = object[key].get<unsigned long long>();
        return value <= static_cast<unsigned long long>(high) &&
               (low <= 0 || value >= static_cast<unsigned long long>(low));
    }
    const long long value = object[key].get<long long>();
    return value >= low && value <= high;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path file) : path(std::move(file)) { Load(); }

void DesktopNotifications::Load() {
    const Files::ReadResult<std::string> text = Files::Read(path, maxFileBytes);
    // A first run has no file: the members keep their defaults, with empty lists and ids from 1.
    if (text.outcome == Files::ReadOutcome::Missing) return;
    // One that cannot be read as a file (a folder, a FIFO in its place) is set aside as a damaged one.
    const Json json = text.read() ? Json::parse(text.bytes, nullptr, false) : Json();
    // Entries are gathered in locals, so a bad one halfway through leaves the members untouched.
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> entries;
    // Text that does not parse yields a discarded value and an unreadable file a null one; neither
    // is an object, so both fail at the first test. The order matters, because indexing a const
    // value that is not an object throws.
    bool valid = json.is_object() && IsIntIn(json, "nextId", 1, INT_MAX) && json.contains("channels") &&
                 json["channels"].is_array() && json.contains("scheduled") && json["scheduled"].is_array();
    if (valid) {
        for (const Json& channel : json["channels"]) {
            if (!channel.is_object() || !IsText(channel, "id") || !IsText(channel, "name") ||
                !IsText(channel, "description")) {
                valid = false;
                break;
            }
            channels.push_back({channel["id"].get<std::string>(), channel["name"].get<std::string>(),
                                channel["description"].get<std::string>()});
        }
    }
    if (valid) {
        for (const Json& entry : json["scheduled"]) {
            // The ranges make the later conversions lossless: an id of 3000000000 exceeds INT_MAX
            // and rejects the whole file instead of being cut to fit an int. "dueLocal" is not
            // looked at; Write derives it again from "due".
            if (!entry.is_object() || !IsIntIn(entry, "id", 1, INT_MAX) || !IsText(entry, "channel") ||
                !IsText(entry, "title") || !IsText(entry, "text") || !IsIntIn(entry, "due", 0, MaxTicks)) {
                valid = false;
                break;
            }
            ScheduledNotification scheduledEntry;
            scheduledEntry.id = entry["id"].get<int>();
            scheduledEntry.notification.channelId = entry["channel"].get<std::string>();
            scheduledEntry.notification.title = entry["title"].get<std::string>();
            scheduledEntry.notification.body = entry["text"].get<std::string>();
            scheduledEntry.notification.deliveryTicks = entry["due"].get<std::int64_t>();
            entries.push_back(std::move(scheduledEntry));
        }
    }
    if (!valid) {
        Log::Error("Notifications: '%s' %s; it is kept as '%s.broken' and the list starts empty",
                   Files::ShownPath(path).c_str(),
                   text.read() ? "is not a valid notifications file" : text.problem.c_str(),
                   Files::ShownPath(path.filename()).c_str());
        // The error_code overload keeps a failed rename from throwing out of the constructor; the
        // list starts empty either way.
        std::error_code ignored;
        std::filesystem::rename(path, path.string() + ".broken", ignored);
        return;
    }
    channelList = std::move(channels);
    scheduled = std::move(entries);
    nextId = json["nextId"].get<int>();
}

bool DesktopNotifications::Write() const {
    // Made an array explicitly, because a default Json is null: an empty list would be written as
    // null, which Load rejects.
    Json channels = Json::array();
    for (const NotificationChannel& channel : channelList) {
        channels.push_back({{"id", channel.id}, {"name", channel.name}, {"description", channel.description}});
    }
    Json entries = Json::array();
    for (const ScheduledNotification& entry : scheduled) {
        entries.push_back({{"id", entry.id},
                           {"channel", entry.notification.channelId},
                           {"title", entry.notification.title},
                           {"text", entry.notification.body},
                           {"due", entry.notification.deliveryTicks},
                           {"dueLocal", LocalText(entry.notification.deliveryTicks)}});
    }
    const Json json = {{"nextId", nextId}, {"channels", std::move(channels)}, {"scheduled", std::move(entries)}};
    // Texts from outside may hold bytes that are not UTF-8; replace them rather than fail the write.
    const std::string error =
        Files::WriteAtomically(path, json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    if (!error.empty()) {
        Log::Error("Notifications: cannot write '%s': %s", Files::ShownPath(path).c_str(), error.c_str());
        return false;
    }
    return true;
}

int DesktopNotifications::TakeId() {
    // Ids count up and wrap before the int range ends, skipping any still pending.
    for (;;) {
        const int id = nextId;
        // Tested before adding, since INT_MAX + 1 overflows a signed int. With ids 1 and 2 pending
        // and nextId at 1, the loop passes over both, returns 3 and leaves nextId at 4.
        nextId = nextId == INT_MAX ? 1 : nextId + 1;
        const bool used = std::any_of(scheduled.begin(), scheduled.end(),
                                      [id](const ScheduledNotification& entry) { return entry.id == id; });
        if (!used) return id;
    }
}

// Pending notifications are left alone, even those naming a channel that is now gone. After a
// failed write the new channels stay in memory and go out with the next write that succeeds.
void DesktopNotifications::Initialize(std::vector<NotificationChannel> channels) {
    channelList = std::move(channels);
    (void)Write();
}

// Never nullopt here. The result is a plain copy that is neither listed nor saved until it is
// passed to Schedule.
std::optional<LocalNotification> DesktopNotifications::CreateNotification() {
    LocalNotification notification;
    if (!channelList.empty()) notification.channelId = channelList.front().id;
    return notification;
}

int DesktopNotifications::Schedule(const LocalNotification& notification) {
    // Saved before TakeId moves the counter, so a failed call leaves no gap and the next attempt
    // starts from the same id.
    const int previousNextId = nextId;
    const int id = TakeId();
    scheduled.push_back({id, notification});
    if (!Write()) {
        // The new entry was pushed last, so this removes exactly that one.
        scheduled.pop_back();
        nextId = previousNextId;
        return -1;
    }
    return id;
}

void DesktopNotifications::Cancel(int id) {
    const auto found = std::find_if(scheduled.begin(), scheduled.end(),
                                    [id](const ScheduledNotification& entry) { return entry.id == id; });
    if (found == scheduled.end()) return;
    const ScheduledNotification removed = *found;
    // Kept as an index because erase invalidates the iterator. If the write fails, the second of
    // three entries goes back to index 1, which preserves the scheduling order that Pending
    // reports.
    const auto position = found - scheduled.begin();
    scheduled.erase(found);
    if (!Write()) scheduled.insert(scheduled.begin() + position, removed);
}

}  // namespace Engine
