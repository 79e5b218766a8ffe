/*
 * Reads the environment for randomised tests, treating a variable set to nothing like one that is
 * not set.
 */
#include "support/TestSeed.h"

#include <cstdlib>
#include <string>

namespace test {

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && *ci;
}

std::optional<uint32_t> SeedFromEnvironment(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  const std::string digits(text);
  // Checking the characters first refuses signs and spaces, which stoull would accept. Ten digits
  // cannot overflow the parse, so a value such as 4294967296 reaches the range check below.
  if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const unsigned long long value = std::stoull(digits);
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

}  // namespace test
