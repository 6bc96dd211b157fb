// Whether the test program runs under the address sanitizer: its allocator
// serves the program (the allocator's counts mean nothing then) and the
// game runs many times slower.
#pragma once

inline bool SanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}
