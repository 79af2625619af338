/*
 * Turns objects that write themselves into bytes, and bytes into Base64 text and back. The object
 * overload of EncodeToString chains both steps, while DecodeFromString stops at the bytes and
 * leaves rebuilding an object to the header's template.
 */
#include "foundation/SerializationUtils.h"

#include "engine/io/Base64.h"

namespace HalvernTools::SerializationUtils {

std::string EncodeToString(std::span<const std::uint8_t> encodedBytes) { return Engine::Base64::Encode(encodedBytes); }

std::optional<std::vector<std::uint8_t>> DecodeFromString(std::optional<std::string_view> encodedString) {
    if (!encodedString || encodedString->empty()) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = Engine::Base64::Decode(*encodedString);
    // Absent or empty text has already returned nullopt, so a missing result here means malformed
    // text.
    if (!bytes) throw FormatError("DecodeFromString: the text is not valid Base64");
    return bytes;
}

std::vector<std::uint8_t> SerializeToByteArray(const IBinarySerializable& obj) {
    Engine::BinaryWriter writer;
    obj.Write(writer);
    return writer.TakeBytes();
}

std::string EncodeToString(const IBinarySerializable& val) { return EncodeToString(SerializeToByteArray(val)); }

}  // namespace HalvernTools::SerializationUtils
