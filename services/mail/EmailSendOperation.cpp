#include "services/mail/EmailSendOperation.h"

#include <exception>
#include <utility>

#include "engine/base/Log.h"

namespace HalvernTools {
namespace {

// Continuations run under catch-and-log like every other callback: one failing does not stop the others.
void Run(const EmailSendOperation::Continuation& continuation, const std::string& result) {
    try {
        continuation(result);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

}  // namespace

EmailSendOperation::EmailSendOperation(std::shared_ptr<detail::EmailSendState> sharedState)
    : state(std::move(sharedState)) {}

bool EmailSendOperation::IsDone() const noexcept { return state->done; }

const std::string& EmailSendOperation::Result() const noexcept { return state->result; }

void EmailSendOperation::Then(Continuation continuation) {
    if (!continuation) return;
    if (!state->done) {
        state->continuations.push_back(std::move(continuation));
        return;
    }
    Run(continuation, state->result);
}

void EmailSendOperation::Cancel() { state->stop.request_stop(); }

void detail::EmailSendState::Complete(std::string text) {
    result = std::move(text);
    done = true;
    // A continuation may add another one; take the list first so that one runs at once instead.
    std::vector<EmailSendOperation::Continuation> waiting = std::move(continuations);
    continuations.clear();
    for (const EmailSendOperation::Continuation& continuation : waiting) Run(continuation, result);
}

}  // namespace HalvernTools
