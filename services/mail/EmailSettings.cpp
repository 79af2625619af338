/*
 * Fills one EmailSettings in two layers: the JSON file first, then the environment written over
 * the same struct, so a value absent from both keeps its default. Ports from either source go
 * through ParsePort, and a value that is refused is logged and skipped while the rest still loads.
 * Load returns settings rather than a status, so a caller learns from MissingValues whether a send
 * has what it needs. The environment is reached through a reader function passed in; the Load
 * without arguments uses ProcessEnvironment.
 */
#include "services/mail/EmailSettings.h"

#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace HalvernTools {
namespace {

using Engine::Log;
using json = nlohmann::ordered_json;

// The limit of five digits keeps the value at 99999 or less, so the sum can't overflow. Signs and
// spaces are refused as non-digits, leading zeros are accepted ("00587" gives 587), and "65536"
// gets through the loop but fails the range check.
std::optional<int> ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

// The pointer leads into `settings` itself, so writing through it sets the field. nullptr means an
// unknown key; "port" is not here because it is an int and ReadFile handles it first.
std::string* TextField(EmailSettings& settings, const std::string& key) {
    if (key == "host") return &settings.host;
    if (key == "caFile") return &settings.caFile;
    if (key == "to") return &settings.EmailReceiver;
    if (key == "from") return &settings.SMTPSenderAddress;
    if (key == "password") return &settings.SMTPSenderPassword;
    return nullptr;
}

// A mail settings file larger than this is damaged: a real one is a few lines.
constexpr std::uint64_t maxFileBytes = std::uint64_t{1024} * 1024;

void ReadFile(const std::filesystem::path& file, EmailSettings& settings) {
    // DefaultFilePath gives an empty path when it finds no config folder. That and a missing file
    // are normal, since the environment alone can supply the values, so neither is logged.
    if (file.empty()) return;
    const Engine::Files::ReadResult<std::string> text = Engine::Files::Read(file, maxFileBytes);
    if (text.outcome == Engine::Files::ReadOutcome::Missing) return;
    if (!text.read()) {
        Log::Error("EmailSettings: cannot read '%s': it %s", Engine::Files::ShownPath(file).c_str(),
                   text.problem.c_str());
        return;
    }
    // With exceptions turned off by the last argument, malformed text comes back as a discarded
    // value, which the next check catches.
    const json root = json::parse(text.bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("EmailSettings: '%s' is not a JSON object", file.string().c_str());
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (key == "port") {
            // The integer is turned back into digits so that the file and the environment share
            // one check: -1 becomes "-1" and fails at the minus sign. A quoted "587" or 587.0 is
            // not an integer in JSON and is refused.
            const std::optional<int> port = value.is_number_integer() ? ParsePort(value.dump()) : std::optional<int>();
            if (port) {
                settings.port = *port;
            } else {
                Log::Error("EmailSettings: \"port\" in '%s' is not a port number (1-65535)", file.string().c_str());
            }
        } else if (std::string* field = TextField(settings, key)) {
            if (value.is_string()) {
                *field = value.get<std::string>();
            } else {
                Log::Error("EmailSettings: \"%s\" in '%s' is not a text", key.c_str(), file.string().c_str());
            }
        } else {
            Log::Warning("EmailSettings: unknown key \"%s\" in '%s'", key.c_str(), file.string().c_str());
        }
    }
}

void ReadEnvironment(const EmailSettings::EnvironmentReader& environment, EmailSettings& settings) {
    const auto apply = [&](const char* name, std::string& field) {
        if (std::optional<std::string> value = environment(name)) field = std::move(*value);
    };
    apply("POMVALE_MAIL_HOST", settings.host);
    apply("POMVALE_MAIL_CAFILE", settings.caFile);
    apply("POMVALE_MAIL_TO", settings.EmailReceiver);
    // Both names write the same field, so the order decides: POMVALE_MAIL_FROM comes second and
    // wins when both are set.
    apply("POMVALE_MAIL_USER", settings.SMTPSenderAddress);
    apply("POMVALE_MAIL_FROM", settings.SMTPSenderAddress);
    apply("POMVALE_MAIL_PASSWORD", settings.SMTPSenderPassword);
    if (std::optional<std::string> text = environment("POMVALE_MAIL_PORT")) {
        if (const std::optional<int> port = ParsePort(*text)) {
            settings.port = *port;
        } else {
            Log::Error("EmailSettings: POMVALE_MAIL_PORT is not a port number (1-65535)");
        }
    }
}

}  // namespace

// caFile is not reported, because empty is a valid choice for it, and port always has a value.
std::vector<std::string> EmailSettings::MissingValues() const {
    std::vector<std::string> missing;
    if (host.empty()) missing.emplace_back("host");
    if (EmailReceiver.empty()) missing.emplace_back("to");
    if (SMTPSenderAddress.empty()) missing.emplace_back("from");
    if (SMTPSenderPassword.empty()) missing.emplace_back("password");
    return missing;
}

EmailSettings EmailSettings::Load(const std::filesystem::path& file, const EnvironmentReader& environment) {
    EmailSettings settings;
    ReadFile(file, settings);
    ReadEnvironment(environment, settings);
    return settings;
}

EmailSettings EmailSettings::Load() { return Load(DefaultFilePath(ProcessEnvironment), ProcessEnvironment); }

std::filesystem::path EmailSettings::DefaultFilePath(const EnvironmentReader& environment) {
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (const std::optional<std::string> config = environment("XDG_CONFIG_HOME");
        config && std::filesystem::path(*config).is_absolute()) {
        return std::filesystem::path(*config) / "Pomvale" / "mail.json";
    }
    if (const std::optional<std::string> home = environment("HOME")) {
        return std::filesystem::path(*home) / ".config" / "Pomvale" / "mail.json";
    }
    return {};
}

// Treating an empty variable as absent keeps `POMVALE_MAIL_HOST=` from blanking the host read from
// the file. The text is copied because getenv's pointer may not outlive a later change of the
// environment.
std::optional<std::string> EmailSettings::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace HalvernTools
