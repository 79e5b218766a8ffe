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
    /// The JSON key; a literal that outlives the call.
    const char* key;
    /// Its value.
    Value value;
  };

  /// Opens (truncates) the trace file; false, with the reason, when it cannot be written.
  static bool Open(const std::string& path, std::string& reason);
  /// Closes the file; false when a write to it failed (Failure() says why).
  static bool Close();
  /// A trace file or a memory sink takes lines now.
  static bool IsOpen();
  /// The first failed write of the trace file, "cannot write PATH: REASON"; empty while none.
  /// After it the trace writes nothing more, and the run goes on.
  static std::string Failure();

  /// Writes one line {"frame", "event", fields...} when a trace is open; main thread only.
  static void Emit(const char* event, std::initializer_list<Field> fields);
  /// Writes a log line into the trace as a "log" event (Log does this for every line).
  static void Log(const char* level, const std::string& text);

  /// Tests read what would have been written without a file.
  static void SetMemorySink(std::string* sink);
};

}  // namespace engine
