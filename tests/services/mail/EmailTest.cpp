/*
 * Runs mail sending against a recording transport instead of a network. A send works off the main
 * thread, its result is posted into a queue the test owns, and pumping that queue completes the
 * operation and runs its continuations. The setup is static state, so the fixture installs one
 * before each test and clears it afterwards; a test that needs another changes a copy and installs
 * it before sending. Failures are checked twice, by the operation's result text and by the
 * captured log. Further tests cover ending sends at shutdown, percent-encoding and mailto links.
 */
#include "services/mail/Email.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/mail/RecordingMailTransport.h"
#include "support/LogCapture.h"
#include "support/MailTestText.h"
#include "support/MainThreadQueue.h"

namespace {

using Engine::MailEnvelope;
using Engine::MailSendResult;
using Engine::MailServer;
using Engine::RecordingMailTransport;
using HalvernTools::Email;
using HalvernTools::EmailSendOperation;
using HalvernTools::EmailSetup;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// A failed send gives the caller this text whatever went wrong, and a successful one gives an
// empty string; the cause goes to the log. The tests compare it exactly, so a change of wording in
// the mail code has to be made here too.
constexpr const char* errorResult = "Error - can't send a message";
constexpr const char* password = "throwaway-pw-16c";

// Fails by exception instead of by a returned result, to show that an exception on the sending
// thread still ends the operation normally, with the exception's text in the log.
class ThrowingTransport final : public Engine::IMailTransport {
public:
    MailSendResult Send(const MailServer&, const MailEnvelope&, std::string_view, std::stop_token) override {
        throw std::runtime_error("the socket caught fire");
    }
};

// Holds every send until the test lets it go, whatever its stop token says: a send that cannot be
// stopped.
class StubbornTransport final : public Engine::IMailTransport {
public:
    MailSendResult Send(const MailServer&, const MailEnvelope&, std::string_view, std::stop_token) override {
        std::unique_lock lock(mutex);
        // The predicate covers a LetGo that came before the wait, which then returns at once, as
        // well as spurious wakeups.
        released.wait(lock, [this] { return letGo; });
        // Set with the lock held again, just before Send hands back a success, so the test thread
        // can read it through Returned.
        returned = true;
        return {true, false, {}};
    }
    void LetGo() {
        std::lock_guard lock(mutex);
        letGo = true;
        released.notify_all();
    }
    [[nodiscard]] bool Returned() {
        std::lock_guard lock(mutex);
        return returned;
    }

private:
    // Guards both flags. The wait gives it up while blocked, which is what lets LetGo and Returned
    // in during a held send.
    std::mutex mutex;
    std::condition_variable released;
    bool letGo = false;
    bool returned = false;
};

class EmailTest : public testing::Test {
protected:
    void SetUp() override { Email::Setup(MakeSetup()); }
    // Drops the URL callback, which captures this; left installed, it would refer to a destroyed
    // fixture.
    void TearDown() override { Email::Setup({}); }

    // Copies the transport pointer as it is now. A test that swaps the member must call this again
    // and install the result, or sends keep going to the old recorder.
    EmailSetup MakeSetup() {
        EmailSetup setup;
        setup.settings.host = "smtp.pomvale.test";
        // Differs from 587, the port that applies when none is set, so finding 2525 in the record
        // proves that the value was carried through.
        setup.settings.port = 2525;
        setup.settings.caFile = "/tmp/private-ca.pem";
        setup.transport = transport;
        setup.postToMainThread = queue.Poster();
        setup.openUrl = [this](const std::string& url) { openedUrls.push_back(url); };
        return setup;
    }

    // The default addresses are well formed, and the refusal test overrides them. The body holds a
    // bare line feed so that its conversion to CRLF shows in the recorded message.
    EmailSendOperation Send(const std::string& receiver = "devs@pomvale.test",
                            const std::string& sender = "sender@pomvale.test") {
        return Email::SendFromSMTPServer(receiver, "Log from Pomvale", "line one\nline two", sender, password);
    }

    // Pumps the test's main-thread queue until the operation is done.
    void Finish(const EmailSendOperation& operation) {
        // A fatal assertion leaves only this helper, not the calling test, which goes on to its
        // own checks even after a timeout.
        ASSERT_TRUE(queue.RunUntil([&] { return operation.IsDone(); })) << "the send never finished";
    }

    std::shared_ptr<RecordingMailTransport> transport = std::make_shared<RecordingMailTransport>();
    TestSupport::MainThreadQueue queue;
    std::vector<std::string> openedUrls;
};

TEST_F(EmailTest, SendRunsOffTheMainThreadAndItsResultComesBackOnIt) {
    TestSupport::LogCapture log;
    EmailSendOperation operation = Send();
    // A list instead of a single id: comparing it with a one-element list also proves that the
    // continuation ran exactly once.
    std::vector<std::thread::id> continuationThreads;
    // Success delivers an empty string, so the start value must differ from it to expose a
    // continuation that did not run.
    std::string delivered = "not delivered";
    operation.Then([&](const std::string& result) {
        continuationThreads.push_back(std::this_thread::get_id());
        delivered = result;
    });
    // Once the transport has run and posted its result, the result still waits for the main thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Both conditions are needed: a record shows that the transport was called, a pending entry
    // that its result was posted. The loop does not pump the queue, so the operation must still be
    // unfinished after it.
    while ((transport->Records().empty() || queue.Pending() == 0) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(queue.Pending(), 1u);
    EXPECT_FALSE(operation.IsDone());
    Finish(operation);

    EXPECT_EQ(delivered, "");
    EXPECT_EQ(operation.Result(), "");
    EXPECT_EQ(continuationThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
    ASSERT_EQ(transport->Records().size(), 1u);
    EXPECT_NE(transport->Records()[0].thread, std::this_thread::get_id());
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(EmailTest, HandsTheTransportTheServerTheAccountAndTheMessage) {
    EmailSendOperation operation = Send();
    Finish(operation);
    ASSERT_EQ(transport->Records().size(), 1u);
    const RecordingMailTransport::Record record = transport->Records()[0];
    EXPECT_EQ(record.server.host, "smtp.pomvale.test");
    EXPECT_EQ(record.server.port, 2525);
    EXPECT_EQ(record.server.caFile, "/tmp/private-ca.pem");
    // The sender address doubles as the login name, so it appears here and again as the envelope's
    // from.
    EXPECT_EQ(record.server.userName, "sender@pomvale.test");
    EXPECT_EQ(record.server.password, password);
    EXPECT_EQ(record.envelope.from, "sender@pomvale.test");
    EXPECT_EQ(record.envelope.to, "devs@pomvale.test");
    EXPECT_EQ(TestSupport::HeaderValue(record.message, "From"), "sender@pomvale.test");
    EXPECT_EQ(TestSupport::HeaderValue(record.message, "To"), "devs@pomvale.test");
    EXPECT_EQ(TestSupport::HeaderValue(record.message, "Subject"), "Log from Pomvale");
    EXPECT_EQ(TestSupport::BodyOf(record.message), "line one\r\nline two\r\n");
}

TEST_F(EmailTest, EveryFailureEndsAsTheErrorResultWithItsCauseLogged) {
    struct Case {
        const char* name;
        // Receives the setup before it is installed. Cases that only change the recorder go
        // through the fixture's member, which that setup already shares.
        std::function<void(EmailSetup&)> arrange;
        // Set for the held transport alone, whose send would otherwise have nothing to end it.
        bool cancel;
        const char* logged;
    };
    const Case cases[] = {
        {"refused login",
         [this](EmailSetup&) {
             transport->SetResult({false, false, "curl error 67: Login denied, SMTP response 535"});
         },
         false, "Email: curl error 67: Login denied, SMTP response 535"},
        {"transport throws", [](EmailSetup& setup) { setup.transport = std::make_shared<ThrowingTransport>(); }, false,
         "Email: the socket caught fire"},
        {"failure without a reason",
         [this](EmailSetup&) {
             // With an empty reason the sender must supply a text of its own, so that the log does
             // not hold a bare prefix.
             transport->SetResult({false, false, ""});
         },
         false, "failed without saying why"},
        {"cancelled", [this](EmailSetup&) { transport->SetHoldUntilCancelled(true); }, true,
         "Email: sending cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaced before MakeSetup, which copies the pointer. Reusing the old recorder would
        // carry the previous case's result or hold into this one.
        transport = std::make_shared<RecordingMailTransport>();
        EmailSetup setup = MakeSetup();
        c.arrange(setup);
        Email::Setup(setup);
        TestSupport::LogCapture log;
        EmailSendOperation operation = Send();
        // May come before or after the worker reaches the transport; the expected result and log
        // entry are the same either way.
        if (c.cancel) operation.Cancel();
        Finish(operation);
        EXPECT_EQ(operation.Result(), errorResult);
        EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr(c.logged)));
    }
}

TEST_F(EmailTest, RefusesToSendWithoutConfigurationOrWithUnsafeAddresses) {
    struct Case {
        const char* name;
        std::function<void(EmailSetup&)> arrange;
        std::string receiver;
        std::string sender;
        const char* logged;
    };
    // The refused receivers show what one address field could carry along: a line break starts
    // another SMTP command, a comma adds another recipient. Missing fields are reported together,
    // so two empty addresses give one error naming both.
    const Case cases[] = {
        {"no host", [](EmailSetup& setup) { setup.settings.host.clear(); }, "devs@pomvale.test", "sender@pomvale.test",
         "mail is not configured: host missing"},
        {"no addresses", [](EmailSetup&) {}, "", "", "mail is not configured: to, from missing"},
        {"no transport", [](EmailSetup& setup) { setup.transport.reset(); }, "devs@pomvale.test", "sender@pomvale.test",
         "no mail transport"},
        {"receiver with a second command", [](EmailSetup&) {}, "devs@pomvale.test\r\nRCPT TO:<x@evil.test>",
         "sender@pomvale.test", "the receiver address is not a plain mail address"},
        {"receiver with a second recipient", [](EmailSetup&) {}, "devs@pomvale.test, x@evil.test",
         "sender@pomvale.test", "the receiver address is not a plain mail address"},
        {"sender with a display name", [](EmailSetup&) {}, "devs@pomvale.test", "Sender <sender@pomvale.test>",
         "the sender address is not a plain mail address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmailSetup setup = MakeSetup();
        c.arrange(setup);
        Email::Setup(setup);
        TestSupport::LogCapture log;
        EmailSendOperation operation = Send(c.receiver, c.sender);
        Finish(operation);
        EXPECT_EQ(operation.Result(), errorResult);
        EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr(c.logged)));
        // The password is an argument of each refused send, so this catches a message that prints
        // its arguments.
        EXPECT_FALSE(log.Contains(password));
    }
    // Checked once because the cases share the fixture's recorder. The case without a transport
    // resets only the setup's copy of the pointer, so the member is still valid here.
    EXPECT_THAT(transport->Records(), IsEmpty());
}

// With nowhere to post a result, a started send could not complete, so it is refused on the
// calling thread: the operation is done when Send returns and the transport stays untouched.
TEST_F(EmailTest, WithoutAMainThreadQueueTheResultComesAtOnce) {
    EmailSetup setup = MakeSetup();
    setup.postToMainThread = nullptr;
    Email::Setup(setup);
    TestSupport::LogCapture log;
    EmailSendOperation operation = Send();
    ASSERT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Result(), errorResult);
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("no main-thread queue")));
    EXPECT_THAT(transport->Records(), IsEmpty());
}

TEST_F(EmailTest, LoggedErrorsNameNoServerAddressOrPassword) {
    // A transport's reason may quote what it was given. This one repeats the sender, password,
    // host and receiver, and each must turn into a placeholder while the words between them stay
    // readable.
    transport->SetResult({false, false,
                          std::string("login as sender@pomvale.test with ") + password +
                              " to smtp.pomvale.test for devs@pomvale.test refused"});
    TestSupport::LogCapture log;
    EmailSendOperation operation = Send();
    Finish(operation);
    EXPECT_THAT(log.Errors(),
                testing::ElementsAre("Email: login as <sender> with <password> to <host> for <receiver> refused"));
}

TEST_F(EmailTest, ContinuationsRunOnceInOrderEvenWhenOneThrows) {
    TestSupport::LogCapture log;
    EmailSendOperation operation = Send();
    std::vector<std::string> calls;
    operation.Then([&](const std::string&) { calls.push_back("first"); });
    operation.Then([&](const std::string&) {
        calls.push_back("throws");
        throw std::runtime_error("continuation failed");
    });
    operation.Then([&](const std::string&) { calls.push_back("third"); });
    Finish(operation);
    // Registered after completion, so the stored result has to reach it without another send.
    operation.Then([&](const std::string& result) { calls.push_back("late " + result); });
    // The predicate cannot become true, so this pumps for the full 20 ms: time for the late
    // continuation to run, and for an earlier one to show up a second time.
    queue.RunUntil([] { return false; }, std::chrono::milliseconds(20));
    // The last entry ends in a blank because the successful result appended to it is empty.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "throws", "third", "late "}));
    EXPECT_THAT(log.Errors(), testing::ElementsAre("continuation failed"));
}

// What the app does when it ends: sends still in flight end or are cancelled, their results arrive
// on the calling thread, and nothing is posted into the main-thread queue afterwards.
TEST_F(EmailTest, FinishSendsWaitsThenCancelsAndNothingPostsAfterIt) {
    struct Case {
        const char* name;
        bool releasedWhileWaiting;   // the transport answers while FinishSends waits
        // The first case allows 10 seconds for an answer that comes after about 200 ms, so it ends
        // by itself. The second allows 100 ms for a send that ends only when cancelled.
        std::chrono::milliseconds wait;
        const char* result;
        std::vector<const char*> logged;
    };
    const Case cases[] = {
        {"a send that ends while waiting", true, std::chrono::milliseconds(10000), "", {}},
        {"a send still running after the wait",
         false,
         std::chrono::milliseconds(100),
         errorResult,
         {"Email: sending cancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport = std::make_shared<RecordingMailTransport>();
        // Both cases start held, so the send is still in flight when FinishSends is called.
        transport->SetHoldUntilCancelled(true);
        Email::Setup(MakeSetup());
        TestSupport::LogCapture log;
        EmailSendOperation operation = Send();
        std::vector<std::thread::id> continuationThreads;
        operation.Then([&](const std::string&) { continuationThreads.push_back(std::this_thread::get_id()); });
        std::thread releaser;
        if (c.releasedWhileWaiting) {
            // Captures its own copy of the pointer, so the recorder lives as long as this thread
            // needs it.
            releaser = std::thread([held = transport] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                held->SetHoldUntilCancelled(false);
            });
        }
        // The test does not pump the queue here: FinishSends has to deliver the result and run the
        // continuation itself, on this thread.
        Email::FinishSends(c.wait);
        // Must come before the assertion below, which returns on failure; destroying a thread that
        // is still joinable terminates the process.
        if (releaser.joinable()) releaser.join();
        ASSERT_TRUE(operation.IsDone()) << "the result arrives within FinishSends";
        EXPECT_EQ(operation.Result(), c.result);
        EXPECT_EQ(continuationThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
        EXPECT_THAT(log.Errors(), testing::ElementsAreArray(c.logged));
        EXPECT_EQ(queue.Pending(), 0u);

        // The setup is gone: a later send fails at once and posts nothing.
        EmailSendOperation late = Send();
        EXPECT_TRUE(late.IsDone());
        EXPECT_EQ(late.Result(), errorResult);
        EXPECT_EQ(queue.Pending(), 0u);
    }
}

TEST_F(EmailTest, FinishSendsAbandonsASendThatCannotBeStopped) {
    // Held by the test as well as by the setup, so that it can be released and queried after
    // FinishSends.
    auto stubborn = std::make_shared<StubbornTransport>();
    EmailSetup setup = MakeSetup();
    setup.transport = stubborn;
    Email::Setup(setup);
    TestSupport::LogCapture log;
    EmailSendOperation operation = Send();
    Email::FinishSends(std::chrono::milliseconds(50));   // returns: the wait is bounded
    EXPECT_FALSE(operation.IsDone());

    // When the send ends after all, its result goes nowhere: not into the queue, not to the operation.
    stubborn->LetGo();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Returned turns true inside Send, before the worker has dealt with the result, which is why a
    // short pause follows before the queue is checked.
    while (!stubborn->Returned() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(stubborn->Returned());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));   // the worker's last step
    EXPECT_EQ(queue.Pending(), 0u);
    // The operation stays unfinished although its send reported success, so code that waits on it
    // after shutdown must not count on a continuation.
    EXPECT_FALSE(operation.IsDone());
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(EmailTest, EscapeURLPercentEncodesAndLeavesNoPlus) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Letters, digits and the four marks - _ . ~ stay, and other bytes become a percent sign with
    // two uppercase hex digits. The letter ü is the UTF-8 pair C3 BC and gives %C3%BC; a lone FF
    // byte is not valid UTF-8 but is encoded all the same.
    const Case cases[] = {
        {"", ""},
        {"a b", "a%20b"},
        {"  ", "%20%20"},
        {"a+b", "a%2Bb"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"x&y=z?#%", "x%26y%3Dz%3F%23%25"},
        {"line\nnext\r", "line%0Anext%0D"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
        {"\xff", "%FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string escaped = Email::EscapeURL(c.text);
        EXPECT_EQ(escaped, c.expected);
        // Form encoding writes a blank as a plus, which a mailto link would show literally, so a
        // plus must not appear in the output.
        EXPECT_EQ(escaped.find('+'), std::string::npos);
    }
}

TEST_F(EmailTest, SendFromDefaultApplicationOpensAMailtoLink) {
    struct Case {
        const char* name;
        std::string receiver;
        bool hasOpener;
        std::vector<std::string> opened;
        // Null means that the log must hold no error at all, and likewise for the warning. A
        // refused address counts as an error, a missing opener only as a warning.
        const char* error;
        const char* warning;
    };
    // In the second case ? would start the link's fields, & separate them, # begin a fragment and
    // % an escape, so the part before the domain turns from de?v&s#% into de%3Fv%26s%23%25 while
    // its @ stays bare.
    const Case cases[] = {
        {"plain",
         "devs@pomvale.test",
         true,
         {"mailto:devs@pomvale.test?subject=Broken%20save&body=line%201%0Aline%202"},
         nullptr,
         nullptr},
        {"address characters that would end the address",
         "de?v&s#%@pomvale.test",
         true,
         {"mailto:de%3Fv%26s%23%25@pomvale.test?subject=Broken%20save&body=line%201%0Aline%202"},
         nullptr,
         nullptr},
        {"not an address", "devs@pomvale.test\nbcc@evil.test", true, {}, "not a plain mail address", nullptr},
        {"no URL opener", "devs@pomvale.test", false, {}, nullptr, "no URL opener"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and outlives each round, so links from earlier cases
        // would be counted again.
        openedUrls.clear();
        EmailSetup setup = MakeSetup();
        if (!c.hasOpener) setup.openUrl = nullptr;
        Email::Setup(setup);
        TestSupport::LogCapture log;
        Email::SendFromDefaultApplication(c.receiver, "Broken save", "line 1\nline 2");
        EXPECT_EQ(openedUrls, c.opened);
        // The count is compared as well because Contains alone would accept an extra, unexpected
        // message.
        EXPECT_EQ(log.Errors().size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_THAT(log.Errors(), Contains(HasSubstr(c.error)));
        }
        EXPECT_EQ(log.Warnings().size(), c.warning ? 1u : 0u);
        if (c.warning) {
            EXPECT_THAT(log.Warnings(), Contains(HasSubstr(c.warning)));
        }
    }
}

}  // namespace
