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

  /// Opens (truncates) the trace file; false, with the reason, when it cannot be written.
  static bool Open(const std::string& path, std::string& reason);
  /// Closes the file; false when a write to it failed (Failure() says why).
  static bool Close();
  static bool IsOpen();
  /// The first failed write of the trace file, "cannot write PATH: REASON"; empty while none.
  /// After it the trace writes nothing more, and the run goes on.
  static std::string Failure();

  static void Emit(const char* event, std::initializer_list<Field> fields);
  static void Log(const char* level, const std::string& text);

  /// Tests read what would have been written without a file.
  static void SetMemorySink(std::string* sink);
};

}  // namespace engine
