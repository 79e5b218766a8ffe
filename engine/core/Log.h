#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The diagnostic log. Lines go to stderr, to the trace when one is open, and to any capture.
class Log {
 public:
  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(LogLevel level, const std::string& text);

  /// Silences stderr (tests and benchmarks); the trace and captures still get every line.
  static void SetQuiet(bool quiet);

  struct Line {
    LogLevel level;
    std::string text;
  };
  /// Collects every line written while it lives; for tests.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<Line>& Lines() const { return _lines; }
    /// Lines of one level whose text contains `part`.
    int Count(LogLevel level, const std::string& part = "") const;
    bool Has(LogLevel level, const std::string& part) const { return Count(level, part) > 0; }
    void Clear() { _lines.clear(); }

   private:
    friend class Log;
    std::vector<Line> _lines;
  };
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
