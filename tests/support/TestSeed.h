#pragma once
#include <cstdint>
#include <optional>

namespace test {

/// True when CI is set in the environment: the randomised tests take fixed seeds there, so that
/// CI cannot fail on a seed nobody chose.
bool InCi();

/// The seed a randomised test runs with: the environment variable `name` when it is set, else
/// `fallback`; nothing when the variable is not a whole number from 0 to 4294967295.
std::optional<uint32_t> SeedFromEnvironment(const char* name, uint32_t fallback);

}  // namespace test
