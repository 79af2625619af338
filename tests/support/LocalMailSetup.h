#pragma once

// The developer mail set up against the local mail server (scripts/smtp_test_server.py: STARTTLS
// and AUTH required) in a temporary folder, with a main-thread queue the test runs by hand. The
// server stops, and the mail setup is cleared, with this object.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/mail/CurlMailTransport.h"
#include "services/mail/Email.h"
#include "support/MainThreadQueue.h"
#include "support/SmtpTestServer.h"
#include "support/TempDir.h"

namespace TestSupport {

// The server takes the login "game@pomvale.test" with "throwaway-pw-16c"; password is what the app sends.
struct MailSetup {
    TempDir folder;
    std::unique_ptr<SmtpTestServer> server;
    MainThreadQueue queue;
    std::shared_ptr<std::atomic<int>> posts = std::make_shared<std::atomic<int>>(0);

    // Throws std::runtime_error when the server does not come up.
    explicit MailSetup(const std::string& password, const std::string& buildInfo = "1.0(1)-0-Develop") {
        server = std::make_unique<SmtpTestServer>(folder / "smtp", "game@pomvale.test", "throwaway-pw-16c");
        HalvernTools::EmailSetup setup;
        setup.settings.host = "127.0.0.1";
        setup.settings.port = server->Port();
        setup.settings.caFile = server->CaFile().string();
        setup.settings.EmailReceiver = "devs@pomvale.test";
        setup.settings.SMTPSenderAddress = "game@pomvale.test";
        setup.settings.SMTPSenderPassword = password;
        setup.settings.connectTimeout = std::chrono::seconds(3);
        setup.settings.timeout = std::chrono::seconds(10);
        setup.transport = std::make_shared<Engine::CurlMailTransport>();
        setup.postToMainThread = [post = queue.Poster(), counter = posts](std::function<void()> work) {
            ++*counter;
            post(std::move(work));
        };
        setup.titleSources.productName = [] { return std::string("Pomvale"); };
        setup.titleSources.deviceModel = [] { return std::string("TestPhone 3"); };
        setup.titleSources.localShortTime = [] { return std::string("13:07"); };
        setup.titleSources.buildInfo = [buildInfo] { return buildInfo; };
        HalvernTools::Email::Setup(setup);
    }
    ~MailSetup() { HalvernTools::Email::Setup({}); }
    MailSetup(const MailSetup&) = delete;
    MailSetup& operator=(const MailSetup&) = delete;

    // Runs the main-thread work the send posts until its result has been handed over.
    bool RunUntilSent() {
        return queue.RunUntil([this] { return posts->load() > 0 && queue.Pending() == 0; });
    }
};

}  // namespace TestSupport
