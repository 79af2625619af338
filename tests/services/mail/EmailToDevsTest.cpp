/*
 * Checks the layer that mails logs and errors to the developers: how a subject is made from a
 * given title or from the body, and that the addresses and password come from the installed setup
 * instead of the caller. The fixture supplies the title's parts through callbacks with fixed
 * answers, so whole subjects can be compared. Sends complete only when the test pumps the
 * main-thread queue, after which the recorded message is read.
 */
#include "services/mail/EmailToDevs.h"

#include <memory>
#include <regex>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/mail/RecordingMailTransport.h"
#include "services/mail/Email.h"
#include "support/LogCapture.h"
#include "support/MailTestText.h"
#include "support/MainThreadQueue.h"

namespace {

using HalvernTools::Email;
using HalvernTools::EmailSendOperation;
using HalvernTools::EmailSetup;
using HalvernTools::EmailToDevs;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Holds brackets, dots, dashes and a hash, so the title tests also show that the build text passes
// through unchanged.
constexpr const char* buildLine = "1.2(34)-1-Release-RTR-Android-0123456789-Cloud#34-05.03.26";

class EmailToDevsTest : public testing::Test {
protected:
    void SetUp() override {
        EmailSetup setup;
        setup.settings.host = "smtp.pomvale.test";
        setup.settings.EmailReceiver = "devs@pomvale.test";
        setup.settings.SMTPSenderAddress = "sender@pomvale.test";
        setup.settings.SMTPSenderPassword = "throwaway-pw-16c";
        setup.transport = transport;
        setup.postToMainThread = queue.Poster();
        // Fixed answers for product, device, time and build. The title joins them in this order,
        // with the word build before the last one.
        setup.titleSources.productName = [] { return std::string("Pomvale"); };
        setup.titleSources.deviceModel = [] { return std::string("TestPhone 3"); };
        setup.titleSources.localShortTime = [] { return std::string("13:07"); };
        setup.titleSources.buildInfo = [] { return std::string(buildLine); };
        Email::Setup(setup);
    }
    void TearDown() override { Email::Setup({}); }

    // Pumps until the send is done, then returns the newest message. Without a record it returns
    // an empty string, because calling back() on an empty vector is undefined.
    std::string SentMessage(const EmailSendOperation& operation) {
        EXPECT_TRUE(queue.RunUntil([&] { return operation.IsDone(); }));
        EXPECT_EQ(operation.Result(), "");
        const auto records = transport->Records();
        return records.empty() ? std::string() : records.back().message;
    }

    std::shared_ptr<Engine::RecordingMailTransport> transport = std::make_shared<Engine::RecordingMailTransport>();
    TestSupport::MainThreadQueue queue;
};

TEST_F(EmailToDevsTest, EmailTitleIsTheTitleThenWhereAndWhenItCameFrom) {
    struct Case {
        const char* title;
        const char* expected;
    };
    // The empty title keeps the blank before "from": the origin is appended the same way whatever
    // the title is.
    const Case cases[] = {
        {"Broken save",
         "Broken save from Pomvale TestPhone 3 13:07 build 1.2(34)-1-Release-RTR-Android-0123456789-Cloud#34-05.03.26"},
        {"", " from Pomvale TestPhone 3 13:07 build 1.2(34)-1-Release-RTR-Android-0123456789-Cloud#34-05.03.26"},
        {"Логи",
         "Логи from Pomvale TestPhone 3 13:07 build 1.2(34)-1-Release-RTR-Android-0123456789-Cloud#34-05.03.26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(EmailToDevs::GetEmailTitle(c.title), c.expected);
    }
}

TEST_F(EmailToDevsTest, EmailTitleWithoutSourcesUsesDefaults) {
    // Clears the title callbacks along with the settings, which is what brings out the defaults.
    Email::Setup({});
    const std::string title = EmailToDevs::GetEmailTitle("Log");
    // Device and time depend on the machine, so only their shape is matched. The pattern stops
    // after "build " because regex_match covers the whole string and the default build text is
    // empty.
    EXPECT_TRUE(std::regex_match(title, std::regex("Log from Pomvale .+ [0-2][0-9]:[0-5][0-9] build "))) << title;
}

TEST_F(EmailToDevsTest, TitleFromBodyIsAShortBodyOrTheFirstLineOfItsFirst30Characters) {
    struct Case {
        const char* name;
        std::string body;
        std::string expected;
    };
    const std::string forty = "0123456789\n12345678901234567890123456789";   // 40 characters, line feed at 10
    const std::string cyrillic = "Сохранение не загрузилось, отправляю файл";   // 41 letters, 2 bytes each
    // Length is counted in UTF-16 units: a Cyrillic letter is one, an emoji two. Below 30 units
    // the body is returned whole, line feeds included; from 30 on, the first 30 are cut at their
    // first line feed. After 29 letters an emoji would lose its second half at the limit, so the
    // title stops at 29.
    const Case cases[] = {
        {"empty", "", ""},
        {"29 characters with line feeds stay whole", "first\nsecond\nthird\n0123456789",
         "first\nsecond\nthird\n0123456789"},
        {"30 characters without a line feed", std::string(30, 'a'), std::string(30, 'a')},
        {"30 characters cut at the line feed", "abc\n" + std::string(26, 'b'), "abc"},
        {"40 characters, line feed at 10", forty, "0123456789"},
        {"line feed first", "\n" + std::string(40, 'c'), ""},
        {"line feed after the first 30", std::string(35, 'd') + "\nrest", std::string(30, 'd')},
        {"characters, not bytes", cyrillic, "Сохранение не загрузилось, отп"},
        {"a pair is not cut in half", std::string(29, 'e') + "😀tail", std::string(29, 'e')},
        {"a pair counts two", std::string(28, 'f') + "😀", std::string(28, 'f') + "😀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmailToDevs::GetTitleFromBody(c.body), c.expected);
    }
}

TEST_F(EmailToDevsTest, SendsFromTheSenderAccountToTheDevelopers) {
    const std::string message = SentMessage(EmailToDevs::Send("Broken save", "AAAA"));
    ASSERT_EQ(transport->Records().size(), 1u);
    const auto record = transport->Records()[0];
    EXPECT_EQ(record.envelope.from, "sender@pomvale.test");
    EXPECT_EQ(record.envelope.to, "devs@pomvale.test");
    EXPECT_EQ(record.server.userName, "sender@pomvale.test");
    EXPECT_EQ(record.server.password, "throwaway-pw-16c");
    // The fixture sets no port, so this is the default of the settings.
    EXPECT_EQ(record.server.port, 587);
    // Equal only because the time source is fixed; with a real clock the minute could change
    // between the send and this call.
    EXPECT_EQ(TestSupport::HeaderValue(message, "Subject"), EmailToDevs::GetEmailTitle("Broken save"));
}

TEST_F(EmailToDevsTest, SendWithoutTitleTakesItFromTheBodyUndecorated) {
    // The first line has 29 characters and its line feed is the 30th, so it falls just inside the
    // first 30 and ends the title there.
    const std::string message = SentMessage(EmailToDevs::Send("Exception: index out of range\n  at Plants.Update()"));
    EXPECT_EQ(TestSupport::HeaderValue(message, "Subject"), "Exception: index out of range");
    EXPECT_EQ(TestSupport::BodyOf(message), "Exception: index out of range\r\n  at Plants.Update()\r\n");
}

TEST_F(EmailToDevsTest, WithoutConfigurationNothingIsSentAndTheLogSaysWhatIsMissing) {
    // Starts from the installed setup to keep the transport and the queue, so the empty settings
    // are the only thing wrong with this send.
    EmailSetup setup = Email::CurrentSetup();
    setup.settings = {};
    Email::Setup(setup);
    TestSupport::LogCapture log;
    EmailSendOperation operation = EmailToDevs::Send("Log", "body");
    ASSERT_TRUE(queue.RunUntil([&] { return operation.IsDone(); }));
    EXPECT_EQ(operation.Result(), "Error - can't send a message");
    // One matcher in ElementsAre demands exactly one error. The next check looks at another part
    // of the same message.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("mail is not configured: host, to, from, password missing")));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("POMVALE_MAIL_")));
    EXPECT_THAT(transport->Records(), IsEmpty());
}

}  // namespace
