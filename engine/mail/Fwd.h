#pragma once

// Forward declarations of the mail facility.

namespace Engine {

struct MailServer;
struct MailEnvelope;
struct MailSendResult;
class IMailTransport;
class CurlMailTransport;
class RecordingMailTransport;

}  // namespace Engine
