#pragma once

namespace test {

/// True in a build with AddressSanitizer (the asan preset, the fuzz build): heavy sweeps that
/// only repeat what the plain builds check in other data take a few of their cases there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

/// The languages the sanitizer builds play through whole, besides Chinese: one with a face of
/// its own, a long Latin one, the Cyrillic one. The plain builds play all ten.
constexpr const char* SanitizedLanguages[] = {"ja", "de", "ru"};

}  // namespace test
