#pragma once

// Whether this build runs under AddressSanitizer or ThreadSanitizer: g++ says so by macros of its own, clang 16 only
// by __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define RIVOD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIVOD_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define RIVOD_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define RIVOD_THREAD_SANITIZER 1
#endif
#endif
