#pragma once
#include <initializer_list>
#include <string>
#include <variant>

namespace engine {

/// The --trace file: one JSON object a line, each with "frame" and "event".
/// Calls are cheap no-ops while no trace is open.
class Trace {
 public:
  using Value = std::variant<std::string, double, long long, bool>;
  struct Field {
    const char* key;
    Value value;
  };

  /// Opens (truncates) the trace file; false when it cannot be written.
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();

  static void Emit(const char* event, std::initializer_list<Field> fields);
  static void Log(const char* level, const std::string& text);

  /// Tests read what would have been written without a file.
  static void SetMemorySink(std::string* sink);
};

}  // namespace engine
