#pragma once

// Whether this build runs under the address sanitizer, whose own allocator then serves every block. GCC
// says so with __SANITIZE_ADDRESS__, Clang through __has_feature.

namespace TestSupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool addressSanitizer = true;
#else
inline constexpr bool addressSanitizer = false;
#endif
#else
inline constexpr bool addressSanitizer = false;
#endif

}  // namespace TestSupport
