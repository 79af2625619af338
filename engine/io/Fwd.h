#pragma once

// Forward declarations of the engine's byte and text stream types.

namespace Engine {

class BinaryWriter;
class BinaryReader;
class BinaryReadError;
class EndOfStreamError;
class MalformedDataError;
class Base64;
class Utf16;

}  // namespace Engine
