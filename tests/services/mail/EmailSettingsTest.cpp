/*
 * Checks how mail settings are put together from a JSON file and environment variables, where the
 * file is, and which values a send still lacks. Files are written to a temporary folder and
 * variables come from a map passed in as a reader function, so neither the user's own settings nor
 * the process environment play a part. Load() does not fail outright: what it cannot use it logs,
 * and the remaining values stand. The tests therefore check the log as closely as the settings,
 * including that passwords stay out of it.
 */
#include "services/mail/EmailSettings.h"

#include <map>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using HalvernTools::EmailSettings;
using testing::HasSubstr;
using testing::IsEmpty;

// The returned reader owns the map, so it may outlive the call and be made from a temporary. An
// empty value is given as nullopt, just like a name that is not in the map.
EmailSettings::EnvironmentReader Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end() || found->second.empty()) return std::nullopt;
        return found->second;
    };
}

// The file is read first and each variable that is set then replaces its one value; the others
// keep what the file gave. In "environment wins" host, port and receiver come from variables,
// while the sender and caFile are still the file's.
TEST(EmailSettings, FileThenEnvironment) {
    struct Case {
        const char* name;
        // With nullopt no file is written at all. That is an ordinary state, with defaults and no
        // message, unlike a file whose content is broken.
        std::optional<std::string> file;
        std::map<std::string, std::string> environment;
        std::string host;
        int port;
        std::string from;
        std::string to;
        std::string caFile;
        const char* error;     // a fragment of the one expected error, or nullptr
        const char* warning;   // a fragment of the one expected warning, or nullptr
    };
    const std::string full = R"({"host": "smtp.pomvale.test", "port": 2525, "from": "sender@pomvale.test",
        "password": "file-secret-pw-16", "to": "devs@pomvale.test", "caFile": "/etc/pomvale/ca.pem"})";
    // Where no usable port is given, 587 stands. A bad value costs only itself: with the port as
    // text the host beside it is still taken, and with the variable "25x", which is not read as
    // 25, the file's 2525 stays. 70000 is refused because ports end at 65535. An unknown key gives
    // a warning and not an error, which brings a misspelt name to light.
    const Case cases[] = {
        {"nothing configured", std::nullopt, {}, "", 587, "", "", "", nullptr, nullptr},
        {"file only",
         full,
         {},
         "smtp.pomvale.test",
         2525,
         "sender@pomvale.test",
         "devs@pomvale.test",
         "/etc/pomvale/ca.pem",
         nullptr,
         nullptr},
        {"environment wins",
         full,
         {{"POMVALE_MAIL_HOST", "env.pomvale.test"},
          {"POMVALE_MAIL_PORT", "587"},
          {"POMVALE_MAIL_TO", "env@pomvale.test"}},
         "env.pomvale.test",
         587,
         "sender@pomvale.test",
         "env@pomvale.test",
         "/etc/pomvale/ca.pem",
         nullptr,
         nullptr},
        {"user stands in for from",
         std::nullopt,
         {{"POMVALE_MAIL_USER", "user@pomvale.test"}},
         "",
         587,
         "user@pomvale.test",
         "",
         "",
         nullptr,
         nullptr},
        {"from wins over user",
         std::nullopt,
         {{"POMVALE_MAIL_USER", "user@pomvale.test"}, {"POMVALE_MAIL_FROM", "from@pomvale.test"}},
         "",
         587,
         "from@pomvale.test",
         "",
         "",
         nullptr,
         nullptr},
        {"empty variables are unset",
         full,
         {{"POMVALE_MAIL_HOST", ""}},
         "smtp.pomvale.test",
         2525,
         "sender@pomvale.test",
         "devs@pomvale.test",
         "/etc/pomvale/ca.pem",
         nullptr,
         nullptr},
        {"broken JSON keeps the environment",
         "{\"host\": \"smtp",
         {{"POMVALE_MAIL_HOST", "env.pomvale.test"}},
         "env.pomvale.test",
         587,
         "",
         "",
         "",
         "not a JSON object",
         nullptr},
        {"not an object", "[1, 2]", {}, "", 587, "", "", "", "not a JSON object", nullptr},
        {"port as text",
         R"({"port": "2525", "host": "h.pomvale.test"})",
         {},
         "h.pomvale.test",
         587,
         "",
         "",
         "",
         "\"port\"",
         nullptr},
        {"port out of range", R"({"port": 70000})", {}, "", 587, "", "", "", "\"port\"", nullptr},
        {"negative port", R"({"port": -25})", {}, "", 587, "", "", "", "\"port\"", nullptr},
        {"password not a text", R"({"password": 12345678})", {}, "", 587, "", "", "", "\"password\"", nullptr},
        {"bad port variable",
         R"({"port": 2525})",
         {{"POMVALE_MAIL_PORT", "25x"}},
         "",
         2525,
         "",
         "",
         "",
         "POMVALE_MAIL_PORT",
         nullptr},
        {"unknown key", R"({"pasword": "x"})", {}, "", 587, "", "", "", nullptr, "\"pasword\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        if (c.file) dir.WriteFile("mail.json", *c.file);
        // Starts before Load() and is new for each case, so the messages counted below belong to
        // this case alone.
        TestSupport::LogCapture log;
        const EmailSettings settings = EmailSettings::Load(dir / "mail.json", Environment(c.environment));
        EXPECT_EQ(settings.host, c.host);
        EXPECT_EQ(settings.port, c.port);
        EXPECT_EQ(settings.SMTPSenderAddress, c.from);
        EXPECT_EQ(settings.EmailReceiver, c.to);
        EXPECT_EQ(settings.caFile, c.caFile);
        if (c.error) {
            // ElementsAre with one matcher also demands that there is just one error, so a second
            // message about the same fault would fail here.
            EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr(c.error)));
        } else {
            EXPECT_THAT(log.Errors(), IsEmpty());
        }
        if (c.warning) {
            EXPECT_THAT(log.Warnings(), testing::ElementsAre(HasSubstr(c.warning)));
        } else {
            EXPECT_THAT(log.Warnings(), IsEmpty());
        }
        // Looked for in each case, as an error about a bad value could easily quote it: the
        // numeric password is refused with a message that names the key, not the value.
        EXPECT_FALSE(log.Contains("file-secret-pw-16"));
        EXPECT_FALSE(log.Contains("12345678"));
    }
}

// Faults caught: a folder in the settings file's place read as an empty file without a word, and a
// FIFO there blocking the send for ever. Each is told and the environment's values stand.
TEST(EmailSettings, WhatIsNoFileInTheSettingsFilesPlaceIsToldAtOnce) {
    TestSupport::TempDir dir;
    std::filesystem::create_directory(dir / "folder.json");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. If Load()
    // simply opened it, the test would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    struct Case {
        const char* name;
        const char* file;
        const char* why;
    };
    const Case cases[] = {{"a folder", "folder.json", "is a directory"}, {"a FIFO", "fifo.json", "is a FIFO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        const EmailSettings settings =
            EmailSettings::Load(dir / c.file, Environment({{"POMVALE_MAIL_HOST", "env.pomvale.test"}}));
        EXPECT_EQ(settings.host, "env.pomvale.test");
        // The message has to give the full path and what was found there, so that the user can
        // tell which entry to replace.
        EXPECT_THAT(log.Errors(), testing::ElementsAre(HasSubstr(std::string("cannot read '") +
                                                                 (dir / c.file).string() + "': it " + c.why)));
    }
}

// The table above does not compare the password, so its order is checked here: the file's value by
// itself, then the variable winning over it.
TEST(EmailSettings, PasswordComesFromFileOrEnvironment) {
    TestSupport::TempDir dir;
    dir.WriteFile("mail.json", R"({"password": "file-secret-pw-16"})");
    EXPECT_EQ(EmailSettings::Load(dir / "mail.json", Environment({})).SMTPSenderPassword, "file-secret-pw-16");
    EXPECT_EQ(EmailSettings::Load(dir / "mail.json", Environment({{"POMVALE_MAIL_PASSWORD", "env-secret-pw-16"}}))
                  .SMTPSenderPassword,
              "env-secret-pw-16");
}

// XDG_CONFIG_HOME counts only as an absolute path; a relative "cfg" would depend on the working
// directory, so HOME with .config is used instead. With neither variable the path is empty,
// meaning there is no default file.
TEST(EmailSettings, DefaultFileIsInTheUsersConfigFolder) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}}, "/cfg/Pomvale/mail.json"},
        {"relative XDG_CONFIG_HOME is ignored",
         {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/p"}},
         "/home/p/.config/Pomvale/mail.json"},
        {"HOME", {{"HOME", "/home/p"}}, "/home/p/.config/Pomvale/mail.json"},
        {"neither", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmailSettings::DefaultFilePath(Environment(c.environment)).string(), c.expected);
    }
}

// The names are the keys of the settings file, not the C++ fields: "to" stands for EmailReceiver
// and "from" for SMTPSenderAddress. Their order is part of the check. Port and caFile are not
// listed even though neither was set here. Once host and password are filled in, "to" and "from"
// remain, in the same order as before.
TEST(EmailSettings, MissingValuesNameWhatASendNeeds) {
    EmailSettings settings;
    EXPECT_EQ(settings.MissingValues(), (std::vector<std::string>{"host", "to", "from", "password"}));
    settings.host = "smtp.pomvale.test";
    settings.SMTPSenderPassword = "pw";
    EXPECT_EQ(settings.MissingValues(), (std::vector<std::string>{"to", "from"}));
}

}  // namespace
