/*
 * Pins down how a plain-text mail is built, from the encoding of subject and body to the date, the
 * message id, the accepted addresses and the finished message. The functions under test return
 * their results directly, so the tests compare them or decode them again to see that nothing was
 * lost. Many cases sit at limits of the mail format: 998 octets in a line, 76 in a line with an
 * encoded word, and characters of several bytes that must stay whole. Dates depend on the process
 * time zone, which a guard object sets and restores.
 */
#include "services/mail/PlainTextMail.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/MailTestText.h"

namespace {

using HalvernTools::ComposePlainTextMail;
using HalvernTools::EncodeMailBody;
using HalvernTools::EncodeMailSubject;
using HalvernTools::FormatMailDate;
using HalvernTools::IsPlainMailAddress;
using HalvernTools::NewMessageId;
using TestSupport::CrlfLines;
using TestSupport::DecodeSubject;

// Sets the process time zone for a test and puts the old one back.
class TimeZone final {
public:
    explicit TimeZone(const char* zone) {
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        // Without an old value, previous stays empty and the destructor removes TZ instead of
        // setting it to an empty text.
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; functions such as localtime_r are not required to do
        // so themselves.
        tzset();
    }
    ~TimeZone() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous;
};

// In UTF-8 the bytes after the first of a character have the top bits 10: é is C3 A9, and only A9
// matches.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

TEST(PlainTextMail, SubjectIsOneHeaderAndDecodesBackWithoutLineBreaks) {
    struct Case {
        const char* name;
        std::string subject;
        std::string expected;   // what a reader decodes
        bool encoded;
    };
    const std::string longAscii(1200, 'a');
    // Three pure ASCII subjects are encoded as well: one too long for a line, one with a tab, and
    // one that already looks like an encoded word, which a reader would otherwise decode into
    // different text.
    const Case cases[] = {
        {"plain ASCII", "Broken save from Pomvale", "Broken save from Pomvale", false},
        {"empty", "", "", false},
        {"line breaks cannot start a header", "Hi\r\nBcc: someone@evil.test\n", "HiBcc: someone@evil.test", false},
        {"Cyrillic", "Сохранение сломано", "Сохранение сломано", true},
        {"long non-ASCII", std::string(300, 'x') + "ü" + std::string(100, 'y'),
         std::string(300, 'x') + "ü" + std::string(100, 'y'), true},
        {"too long for one line", longAscii, longAscii, true},
        {"looks like an encoded word", "=?UTF-8?B?SGk=?=", "=?UTF-8?B?SGk=?=", true},
        {"tab", "a\tb", "a\tb", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string value = EncodeMailSubject(c.subject);
        EXPECT_EQ(DecodeSubject(value), c.expected);
        EXPECT_EQ(value.rfind("=?UTF-8?B?", 0) == 0, c.encoded);
        const std::vector<std::string> lines = CrlfLines(value);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos);
            // The first line also carries "Subject: ", which is 9 characters; 998 is the most a
            // mail line may hold without its CRLF.
            EXPECT_LE(lines[i].size() + (i == 0 ? 9 : 0), 998u);
            if (c.encoded) {
                EXPECT_TRUE(std::regex_match(lines[i], std::regex(R"( ?=\?UTF-8\?B\?[A-Za-z0-9+/=]+\?=)"))) << lines[i];
                // Counts the leading blank of a continued line, but not the "Subject: " in front
                // of the first one.
                EXPECT_LE(lines[i].size(), 76u);
            }
            if (i > 0) {
                // A continued header line must begin with a blank, or it would be read as a header
                // of its own.
                EXPECT_EQ(lines[i][0], ' ');
            }
        }
    }
}

TEST(PlainTextMail, EncodedSubjectWordsHoldWholeCharacters) {
    // Each encoded word must decode to valid UTF-8 on its own: readers may decode word by word.
    const std::string subject = "Ошибка сохранения в игре: файл повреждён, отправлен разработчикам";
    const std::string value = EncodeMailSubject(subject);
    for (const std::string& line : CrlfLines(value)) {
        // Decodes this line alone, without its folding blank; decoding the whole subject would
        // hide a letter split between two words.
        const std::string word = DecodeSubject(line.substr(line[0] == ' ' ? 1 : 0));
        ASSERT_FALSE(word.empty());
        // The Cyrillic letters take two bytes each, so a split shows at one of the ends: a word
        // that starts with a second byte, or one that ends with a first byte, C0 or above.
        EXPECT_FALSE(IsContinuationByte(word.front())) << line;
        EXPECT_LT(static_cast<unsigned char>(word.back()), 0xC0u) << line;
    }
}

TEST(PlainTextMail, BodyLinesEndWithCrlfAndStayShort) {
    struct Case {
        const char* name;
        std::string body;
        std::string expected;
    };
    const std::string base64(2000, 'Q');
    std::string base64Cut;
    // Builds the expected cut: 2000 characters give 26 pieces of 76 and a last one of 24, which
    // substr shortens by itself.
    for (std::size_t at = 0; at < base64.size(); at += 76) base64Cut += base64.substr(at, 76) + "\r\n";
    // LF, CRLF and a lone CR each count as one line break, and a last line without a break gains
    // one, while an empty body stays empty. A line of 998 octets goes out whole; a longer one is
    // cut into pieces of 76, not of 998.
    const Case cases[] = {
        {"empty", "", ""},
        {"LF", "a\nb", "a\r\nb\r\n"},
        {"CRLF kept", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"lone CR", "a\rb", "a\r\nb\r\n"},
        {"empty lines", "\n\n", "\r\n\r\n"},
        {"dot lines are left to the transport", ".\n..x", ".\r\n..x\r\n"},
        {"998 octets stay one line", std::string(998, 'z'), std::string(998, 'z') + "\r\n"},
        {"longer lines are cut at 76", base64, base64Cut},
        {"cut lines keep their neighbours", "head\n" + base64 + "\ntail", "head\r\n" + base64Cut + "tail\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeMailBody(c.body), c.expected);
    }
}

TEST(PlainTextMail, LongLinesAreNotCutInsideACharacter) {
    std::string line = "x";
    // Gives 1 + 700 * 5 = 3501 bytes, well over 998, so the line has to be cut. After a first
    // piece of 76 bytes, a second full one would end between the two bytes of an é and must be
    // shorter.
    for (int i = 0; i < 700; ++i) line += "é€";   // 2- and 3-byte characters, never aligned to 76
    const std::vector<std::string> lines = CrlfLines(EncodeMailBody(line));
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& piece : lines) {
        EXPECT_LE(piece.size(), 76u);
        EXPECT_FALSE(IsContinuationByte(piece.front()));
        joined += piece;
    }
    EXPECT_EQ(joined, line);
}

TEST(PlainTextMail, DateIsInTheLocalZoneWithItsOffset) {
    struct Case {
        const char* zone;
        std::time_t time;
        const char* expected;
    };
    // POSIX zone texts count west of UTC as positive, so XST-5:30 prints +0530 and YST3 prints
    // -0300. 1766063225 is 13:07:05 UTC, hence 18:37:05 in the one and 10:07:05 in the other. The
    // last case is a leap day.
    const Case cases[] = {
        {"UTC0", 0, "Thu, 01 Jan 1970 00:00:00 +0000"},
        {"XST-5:30", 1766063225, "Thu, 18 Dec 2025 18:37:05 +0530"},
        {"YST3", 1766063225, "Thu, 18 Dec 2025 10:07:05 -0300"},
        {"UTC0", 951782400, "Tue, 29 Feb 2000 00:00:00 +0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Lives for one round, so the old zone is back before the next case sets its own.
        TimeZone zone(c.zone);
        EXPECT_EQ(FormatMailDate(c.time), c.expected);
    }
}

TEST(PlainTextMail, AddressesThatCouldBreakOutAreRefused) {
    struct Case {
        const char* address;
        bool valid;
    };
    // An accepted address has one @ with text on both sides. It is written as it stands into the
    // From and To headers, so line breaks, commas, blanks, quotes, display names and non-ASCII
    // letters are refused.
    const Case cases[] = {
        {"devs@pomvale.test", true},
        {"first.last+tag@mail.pomvale.test", true},
        {"", false},
        {"devs", false},
        {"@pomvale.test", false},
        {"devs@", false},
        {"a@b@c", false},
        {"devs@pomvale.test\r\nRCPT TO:<x@evil.test>", false},
        {"Devs <devs@pomvale.test>", false},
        {"devs@pomvale.test,x@evil.test", false},
        {"de vs@pomvale.test", false},
        {"\"devs\"@pomvale.test", false},
        {"dévs@pomvale.test", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsPlainMailAddress(c.address), c.valid);
    }
}

TEST(PlainTextMail, MessageIdsAreUniqueAndNameTheSendersDomain) {
    const std::string first = NewMessageId("sender@pomvale.test");
    const std::string second = NewMessageId("sender@pomvale.test");
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}@pomvale\\.test"))) << first;
    // Without a usable domain in the sender, localhost takes its place, so the id still has a
    // right-hand side.
    EXPECT_TRUE(std::regex_match(NewMessageId("not an address"), std::regex("[0-9a-f]{32}@localhost")));
}

TEST(PlainTextMail, MessageHasItsHeadersThenTheBody) {
    // The Date header uses the local zone, so the zone is pinned for time 0 to give the expected
    // text.
    TimeZone zone("UTC0");
    const std::string message =
        ComposePlainTextMail({"sender@pomvale.test", "devs@pomvale.test", "Log from Pomvale", "line one\nline two"}, 0,
                             "id@pomvale.test");
    // Compared as a whole, so the order of the headers and the blank line before the body count
    // too. The id is passed bare and gets its angle brackets during composition.
    EXPECT_EQ(message,
              "Date: Thu, 01 Jan 1970 00:00:00 +0000\r\n"
              "From: sender@pomvale.test\r\n"
              "To: devs@pomvale.test\r\n"
              "Subject: Log from Pomvale\r\n"
              "Message-ID: <id@pomvale.test>\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: 8bit\r\n"
              "\r\n"
              "line one\r\n"
              "line two\r\n");
}

}  // namespace
