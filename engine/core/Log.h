#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The diagnostic log. Lines go to stderr, to the trace when one is open, and to any capture.
class Log {
 public:
  /// Writes an information line; begin it with the class name.
  static void Info(const std::string& text);
  /// Writes a warning line: something was wrong, the run goes on as it can.
  static void Warning(const std::string& text);
  /// Writes an error line: something the player or a file gave could not be used.
  static void Error(const std::string& text);
  /// Writes a line of that level.
  static void Write(LogLevel level, const std::string& text);

  /// Silences stderr (tests and benchmarks); the trace and captures still get every line.
  static void SetQuiet(bool quiet);

  struct Line {
    /// How bad it was.
    LogLevel level;
    /// The line as written.
    std::string text;
  };
  /// Collects every line written while it lives; for tests.
  class Capture {
   public:
    /// Starts collecting; captures may nest, each gets every line.
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    /// Every line since it began (or since Clear), in order.
    const std::vector<Line>& Lines() const { return _lines; }
    /// Lines of one level whose text contains `part`.
    int Count(LogLevel level, const std::string& part = "") const;
    bool Has(LogLevel level, const std::string& part) const { return Count(level, part) > 0; }
    /// Forgets the lines collected so far.
    void Clear() { _lines.clear(); }

   private:
    friend class Log;
    std::vector<Line> _lines;
  };
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
