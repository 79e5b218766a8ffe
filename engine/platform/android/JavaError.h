#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown by JavaBridge when a call fails. The pending Java exception has been cleared by then,
/// so the caller may go on using the bridge. what() is the Java exception's message, or the
/// exception's class name when it has none; a misuse caught before reaching Java (no
/// environment, a null object, a signature the call cannot pass its argument to) has an empty
/// ExceptionClass().
class JavaError : public std::runtime_error {
 public:
  explicit JavaError(const std::string& message, std::string exceptionClass = "")
      : std::runtime_error(message), _exceptionClass(std::move(exceptionClass)) {}

  /// The Java exception's class name ("java.lang.SecurityException"), or empty.
  const std::string& ExceptionClass() const { return _exceptionClass; }

 private:
  std::string _exceptionClass;
};

}  // namespace engine
