#pragma once

// Reading mail text back in the tests that send mail: headers (unfolded), the body, encoded subjects.

#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

inline std::string DecodeBase64(std::string_view text) {
    const auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const int v = value(c);
        if (v < 0) continue;
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFFu);
        }
    }
    return out;
}

// The lines of a CRLF text, without their line ends; a final line without CRLF is kept too.
inline std::vector<std::string> CrlfLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) {
            lines.emplace_back(text);
            break;
        }
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return lines;
}

inline std::string HeaderBlock(const std::string& message) { return message.substr(0, message.find("\r\n\r\n") + 2); }

inline std::string BodyOf(const std::string& message) {
    const std::size_t end = message.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : message.substr(end + 4);
}

// The raw value of the first header `name`, continuation lines joined with their CRLF kept out and
// their leading space kept. Empty when there is no such header.
inline std::string HeaderValue(const std::string& message, const std::string& name) {
    std::string value;
    bool inside = false;
    for (const std::string& line : CrlfLines(HeaderBlock(message))) {
        if (inside && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            value += line;
            continue;
        }
        if (inside) break;
        if (line.rfind(name + ": ", 0) == 0) {
            value = line.substr(name.size() + 2);
            inside = true;
        }
    }
    return value;
}

// Decodes a subject made of "=?UTF-8?B?...?=" words separated by folding spaces; a plain one is returned as is.
inline std::string DecodeSubject(const std::string& value) {
    if (value.rfind("=?UTF-8?B?", 0) != 0) return value;
    std::string out;
    std::size_t at = 0;
    while ((at = value.find("=?UTF-8?B?", at)) != std::string::npos) {
        const std::size_t start = at + 10;
        const std::size_t end = value.find("?=", start);
        out += DecodeBase64(value.substr(start, end - start));
        at = end + 2;
    }
    return out;
}

}  // namespace TestSupport
