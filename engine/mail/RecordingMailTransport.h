#pragma once

// The headless mail transport: sends nothing, keeps every message it was asked to send with the thread
// that asked, and answers as scripted (sent, by default). Tests use it to see what would have gone out.
// Thread-safe: sends arrive on worker threads while the test reads the records.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/mail/IMailTransport.h"

namespace Engine {

class RecordingMailTransport final : public IMailTransport {
public:
    struct Record {
        MailServer server;
        MailEnvelope envelope;
        std::string message;
        std::thread::id thread;   // the thread the send ran on
    };

    [[nodiscard]] MailSendResult Send(const MailServer& server, const MailEnvelope& envelope, std::string_view message,
                                      std::stop_token stop) override;

    [[nodiscard]] std::vector<Record> Records() const;
    // Every later send answers with this result (a cancelled send still answers "cancelled").
    void SetResult(MailSendResult result);
    // While on, a send waits until it is cancelled or the hold is switched off; then it answers.
    void SetHoldUntilCancelled(bool hold);

private:
    mutable std::mutex mutex;
    std::condition_variable_any released;
    std::vector<Record> records;
    MailSendResult answer{true, false, {}};
    bool holding = false;
};

}  // namespace Engine
