#pragma once

// The pending result of one mail send, the awaitable text of the mail calls: the empty text when the
// mail was sent, else "Error - can't send a message" (the cause is in the log). The send itself runs on
// a worker thread; the result is handed back through the main-thread queue given to Email::Setup, so
// IsDone, Result and Then belong to the main thread, and continuations run there. Cancel may be called
// from any thread. Copies share one result.

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace HalvernTools {

namespace detail {
struct EmailSendState;
}

class EmailSendOperation final {
public:
    using Continuation = std::function<void(const std::string& result)>;

    [[nodiscard]] bool IsDone() const noexcept;
    // The result once done; the empty text before (check IsDone).
    [[nodiscard]] const std::string& Result() const noexcept;
    // Runs `continuation` with the result when it arrives, or at once when it is already here.
    // Several continuations run in the order they were added.
    void Then(Continuation continuation);
    // Asks the send to stop; unless the server already took the message, the result is the error text
    // and "sending cancelled" is logged.
    void Cancel();

    explicit EmailSendOperation(std::shared_ptr<detail::EmailSendState> sharedState);

private:
    std::shared_ptr<detail::EmailSendState> state;
};

namespace detail {

// Shared by the operation handles, the worker thread and the queued completion.
struct EmailSendState {
    std::stop_source stop;
    bool done = false;   // main thread only, like everything below
    std::string result;
    std::vector<EmailSendOperation::Continuation> continuations;

    // Main thread: stores the result and runs the continuations, each under catch-and-log.
    void Complete(std::string text);
};

}  // namespace detail
}  // namespace HalvernTools
