#pragma once

// Sends a plain-text mail through the configured SMTP server, or hands one to the device's mail app.
// A static facade: the application calls Setup once at start-up with the settings, the transport and
// the hooks below; every send then builds its own message and connection and shares nothing with
// another. Sends never throw: every failure ends as the result "Error - can't send a message" with the
// cause logged as an error (with the host, addresses and password blanked out).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/mail/Fwd.h"
#include "services/mail/EmailSendOperation.h"
#include "services/mail/EmailSettings.h"

namespace HalvernTools {

// Where the parts of a developer mail's subject come from; an empty function uses the default:
// product name "Pomvale", the system's name and machine ("Linux x86_64"), the local time as "HH:MM",
// and an empty build description.
struct EmailTitleSources {
    std::function<std::string()> productName;
    std::function<std::string()> deviceModel;
    std::function<std::string()> localShortTime;
    std::function<std::string()> buildInfo;
};

struct EmailSetup {
    EmailSettings settings;
    std::shared_ptr<Engine::IMailTransport> transport;   // shared with the sends still running
    // Queues a function to run on the main thread; called from worker threads, so it must be thread-safe.
    std::function<void(std::function<void()>)> postToMainThread;
    // Opens a link with the platform's URL opener.
    std::function<void(const std::string& url)> openUrl;
    EmailTitleSources titleSources;
};

class Email final {
public:
    static constexpr std::string_view errorResult = "Error - can't send a message";

    // Main thread. Sends already running keep what they started with.
    static void Setup(EmailSetup setup);
    [[nodiscard]] static EmailSetup CurrentSetup();
    // Main thread, before the main-thread queue goes (the app calls it when it ends): removes the
    // setup, so that later sends fail at once; waits up to waitForSends for the sends still running,
    // then cancels the rest and waits up to one second more for them to stop. Results that arrive
    // meanwhile complete on the calling thread (logged, continuations run); a send still running
    // after that hands its result nowhere.
    static void FinishSends(std::chrono::milliseconds waitForSends);

    // Sends from `senderAddress` (also the login name) to `receiverEmail` through the configured server,
    // STARTTLS required. The result arrives on the main thread: empty when sent, else errorResult.
    static EmailSendOperation SendFromSMTPServer(const std::string& receiverEmail, const std::string& title,
                                                 const std::string& body, const std::string& senderAddress,
                                                 const std::string& senderPassword);
    // Opens "mailto:" + receiverEmail + "?subject=" + EscapeURL(title) + "&body=" + EscapeURL(body).
    static void SendFromDefaultApplication(const std::string& receiverEmail, const std::string& title,
                                           const std::string& body);
    // Percent-encodes UTF-8 text for a URL; a space becomes "%20", so no "+" is left.
    [[nodiscard]] static std::string EscapeURL(std::string_view text);
};

}  // namespace HalvernTools
