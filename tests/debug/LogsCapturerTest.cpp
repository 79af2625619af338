/*
 * Checks how log lines are captured, trimmed and shown. The capture tests send lines through
 * Engine::Log or straight into HandleLog and compare what capturedLogs() still holds, while the
 * page tests do the same through a wired Logs page whose rows change on a stepped frame. The
 * numbers expected throughout follow from the starting counts: the first 20 and last 40 plain
 * lines, and the first 10 and last 10 errors. Two tests log from other threads while the main
 * thread reads, clears or reconfigures the capture, and the last one sends the capture by mail.
 */
#include "debug/LogsCapturer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/LogsDebugView.h"
#include "engine/platform/Clipboard.h"
#include "services/mail/EmailToDevs.h"
#include "support/LocalMailSetup.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using HalvernTools::DebugTools::LogEntryRef;
using HalvernTools::DebugTools::LogEntryView;
using HalvernTools::DebugTools::LogsCapturer;
using HalvernTools::DebugTools::LogsDebugView;
using HalvernTools::DebugTools::LogType;
using testing::ElementsAre;

// Members are built from top to bottom and torn down in reverse, so the engine is running before
// the capture is fetched and outlives the log silencer. Keep the engine first when adding members.
struct CaptureScene {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    TestSupport::LogCapture silence;   // keeps the lines off stderr
    LogsCapturer& capture = LogsCapturer::EnsureExists();

    // Reduces each kept entry to its kind and message, such as "Error:no save", and leaves the
    // stack trace out. The order is that of capturedLogs(), so tests can compare positions as well
    // as contents.
    [[nodiscard]] std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const LogEntryRef& entry : capture.capturedLogs()) {
            texts.push_back(std::string(HalvernTools::DebugTools::LogTypeName(entry->type)) + ":" + entry->logString);
        }
        return texts;
    }
};

// Logs one line of each kind with the warning between two kept ones, so the result shows both that
// the warning is dropped and that its neighbours keep their order.
TEST(LogsCapturer, KeepsTheCapturedKindsInArrivalOrder) {
    CaptureScene scene;
    Engine::Log::Info("started");
    Engine::Log::Warning("slow frame");
    Engine::Log::Assert("count is %d", -1);
    Engine::Log::Error("no save");
    Engine::Log::Exception(std::string_view("boom"));
    EXPECT_THAT(scene.Texts(), ElementsAre("Log:started", "Assert:count is -1", "Error:no save", "Exception:boom"))
        << "a warning is never captured";

    struct Case {
        LogType type;
        bool error;   // counts with the errors' retention
    };
    // The assertion is the row to remember: it shares its room with the plain logs, so a flood of
    // Info lines can push it out, while errors and exceptions are counted apart from them.
    const Case cases[] = {{LogType::Error, true},
                          {LogType::Exception, true},
                          {LogType::Assert, false},
                          {LogType::Log, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(HalvernTools::DebugTools::LogTypeName(c.type));
        EXPECT_EQ(LogsCapturer::IsError(c.type), c.error);
    }
}

TEST(LogsCapturer, RetentionKeepsTheFirstAndTheLastOfEachClass) {
    CaptureScene scene;
    for (int i = 0; i < 10000; ++i) Engine::Log::Info("line %d", i);
    // Of these 30 errors the first 10 and the last 10 stay, so errors 10 to 19 drop out and "error
    // 20" directly follows "error 9".
    for (int i = 0; i < 30; ++i) Engine::Log::Error("error %d", i);
    for (int i = 0; i < 5; ++i) Engine::Log::Assert("assert %d", i);
    const std::vector<std::string> texts = scene.Texts();
    // The fixed indexes below rely on this size, so a mismatch has to end the test here instead of
    // reading past the end of a list.
    ASSERT_EQ(texts.size(), 20u + 40u + 10u + 10u) << "bounded per class, however much was logged";

    std::vector<std::string> logs;
    std::vector<std::string> errors;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. An "Exception:" line would land in the plain list although it counts as an
    // error, so this split suits only tests that log no exceptions.
    for (const std::string& text : texts) (text.rfind("Error:", 0) == 0 ? errors : logs).push_back(text);
    EXPECT_EQ(logs.front(), "Log:line 0");
    EXPECT_EQ(logs[19], "Log:line 19") << "the start of the run is kept";
    EXPECT_EQ(logs[20], "Log:line 9965") << "then the most recent ones";
    EXPECT_EQ(logs.back(), "Assert:assert 4") << "an assertion counts with the plain logs";
    EXPECT_EQ(errors.front(), "Error:error 0");
    EXPECT_EQ(errors[9], "Error:error 9");
    EXPECT_EQ(errors[10], "Error:error 20");
    EXPECT_EQ(errors.back(), "Error:error 29");
}

// Fills the capture first, then calls one setter and compares before anything else is logged. A
// setter that took effect only when the next line arrived would still show the old entries at that
// point. The other three counts keep their starting values, and the expected lists depend on that.
TEST(LogsCapturer, LoweringACountAtRunTimeTrimsToTheNewCountsAtOnce) {
    struct Case {
        const char* name;
        // A pointer to member lets one table drive the four setters, which share the same
        // signature.
        void (LogsCapturer::*set)(int);
        int count;
        std::vector<std::string> logs;     // the plain logs kept, in order
        std::vector<std::string> errors;   // the errors kept, in order
    };
    const auto lines = [](const char* prefix, int from, int to) {
        std::vector<std::string> texts;
        for (int i = from; i < to; ++i) texts.push_back(prefix + std::to_string(i));
        return texts;
    };
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"last plain logs", &LogsCapturer::SetLastLogsCount, 5,
         join(lines("Log:line ", 0, 20), lines("Log:line ", 95, 100)),
         join(lines("Error:error ", 0, 10), lines("Error:error ", 20, 30))},
        {"first plain logs", &LogsCapturer::SetFirstLogsCount, 2,
         join(lines("Log:line ", 0, 2), lines("Log:line ", 60, 100)),
         join(lines("Error:error ", 0, 10), lines("Error:error ", 20, 30))},
        {"first errors", &LogsCapturer::SetFirstErrorsCount, 0,
         join(lines("Log:line ", 0, 20), lines("Log:line ", 60, 100)), lines("Error:error ", 20, 30)},
        {"last errors", &LogsCapturer::SetLastErrorsCount, 1,
         join(lines("Log:line ", 0, 20), lines("Log:line ", 60, 100)),
         join(lines("Error:error ", 0, 10), lines("Error:error ", 29, 30))},
        {"a negative count is none", &LogsCapturer::SetLastErrorsCount, -3,
         join(lines("Log:line ", 0, 20), lines("Log:line ", 60, 100)), lines("Error:error ", 0, 10)},
        {"raising keeps what is there", &LogsCapturer::SetLastLogsCount, 100,
         join(lines("Log:line ", 0, 20), lines("Log:line ", 60, 100)),
         join(lines("Error:error ", 0, 10), lines("Error:error ", 20, 30))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureScene scene;
        for (int i = 0; i < 100; ++i) Engine::Log::Info("line %d", i);
        for (int i = 0; i < 30; ++i) Engine::Log::Error("error %d", i);
        (scene.capture.*c.set)(c.count);
        std::vector<std::string> logs;
        std::vector<std::string> errors;
        for (const std::string& text : scene.Texts()) (text.rfind("Error:", 0) == 0 ? errors : logs).push_back(text);
        EXPECT_EQ(logs, c.logs);
        EXPECT_EQ(errors, c.errors);
        // The next line is kept within the new counts too.
        const std::size_t before = scene.Texts().size();
        // The extra line either displaces an older one or takes a free place. With the last plain
        // count at 5 the total stays at 45 entries, and with that count raised to 100 it grows by
        // one, so the check allows one more at most.
        Engine::Log::Info("one more");
        EXPECT_EQ(scene.Texts().back(), "Log:one more");
        EXPECT_LE(scene.Texts().size(), before + 1);
    }
}

// The counts at the ends of their range: INT_MAX keeps everything of its class, whatever the other
// count is, and INT_MIN counts as none. Summing such counts with the class's size must not wrap.
TEST(LogsCapturer, ExtremeCountsKeepEverythingOrNothingOfTheirPart) {
    // One setter call. A case lists one or two of them, and they are applied in the order written.
    struct Setting {
        void (LogsCapturer::*set)(int);
        int count;
    };
    struct Case {
        const char* name;
        std::vector<Setting> settings;
        // Mind the order in the table: for the plain logs the start of the tail comes before the
        // end of the head, and for the errors it is the other way round. Kept lines form two
        // half-open ranges, so a tail starting at 100, or at 30 for errors, is empty.
        int logsFrom;   // the plain logs kept: 0 to logsHead, then logsFrom to 100
        int logsHead;
        int errorsHead;   // the errors kept: 0 to errorsHead, then errorsFrom to 30
        int errorsFrom;
    };
    const Case cases[] = {
        {"first plain logs INT_MAX", {{&LogsCapturer::SetFirstLogsCount, INT_MAX}}, 100, 100, 10, 20},
        {"last plain logs INT_MAX", {{&LogsCapturer::SetLastLogsCount, INT_MAX}}, 20, 20, 10, 20},
        {"both plain counts INT_MAX",
         {{&LogsCapturer::SetFirstLogsCount, INT_MAX}, {&LogsCapturer::SetLastLogsCount, INT_MAX}},
         100,
         100,
         10,
         20},
        {"first errors INT_MAX", {{&LogsCapturer::SetFirstErrorsCount, INT_MAX}}, 60, 20, 30, 30},
        {"both error counts INT_MAX",
         {{&LogsCapturer::SetFirstErrorsCount, INT_MAX}, {&LogsCapturer::SetLastErrorsCount, INT_MAX}},
         60,
         20,
         30,
         30},
        {"first plain logs INT_MIN", {{&LogsCapturer::SetFirstLogsCount, INT_MIN}}, 60, 0, 10, 20},
        {"last errors INT_MIN", {{&LogsCapturer::SetLastErrorsCount, INT_MIN}}, 60, 20, 10, 30},
        {"INT_MIN and INT_MAX",
         {{&LogsCapturer::SetFirstLogsCount, INT_MIN}, {&LogsCapturer::SetLastLogsCount, INT_MAX}},
         0,
         0,
         10,
         20},
        {"both plain counts 0",
         {{&LogsCapturer::SetFirstLogsCount, 0}, {&LogsCapturer::SetLastLogsCount, 0}},
         100,
         0,
         10,
         20},
    };
    const auto lines = [](const char* prefix, int from, int to) {
        std::vector<std::string> texts;
        for (int i = from; i < to; ++i) texts.push_back(prefix + std::to_string(i));
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureScene scene;
        // The counts are set before anything is logged, so the extreme values take part in the
        // trimming as lines arrive. The previous test covers the opposite order, a change made to
        // a full capture.
        for (const Setting& setting : c.settings) (scene.capture.*setting.set)(setting.count);
        for (int i = 0; i < 100; ++i) Engine::Log::Info("line %d", i);
        for (int i = 0; i < 30; ++i) Engine::Log::Error("error %d", i);
        std::vector<std::string> logs;
        std::vector<std::string> errors;
        for (const std::string& text : scene.Texts()) (text.rfind("Error:", 0) == 0 ? errors : logs).push_back(text);
        // Builds the expected head and tail separately and appends them, which would show a line
        // twice if a case let its ranges overlap.
        std::vector<std::string> expectedLogs = lines("Log:line ", 0, c.logsHead);
        for (const std::string& line : lines("Log:line ", c.logsFrom, 100)) expectedLogs.push_back(line);
        std::vector<std::string> expectedErrors = lines("Error:error ", 0, c.errorsHead);
        for (const std::string& line : lines("Error:error ", c.errorsFrom, 30)) expectedErrors.push_back(line);
        EXPECT_EQ(logs, expectedLogs);
        EXPECT_EQ(errors, expectedErrors);
    }
}

// Three writers log while the main thread keeps replacing the captured kinds and the counts. The
// checks are on bounds and on the final state, since which lines survive depends on how the
// threads interleave.
TEST(LogsCapturer, CapturedKindsAndCountsChangeSafelyWhileOtherThreadsLog) {
    CaptureScene scene;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w) {
        // The writer number is captured by value because the loop changes and then ends its
        // variable while the thread still runs. The stop flag is shared by reference and outlives
        // the threads, which are joined below.
        writers.emplace_back([&stop, w] {
            for (int i = 0; i < 20000 && !stop; ++i) {
                // Alternating errors and plain lines keeps both retention classes busy, and the
                // error goes first, so it is captured under either list of kinds.
                if (i % 2 == 0) {
                    Engine::Log::Error("writer %d error %d", w, i);
                } else {
                    Engine::Log::Info("writer %d line %d", w, i);
                }
            }
        });
    }
    // Lists of different lengths, so that every change reallocates what the writers read.
    const std::vector<LogType> few{LogType::Error};
    // The repeats only make the list longer. It names the same four kinds as the starting set, and
    // the warning is not among them.
    const std::vector<LogType> many{LogType::Log,    LogType::Assert, LogType::Exception, LogType::Error,
                                    LogType::Log,    LogType::Assert, LogType::Exception, LogType::Error,
                                    LogType::Assert, LogType::Log};
    while (scene.capture.capturedLogs().empty()) std::this_thread::yield();   // the writers are under way
    std::size_t most = 0;
    for (int i = 0; i < 2000; ++i) {
        scene.capture.SetCapturedTypes(i % 2 == 0 ? few : many);
        // These counts reach at most 39 and 9, below the starting 40 and 10, so the limit of 80
        // entries checked after the loop holds in every round, including the first.
        scene.capture.SetLastLogsCount(i % 40);
        scene.capture.SetFirstErrorsCount(i % 10);
        most = std::max(most, scene.capture.capturedLogs().size());
        (void)scene.capture.capturedTypes();
    }
    // The flag has to be raised before joining, or the joins would wait for the writers to finish
    // their 20000 lines.
    stop = true;
    for (std::thread& writer : writers) writer.join();
    EXPECT_LE(most, 20u + 40u + 10u + 10u);

    scene.capture.SetCapturedTypes({LogType::Error});
    // With the writers joined, nothing can refill the capture after this. Clearing removes what
    // they left, so the list below holds only lines logged under the new kinds.
    scene.capture.ClearLogs();
    Engine::Log::Info("not kept");
    Engine::Log::Error("kept");
    EXPECT_THAT(scene.Texts(), ElementsAre("Error:kept")) << "the last change of the kinds holds";
}

// The worker logs nothing but errors, so the limit is the first 10 plus the last 10, 20 entries,
// both while it runs and after it has ended.
TEST(LogsCapturer, LinesFromOtherThreadsAreKeptSafely) {
    CaptureScene scene;
    std::atomic<bool> stop{false};
    std::thread worker([&stop] {
        for (int i = 0; i < 3000 && !stop; ++i) Engine::Log::Error("worker %d", i);
    });
    // The main thread reads and clears while the worker logs, as the page does every frame.
    std::size_t most = 0;
    for (int i = 0; i < 200; ++i) {
        // Takes the largest size seen over 200 reads. The clears fall on rounds 0, 50, 100 and
        // 150, so reads happen both just after a clear and long after one.
        most = std::max(most, scene.capture.capturedLogs().size());
        if (i % 50 == 0) scene.capture.ClearLogs();
    }
    worker.join();
    stop = true;
    EXPECT_LE(most, 20u);
    EXPECT_LE(scene.capture.capturedLogs().size(), 20u);
}

TEST(LogsCapturer, TextForms) {
    CaptureScene scene;
    LogsCapturer::LogsText empty = scene.capture.GetAllLogsString();
    EXPECT_EQ(empty.title, "0 Logs");
    EXPECT_EQ(empty.body, "");

    // HandleLog is called directly so that the stack trace is a known text, which the exact
    // comparisons below need.
    scene.capture.HandleLog("first", "at A", LogType::Log);
    scene.capture.HandleLog("second", "", LogType::Error);
    const LogsCapturer::LogsText text = scene.capture.GetAllLogsString();
    EXPECT_EQ(text.title, "2 Logs");
    // Each entry is its kind and message, a line break, the stack trace and two more line breaks.
    // The second entry has an empty stack trace, so its three breaks run together.
    EXPECT_EQ(text.body, "Log:first\nat A\n\nError:second\n\n\n");
    scene.capture.CopyAllLogs();
    // The clipboard gets the same body under the title used for mails, so "2 Logs" passes through
    // GetEmailTitle first.
    EXPECT_EQ(Engine::Clipboard::GetText(), HalvernTools::EmailToDevs::GetEmailTitle("2 Logs") + "\n" + text.body);
    EXPECT_EQ(scene.capture.capturedLogs().front()->ToString(), "Log:first\nat A");
}

// The Logs page with a row template under its list, a detail view and the three labels.
struct LogsPageScene : CaptureScene {
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::GameObject& pageObject = TestSupport::MakeRect("Logs", canvas.rectTransform()).gameObject();
    Engine::Transform& list = TestSupport::MakeRect("List", pageObject.transform());
    LogsDebugView* page = nullptr;

    // Builds the same four parts for a list row and for the detail view: two labels and two marker
    // objects that are switched on and off.
    LogEntryView& MakeEntryView(const std::string& name, Engine::Transform& parent) {
        Engine::RectTransform& rect = TestSupport::MakeRect(name, parent);
        LogEntryView& view = rect.gameObject().AddComponent<LogEntryView>();
        view.message = &TestSupport::MakeRect("Message", rect).gameObject().AddComponent<Engine::Label>();
        view.stacktrace = &TestSupport::MakeRect("Stack", rect).gameObject().AddComponent<Engine::Label>();
        view.generalErrorParent = &TestSupport::MakeRect("ErrorMark", rect).gameObject();
        view.selectedParent = &TestSupport::MakeRect("SelectedMark", rect).gameObject();
        return view;
    }
    Engine::Label& MakeLabel(const std::string& name) {
        return TestSupport::MakeRect(name, pageObject.transform()).gameObject().AddComponent<Engine::Label>();
    }

    // The page object stays inactive while the references are assigned, so the page is first shown
    // with all of them in place. The closing frame brings it to the state in which the tests
    // start.
    LogsPageScene() {
        pageObject.SetActive(false);
        page = &pageObject.AddComponent<LogsDebugView>();
        page->rowTemplate = &MakeEntryView("Row", list);
        page->itemsParent = &list;
        page->selectedView = &MakeEntryView("Detail", pageObject.transform());
        page->buildInfo = &MakeLabel("Build");
        page->systemInfo = &MakeLabel("System");
        page->emailingStatus = &MakeLabel("Status");
        // The scene builds no debug panel around the page, so this call is made by hand, after the
        // wiring and before the page is activated.
        page->OnDebugPanelAwake();
        pageObject.SetActive(true);
        engine.StepFrame();
    }

    // The page may hold row objects that are inactive, and these are skipped. A row with its error
    // mark on gets " !" after its message, as in "checked !".
    [[nodiscard]] std::vector<std::string> ShownRows() const {
        std::vector<std::string> rows;
        for (const auto& view : page->views) {
            if (view->gameObject().activeSelf())
                rows.push_back(view->message->text + (view->generalErrorParent->activeSelf() ? " !" : ""));
        }
        return rows;
    }
};

TEST(LogsDebugView, RowsFollowTheCaptureEveryFrame) {
    LogsPageScene scene;
    EXPECT_TRUE(scene.ShownRows().empty());
    EXPECT_EQ(scene.page->selectedView->message->text, "") << "the detail view starts with an empty entry";
    EXPECT_EQ(scene.page->buildInfo->text, HalvernTools::BuildInfoManager::buildInfo());
    EXPECT_EQ(scene.page->systemInfo->text, "Desktop, Unknown, ");

    scene.capture.HandleLog("same", "", LogType::Log);
    scene.capture.HandleLog("same", "", LogType::Log);
    scene.capture.HandleLog("checked", "", LogType::Assert);
    scene.engine.StepFrame();
    EXPECT_THAT(scene.ShownRows(), ElementsAre("same", "same", "checked !")) << "an assertion shows the error marker";

    // Selecting one of two rows with the same text marks only that row.
    const LogEntryRef second = scene.page->views[1]->log;
    scene.page->views[1]->OnSelected();
    std::vector<bool> marks;
    for (const auto& view : scene.page->views) marks.push_back(view->selectedParent->activeSelf());
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(scene.page->selectedView->log, second);
    scene.page->selectedView->OnSelected();   // the detail view has no callback

    scene.page->ClearLogs();
    EXPECT_EQ(scene.ShownRows().size(), 3u) << "the rows follow in the next frame";
    scene.engine.StepFrame();
    EXPECT_TRUE(scene.ShownRows().empty());
}

// What the Logs page shows at one moment.
struct PageShown {
    std::string detail;   // the detail view's message and stack trace, "!" for its error mark
    std::vector<bool> marks;   // the selection marks of the shown rows
    friend bool operator==(const PageShown&, const PageShown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const PageShown& shown) {
        out << "'" << shown.detail << "' marks";
        for (const bool mark : shown.marks) out << " " << mark;
        return out;
    }
};

// Faults caught: a clear that leaves the cleared entry in the detail view, and a selection mark
// that stays with a row when the row is reused for another entry.
TEST(LogsDebugView, ThePageShowsWhatIsTrueAfterEveryAction) {
    LogsPageScene scene;
    using Shown = PageShown;
    // Inactive rows add no mark, so the number of marks is also the number of rows shown.
    const auto shown = [&scene] {
        Shown now;
        const LogEntryView& detail = *scene.page->selectedView;
        now.detail =
            detail.message->text + "|" + detail.stacktrace->text + (detail.generalErrorParent->activeSelf() ? "!" : "");
        for (const auto& view : scene.page->views) {
            if (view->gameObject().activeSelf()) now.marks.push_back(view->selectedParent->activeSelf());
        }
        return now;
    };
    std::vector<Shown> journal;
    scene.capture.HandleLog("first", "at one", LogType::Log);
    scene.capture.HandleLog("second", "at two", LogType::Error);
    scene.engine.StepFrame();
    scene.page->views[1]->OnSelected();
    journal.push_back(shown());
    scene.page->ClearLogs();
    journal.push_back(shown());   // the rows follow in the next frame, the detail view at once
    scene.engine.StepFrame();
    journal.push_back(shown());
    scene.capture.HandleLog("third", "at three", LogType::Log);
    scene.capture.HandleLog("fourth", "at four", LogType::Log);
    scene.engine.StepFrame();
    journal.push_back(shown());   // the row that showed the selected entry now shows another one
    // Selects "third" before "fifth" arrives, to check that the mark and the detail view stay with
    // the entry when the next frame adds a row.
    scene.page->views[0]->OnSelected();
    scene.capture.HandleLog("fifth", "at five", LogType::Log);
    scene.engine.StepFrame();
    journal.push_back(shown());
    // The second snapshot is the telling one: right after the clear the two old rows are still
    // shown, but the detail view is empty and no mark is left. In the fourth, the row that showed
    // "second" now shows "fourth" and must not have inherited its mark.
    EXPECT_EQ(journal, (std::vector<Shown>{{"second|at two!", {false, true}},
                                           {"|", {false, false}},
                                           {"|", {}},
                                           {"|", {false, false}},
                                           {"third|at three", {true, false, false}}}));
}

// Runs the same steps against a server that accepts the login and one that refuses it, and checks
// both the status label and what the server received.
TEST(LogsDebugView, MailsTheCaptureAndReportsTheOutcome) {
    struct Case {
        const char* name;
        const char* password;
        const char* status;
        std::size_t messages;
    };
    const Case cases[] = {
        {"the server takes it", "throwaway-pw-16c", "email sent successfully", 1},
        {"the server refuses the login", "wrong-password", "Error - can't send a message", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogsPageScene scene;
        std::unique_ptr<TestSupport::MailSetup> mail;
        try {
            // The setup may throw. Catching it here reports the reason as a failure of this case,
            // and FAIL then leaves the test, so the pointer is not used while null.
            mail = std::make_unique<TestSupport::MailSetup>(c.password);
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        scene.capture.HandleLog("first", "", LogType::Log);
        scene.page->EmailLogs();
        // EmailLogs returns before the outcome is known, so the label has to show the running
        // state until RunUntilSent has driven the send to its end.
        EXPECT_EQ(scene.page->emailingStatus->text, "sending email...");
        ASSERT_TRUE(mail->RunUntilSent()) << "the send never finished";
        EXPECT_EQ(scene.page->emailingStatus->text, c.status);
        const auto messages = mail->server->Messages();
        ASSERT_EQ(messages.size(), c.messages);
        // In the refused case the list is empty, so the first message may be read only when one is
        // expected.
        if (c.messages == 1) {
            EXPECT_THAT(messages[0].content, testing::HasSubstr("Log:first"));
        }
    }
}

}  // namespace
