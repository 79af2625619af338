// Sends through the real libcurl transport to a real local SMTP server (STARTTLS and AUTH required,
// a throwaway certificate authority) and reads back what arrived.

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/mail/CurlMailTransport.h"
#include "services/mail/Email.h"
#include "services/mail/EmailToDevs.h"
#include "support/LogCapture.h"
#include "support/MailTestText.h"
#include "support/MainThreadQueue.h"
#include "support/SmtpTestServer.h"
#include "support/TempDir.h"

namespace {

using HalvernTools::Email;
using HalvernTools::EmailSendOperation;
using HalvernTools::EmailSetup;
using HalvernTools::EmailToDevs;
using testing::ElementsAre;
using testing::HasSubstr;
using TestSupport::SmtpTestServer;

// The server is started with this sender and password and MakeSetup() sends with the same pair, so
// a login fails only where a test changes one side.
constexpr const char* senderAddress = "sender@pomvale.test";
constexpr const char* receiverAddress = "devs@pomvale.test";
constexpr const char* senderPassword = "throwaway-pw-16c";

// Undoes the line folding of a long body, so that it can be compared with the single line that was
// sent.
std::string RemoveLineEnds(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

// The fixed seed gives the same text on each run, so a failure can be repeated. The remainder by
// 64 stays within the alphabet's 64 characters and never picks the array's closing null.
std::string Base64Text(std::size_t length) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937 random(20251218);
    std::string text(length, 'A');
    for (char& c : text) c = alphabet[random() % 64];
    return text;
}

// One SMTP server serves the whole suite, while Email is set up afresh for each test. Messages
// therefore pile up on the server, and tests compare counts from before and after a send instead
// of expecting an empty mailbox.
class EmailDelivery : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<TestSupport::TempDir>();
        // A failed start is kept as text, and SetUp() then fails each test with that cause before
        // its body runs.
        try {
            server = std::make_unique<SmtpTestServer>(folder->Path() / "smtp", senderAddress, senderPassword);
        } catch (const std::exception& error) {
            startError = error.what();
        }
    }
    static void TearDownTestSuite() {
        // The server goes first, since it was started on a directory inside this folder.
        server.reset();
        folder.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(server) << startError;
        Email::Setup(MakeSetup());
    }
    // Email's setup outlives a test, and its poster comes from this fixture's queue; an empty
    // setup replaces it before the queue is destroyed.
    void TearDown() override { Email::Setup({}); }

    // A setup that delivers. Failure tests take a copy and change one setting, so the changed
    // setting is what explains the result.
    EmailSetup MakeSetup() const {
        EmailSetup setup;
        setup.settings.host = "127.0.0.1";
        setup.settings.port = server->Port();
        setup.settings.caFile = server->CaFile().string();
        setup.settings.EmailReceiver = receiverAddress;
        setup.settings.SMTPSenderAddress = senderAddress;
        setup.settings.SMTPSenderPassword = senderPassword;
        setup.settings.connectTimeout = std::chrono::seconds(3);
        setup.settings.timeout = std::chrono::seconds(10);
        setup.transport = std::make_shared<Engine::CurlMailTransport>();
        setup.postToMainThread = queue.Poster();
        // Fixed title parts in place of the real clock, device and build, so that the title
        // computed again for the Subject check equals the one sent.
        setup.titleSources.productName = [] { return std::string("Pomvale"); };
        setup.titleSources.deviceModel = [] { return std::string("TestPhone 3"); };
        setup.titleSources.localShortTime = [] { return std::string("13:07"); };
        setup.titleSources.buildInfo = [] { return std::string("1.2(34)-1-Develop-NFR-Editor--local-18.12.25"); };
        return setup;
    }

    // Pumps the test's main-thread queue until the send is done; returns its result.
    std::string Finish(const EmailSendOperation& operation) {
        // EXPECT, because gtest's fatal ASSERT works only in functions returning void. After a
        // wait that ran out, the test goes on with whatever Result() gives.
        EXPECT_TRUE(queue.RunUntil([&] { return operation.IsDone(); })) << "the send never finished";
        return operation.Result();
    }

    static inline std::unique_ptr<TestSupport::TempDir> folder;
    static inline std::unique_ptr<SmtpTestServer> server;
    static inline std::string startError;
    TestSupport::MainThreadQueue queue;
};

TEST_F(EmailDelivery, ServerReceivesTheMailAsSent) {
    struct Case {
        const char* name;
        std::string title;
        std::string body;
        std::function<void(const std::string& arrivedBody)> checkBody;
    };
    // 102,400 characters without a line end. They must arrive cut into lines of at most 76
    // characters which, joined again, equal the save.
    const std::string save = Base64Text(std::size_t{100} * 1024);
    // In SMTP a line holding a lone dot ends the message, so a sender doubles leading dots and the
    // receiver takes the extra one off. A slip on either side would cut the text at the third line
    // or change the number of dots. The expected text also shows each \n arriving as \r\n, and a
    // line end added after the last line.
    const std::string log = ".starts with a dot\n..two dots\n.\nmiddle\n. dot space\nGrüße, 日本語\nlast";
    const Case cases[] = {
        {"a broken save as one Base64 line", "Broken save", save,
         [&](const std::string& arrived) {
             EXPECT_EQ(RemoveLineEnds(arrived), save);
             for (const std::string& line : TestSupport::CrlfLines(arrived)) EXPECT_LE(line.size(), 76u);
         }},
        {"a log with lines starting with dots", "Log", log,
         [&](const std::string& arrived) {
             EXPECT_EQ(arrived,
                       ".starts with a dot\r\n..two dots\r\n.\r\nmiddle\r\n. dot space\r\nGrüße, 日本語\r\nlast\r\n");
         }},
        {"a title that is not ASCII", "Сохранение сломано", "short",
         [](const std::string& arrived) { EXPECT_EQ(arrived, "short\r\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture capture;
        const std::size_t before = server->Messages().size();
        EmailSendOperation operation = EmailToDevs::Send(c.title, c.body);
        // The continuation has to run on the thread that pumps the queue, which is this one, and
        // not on a thread doing the transfer.
        std::thread::id continuationThread;
        operation.Then([&](const std::string&) { continuationThread = std::this_thread::get_id(); });
        EXPECT_EQ(Finish(operation), "");
        EXPECT_EQ(continuationThread, std::this_thread::get_id());
        EXPECT_THAT(capture.Errors(), testing::IsEmpty());

        const auto messages = server->Messages();
        // Exactly one more than before, which makes back() this case's mail and not one left by an
        // earlier case.
        ASSERT_EQ(messages.size(), before + 1);
        const SmtpTestServer::Message& arrived = messages.back();
        EXPECT_EQ(arrived.mailFrom, senderAddress);
        EXPECT_EQ(arrived.rcptTos, std::vector<std::string>{receiverAddress});
        EXPECT_EQ(TestSupport::HeaderValue(arrived.content, "From"), senderAddress);
        EXPECT_EQ(TestSupport::HeaderValue(arrived.content, "To"), receiverAddress);
        // Compared after decoding, as a header carries a title such as the Cyrillic one in encoded
        // form.
        EXPECT_EQ(TestSupport::DecodeSubject(TestSupport::HeaderValue(arrived.content, "Subject")),
                  EmailToDevs::GetEmailTitle(c.title));
        EXPECT_EQ(TestSupport::HeaderValue(arrived.content, "Content-Type"), "text/plain; charset=UTF-8");
        c.checkBody(TestSupport::BodyOf(arrived.content));
    }
}

// The caller gets the same fixed text whatever went wrong; only the log tells the cause. The log
// must also name neither the host address nor the password in use, and no mail may reach the
// server.
TEST_F(EmailDelivery, EveryFailureEndsAsTheErrorResultWithTheCauseLogged) {
    // Reserved but never set listening, so a connection to it is refused.
    TestSupport::ReservedPort closedPort;
    struct Case {
        const char* name;
        std::function<void(EmailSetup&)> arrange;
        std::vector<const char*> logged;
    };
    // The curl codes show how far each send got: 7 is connecting, 64 asking for TLS, 60 checking
    // the certificate, 67 logging in and 77 loading the CA file. The malformed host is turned down
    // with a message of its own and no curl code.
    const Case cases[] = {
        {"wrong senderPassword",
         [](EmailSetup& setup) { setup.settings.SMTPSenderPassword = "wrong-senderPassword-16"; },
         {"curl error 67:", "Login denied", "SMTP response 535"}},
        {"server down", [&](EmailSetup& setup) { setup.settings.port = closedPort.Port(); }, {"curl error 7:"}},
        {"untrusted certificate",
         [](EmailSetup& setup) { setup.settings.caFile = server->UntrustedCaFile().string(); },
         {"curl error 60:"}},
        {"server without STARTTLS",
         [](EmailSetup& setup) { setup.settings.port = server->PlainPort(); },
         {"curl error 64:"}},
        {"host that is not a host name",
         [](EmailSetup& setup) { setup.settings.host = "127.0.0.1/smtp?x=1"; },
         {"the SMTP server host is not a valid host name"}},
        {"CA file missing",
         [](EmailSetup& setup) { setup.settings.caFile = (folder->Path() / "none.pem").string(); },
         {"curl error 77:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so one case's change does not carry over into the next.
        EmailSetup setup = MakeSetup();
        c.arrange(setup);
        Email::Setup(setup);
        const std::size_t before = server->Messages().size();
        TestSupport::LogCapture capture;
        EXPECT_EQ(Finish(EmailToDevs::Send("Log", "body")), "Error - can't send a message");
        // ASSERT, as the next line reads the first element.
        ASSERT_EQ(capture.Errors().size(), 1u);
        for (const char* fragment : c.logged) EXPECT_THAT(capture.Errors()[0], HasSubstr(fragment));
        EXPECT_FALSE(capture.Contains("127.0.0.1"));
        EXPECT_FALSE(capture.Contains(setup.settings.SMTPSenderPassword));
        EXPECT_EQ(server->Messages().size(), before);
    }
}

TEST_F(EmailDelivery, CancelStopsASendTheServerNeverAnswers) {
    TestSupport::ReservedPort silent;
    silent.Listen();   // connections are taken, but no greeting ever comes
    EmailSetup setup = MakeSetup();
    setup.settings.port = silent.Port();
    Email::Setup(setup);
    TestSupport::LogCapture capture;
    EmailSendOperation operation = EmailToDevs::Send("Log", "body");
    // Far below the 3 s and 10 s limits in MakeSetup(), so neither of them can end the send before
    // Cancel() does.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));   // let the exchange begin
    operation.Cancel();
    EXPECT_EQ(Finish(operation), "Error - can't send a message");
    // The one logged line tells a cancelled send from one that timed out, since both end with the
    // same result text.
    EXPECT_THAT(capture.Errors(), ElementsAre("Email: sending cancelled"));
}

}  // namespace
