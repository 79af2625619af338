// The app's service wiring at quit: a developer mail still on its way when the game ends is ended
// before the runtime goes, so its result never lands in the runtime's freed main-thread queue. The
// sanitizer build of this test catches any post after that.

#include "app/Services.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/RegisterTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "services/mail/Email.h"
#include "services/mail/EmailToDevs.h"
#include "support/LogCapture.h"
#include "support/SmtpTestServer.h"
#include "support/TempDir.h"

namespace {

using HalvernTools::Email;
using HalvernTools::EmailSendOperation;

constexpr const char* sender = "sender@pomvale.test";
constexpr const char* password = "throwaway-pw-16c";

TEST(ServicesConnection, QuittingEndsASendTheServerHoldsBeforeTheRuntimeGoes) {
    TestSupport::TempDir folder;
    TestSupport::SmtpTestServer server(folder / "smtp", sender, password, /*holdMessages=*/true);
    constexpr auto sendTimeLimit = std::chrono::milliseconds(1000);
    std::optional<EmailSendOperation> operation;
    std::chrono::steady_clock::time_point sent;
    {
        // The game's own registry and runtime, as main makes them.
        Engine::TypeRegistry registry;
        Pomvale::RegisterAllTypes(registry);
        const Engine::TypeRegistry::ScopedCurrent scoped(registry);
        Engine::RuntimeOptions runtimeOptions;
        runtimeOptions.dataDir = folder / "data";
        runtimeOptions.types = &registry;
        Engine::Runtime runtime(std::move(runtimeOptions));
        TestSupport::LogCapture log;
        {
            const Pomvale::ServicesConnection services(runtime, std::chrono::milliseconds(300));
            // The connection's own queue and opener, with the local server to send to.
            HalvernTools::EmailSetup setup = Email::CurrentSetup();
            setup.settings.host = "127.0.0.1";
            setup.settings.port = server.Port();
            setup.settings.caFile = server.CaFile().string();
            setup.settings.EmailReceiver = "devs@pomvale.test";
            setup.settings.SMTPSenderAddress = sender;
            setup.settings.SMTPSenderPassword = password;
            setup.settings.connectTimeout = std::chrono::seconds(3);
            setup.settings.timeout = sendTimeLimit;
            Email::Setup(setup);

            sent = std::chrono::steady_clock::now();
            operation = HalvernTools::EmailToDevs::Send("Log", "the captured log");
            const auto deadline = sent + std::chrono::seconds(10);
            while (server.HeldCount() == 0 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ASSERT_EQ(server.HeldCount(), 1u) << "the server never got the message";
            EXPECT_FALSE(operation->IsDone());
        }
        // The connection has ended the send and completed it here, on the main thread.
        ASSERT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->Result(), Email::errorResult);
        EXPECT_THAT(log.Errors(), testing::ElementsAre("Email: sending cancelled"));
        EXPECT_THAT(server.Messages(), testing::IsEmpty());
    }
    // The runtime is gone. Past the send's own time limit a send left running would post now.
    std::this_thread::sleep_until(sent + sendTimeLimit + std::chrono::milliseconds(500));
}

}  // namespace
