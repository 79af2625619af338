#include "services/mail/Email.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/mail/IMailTransport.h"
#include "services/mail/PlainTextMail.h"

namespace HalvernTools {
namespace {

using Engine::Log;
using PostToMainThread = std::function<void(std::function<void()>)>;

// The installed setup. Written at start-up, read when a send starts; each send copies what it needs.
std::mutex setupMutex;
EmailSetup installedSetup;

// How long FinishSends waits for cancelled sends to stop.
constexpr std::chrono::milliseconds cancelledSendsWait{1000};

// The sends running on worker threads. Every worker holds the registry too, so it outlives them
// all: a worker still running when the process ends touches nothing that is gone.
class Flights final {
public:
    struct Flight {
        std::stop_source stop;   // the send's own, shared with its operation
        bool abandoned = false;  // FinishSends gave up on it: its result goes nowhere
    };

    std::shared_ptr<Flight> Add(std::stop_source stop) {
        auto flight = std::make_shared<Flight>();
        flight->stop = std::move(stop);
        std::lock_guard lock(mutex);
        running.push_back(flight);
        return flight;
    }

    // A worker's last step: hands the result's completion to the main thread, or to FinishSends
    // while it waits. Posting happens under the lock, so once FinishSends has returned no worker
    // posts into a queue that may be gone.
    void Finish(const std::shared_ptr<Flight>& flight, const PostToMainThread& post, std::function<void()> completion) {
        std::lock_guard lock(mutex);
        std::erase(running, flight);
        changed.notify_all();
        if (flight->abandoned) return;
        if (finishing) {
            handedOver.push_back(std::move(completion));
            return;
        }
        try {
            post(std::move(completion));
        } catch (const std::exception& exception) {
            Log::Error("Email: cannot hand a send's result to the main thread: %s", exception.what());
        }
    }

    // A send that never started its worker.
    void Remove(const std::shared_ptr<Flight>& flight) {
        std::lock_guard lock(mutex);
        std::erase(running, flight);
    }

    // Waits for the running sends (see Email::FinishSends); returns the completions handed over.
    std::vector<std::function<void()>> WaitForAll(std::chrono::milliseconds waitForSends) {
        std::unique_lock lock(mutex);
        finishing = true;
        const auto noneRunning = [this] { return running.empty(); };
        if (!changed.wait_for(lock, waitForSends, noneRunning)) {
            for (const std::shared_ptr<Flight>& flight : running) flight->stop.request_stop();
            changed.wait_for(lock, cancelledSendsWait, noneRunning);
        }
        for (const std::shared_ptr<Flight>& flight : running) flight->abandoned = true;
        running.clear();
        finishing = false;
        return std::exchange(handedOver, {});
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Flight>> running;
    bool finishing = false;
    std::vector<std::function<void()>> handedOver;
};

const std::shared_ptr<Flights> flights = std::make_shared<Flights>();

// Replaces the host, the addresses and the password in an error text before it is logged: the
// transport's messages may name the server, and none of the four may reach the log.
class Secrets final {
public:
    void Add(const std::string& value, std::string placeholder) {
        if (!value.empty()) entries.push_back({value, std::move(placeholder)});
    }
    [[nodiscard]] std::string Redact(std::string text) const {
        std::vector<Entry> ordered = entries;
        // Longer values first, so a host inside an address does not leave the rest of the address behind.
        std::sort(ordered.begin(), ordered.end(),
                  [](const Entry& a, const Entry& b) { return a.value.size() > b.value.size(); });
        for (const Entry& entry : ordered) {
            for (std::size_t at = text.find(entry.value); at != std::string::npos;
                 at = text.find(entry.value, at + entry.placeholder.size())) {
                text.replace(at, entry.value.size(), entry.placeholder);
            }
        }
        return text;
    }

private:
    struct Entry {
        std::string value;
        std::string placeholder;
    };
    std::vector<Entry> entries;
};

// The outcome's completion, for the main thread: logs the cause and turns it into the error result.
std::function<void()> Completion(std::shared_ptr<detail::EmailSendState> state, std::string error) {
    return [state = std::move(state), error = std::move(error)]() {
        if (error.empty()) {
            state->Complete({});
            return;
        }
        Log::Error("Email: %s", error.c_str());
        state->Complete(std::string(Email::errorResult));
    };
}

// Hands the outcome of a send that never reached a worker to the main thread.
void Deliver(const std::shared_ptr<detail::EmailSendState>& state, const PostToMainThread& post, std::string error) {
    std::function<void()> finish = Completion(state, std::move(error));
    if (!post) {
        finish();
        return;
    }
    try {
        post(std::move(finish));
    } catch (const std::exception& exception) {
        Log::Error("Email: cannot hand a send's result to the main thread: %s", exception.what());
    }
}

std::string MissingConfiguration(const EmailSettings& settings, const std::string& receiverEmail,
                                 const std::string& senderAddress, const std::string& senderPassword) {
    std::string missing;
    const auto note = [&](bool isMissing, const char* name) {
        if (isMissing) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    note(settings.host.empty(), "host");
    note(receiverEmail.empty(), "to");
    note(senderAddress.empty(), "from");
    note(senderPassword.empty(), "password");
    if (missing.empty()) return {};
    const std::string file = EmailSettings::DefaultFilePath(EmailSettings::ProcessEnvironment).string();
    return "mail is not configured: " + missing + " missing (set them in '" + file +
           "' or the POMVALE_MAIL_* environment variables)";
}

std::string CheckSend(const EmailSetup& setup, const std::string& receiverEmail, const std::string& senderAddress,
                      const std::string& senderPassword) {
    if (std::string missing = MissingConfiguration(setup.settings, receiverEmail, senderAddress, senderPassword);
        !missing.empty()) {
        return missing;
    }
    if (!setup.transport) return "no mail transport is set up";
    if (!setup.postToMainThread) return "no main-thread queue is set up";
    if (!IsPlainMailAddress(receiverEmail)) return "the receiver address is not a plain mail address";
    if (!IsPlainMailAddress(senderAddress)) return "the sender address is not a plain mail address";
    return {};
}

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

void AppendPercent(std::string& out, char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += hex[byte >> 4];
    out += hex[byte & 15u];
}

}  // namespace

void Email::Setup(EmailSetup setup) {
    std::lock_guard lock(setupMutex);
    installedSetup = std::move(setup);
}

EmailSetup Email::CurrentSetup() {
    std::lock_guard lock(setupMutex);
    return installedSetup;
}

EmailSendOperation Email::SendFromSMTPServer(const std::string& receiverEmail, const std::string& title,
                                             const std::string& body, const std::string& senderAddress,
                                             const std::string& senderPassword) {
    auto state = std::make_shared<detail::EmailSendState>();
    EmailSendOperation operation(state);
    const EmailSetup setup = CurrentSetup();

    Secrets secrets;
    secrets.Add(setup.settings.host, "<host>");
    secrets.Add(receiverEmail, "<receiver>");
    secrets.Add(senderAddress, "<sender>");
    secrets.Add(senderPassword, "<password>");

    if (std::string error = CheckSend(setup, receiverEmail, senderAddress, senderPassword); !error.empty()) {
        Deliver(state, setup.postToMainThread, secrets.Redact(std::move(error)));
        return operation;
    }

    Engine::MailServer server;
    server.host = setup.settings.host;
    server.port = setup.settings.port;
    server.caFile = setup.settings.caFile;
    server.userName = senderAddress;
    server.password = senderPassword;
    server.connectTimeout = setup.settings.connectTimeout;
    server.timeout = setup.settings.timeout;
    Engine::MailEnvelope envelope{senderAddress, receiverEmail};
    std::string message = ComposePlainTextMail({senderAddress, receiverEmail, title, body}, std::time(nullptr),
                                               NewMessageId(senderAddress));

    // The worker owns copies of everything it touches: the caller, the setup and the operation handles
    // may all be gone before it finishes.
    std::shared_ptr<Flights::Flight> flight = flights->Add(state->stop);
    auto work = [state, flight, registry = flights, transport = setup.transport, post = setup.postToMainThread,
                 server = std::move(server), envelope = std::move(envelope), message = std::move(message), secrets,
                 stop = state->stop.get_token()]() {
        std::string error;
        try {
            const Engine::MailSendResult result = transport->Send(server, envelope, message, stop);
            if (result.cancelled) {
                error = "sending cancelled";
            } else if (!result.sent) {
                error = result.error.empty() ? "the mail transport failed without saying why" : result.error;
            }
        } catch (const std::exception& exception) {
            error = exception.what();
            if (error.empty()) error = "the mail transport threw an exception";
        } catch (...) {
            error = "the mail transport threw an exception";
        }
        registry->Finish(flight, post, Completion(state, secrets.Redact(std::move(error))));
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error& exception) {
        flights->Remove(flight);
        Deliver(state, setup.postToMainThread, std::string("cannot start the send: ") + exception.what());
    }
    return operation;
}

void Email::FinishSends(std::chrono::milliseconds waitForSends) {
    {
        // New sends fail at once from here on, so nothing new posts into the main-thread queue.
        std::lock_guard lock(setupMutex);
        installedSetup = {};
    }
    for (const std::function<void()>& completion : flights->WaitForAll(waitForSends)) completion();
}

void Email::SendFromDefaultApplication(const std::string& receiverEmail, const std::string& title,
                                       const std::string& body) {
    if (!IsPlainMailAddress(receiverEmail)) {
        Log::Error("Email: the receiver address is not a plain mail address");
        return;
    }
    const EmailSetup setup = CurrentSetup();
    if (!setup.openUrl) {
        Log::Warning("Email: no URL opener on this backend");
        return;
    }
    // The characters that would end the address part of the link or start an escape are escaped.
    std::string address;
    for (const char c : receiverEmail) {
        if (c == '%' || c == '?' || c == '&' || c == '#') {
            AppendPercent(address, c);
        } else {
            address += c;
        }
    }
    setup.openUrl("mailto:" + address + "?subject=" + EscapeURL(title) + "&body=" + EscapeURL(body));
}

std::string Email::EscapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        if (IsUnreserved(c)) {
            out += c;
        } else if (c == ' ') {
            out += "%20";
        } else {
            AppendPercent(out, c);
        }
    }
    return out;
}

}  // namespace HalvernTools
