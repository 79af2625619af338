/*
 * Plays the part of a mail server by logging each send under one mutex and replying with a preset
 * answer, optionally after parking the sender until release or cancellation.
 */
#include "engine/mail/RecordingMailTransport.h"

#include <utility>

namespace Engine {

MailSendResult RecordingMailTransport::Send(const MailServer& server, const MailEnvelope& envelope,
                                            std::string_view message, std::stop_token stop) {
    std::unique_lock lock(mutex);
    // Recorded before the wait, so a test can see a send that is still held.
    records.push_back({server, envelope, std::string(message), std::this_thread::get_id()});
    released.wait(lock, stop, [this] { return !holding; });
    // Tested after the wait, so a requested stop wins over the scripted answer even with no hold
    // on.
    if (stop.stop_requested()) return {false, true, "cancelled"};
    return answer;
}

std::vector<RecordingMailTransport::Record> RecordingMailTransport::Records() const {
    std::lock_guard lock(mutex);
    return records;
}

void RecordingMailTransport::SetResult(MailSendResult result) {
    std::lock_guard lock(mutex);
    answer = std::move(result);
}

void RecordingMailTransport::SetHoldUntilCancelled(bool hold) {
    {
        std::lock_guard lock(mutex);
        holding = hold;
    }
    released.notify_all();
}

}  // namespace Engine
