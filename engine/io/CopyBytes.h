#pragma once

// Copies a few bytes in place: the entity store's records and the save file's values are a few
// bytes each, hundreds of thousands of them per load, and there a call to the library's copy for
// a size known only at run time costs more than the copy itself.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Engine {

namespace detail {

// From one to two words' worth of bytes, as two words that may overlap in the middle.
template <class Word>
void CopyAsTwoWords(unsigned char* out, const unsigned char* in, std::size_t count) noexcept {
    Word first;
    Word last;
    std::memcpy(&first, in, sizeof(Word));
    std::memcpy(&last, in + count - sizeof(Word), sizeof(Word));
    std::memcpy(out, &first, sizeof(Word));
    std::memcpy(out + count - sizeof(Word), &last, sizeof(Word));
}

}  // namespace detail

// As std::memcpy (the ranges must not overlap).
inline void CopyBytes(void* to, const void* from, std::size_t count) noexcept {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    if (count >= 8 && count <= 16) {
        detail::CopyAsTwoWords<std::uint64_t>(out, in, count);
    } else if (count >= 4 && count < 8) {
        detail::CopyAsTwoWords<std::uint32_t>(out, in, count);
    } else if (count < 4) {
        for (std::size_t i = 0; i < count; ++i) out[i] = in[i];
    } else {
        std::memcpy(to, from, count);
    }
}

}  // namespace Engine
