/*
 * Sends each log line to stderr unless quiet, to every living capture and to the trace. Captures
 * register themselves on construction and leave the shared list on destruction, so Write needs no
 * knowledge of who is listening.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Trace.h"

namespace engine {
namespace {
bool quiet = false;
// A function-local static is built on first use, so a capture made during static initialisation
// already finds the list.
std::vector<Log::Capture*>& Captures() {
  static std::vector<Log::Capture*> captures;
  return captures;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::SetQuiet(bool q) { quiet = q; }

void Log::Write(LogLevel level, const std::string& text) {
  if (!quiet) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
  for (Capture* c : Captures()) c->_lines.push_back({level, text});
  Trace::Log(LogLevelName(level), text);
}

Log::Capture::Capture() { Captures().push_back(this); }
// Removed by address, so captures may end in any order.
Log::Capture::~Capture() { std::erase(Captures(), this); }

int Log::Capture::Count(LogLevel level, const std::string& part) const {
  int n = 0;
  for (const Line& l : _lines)
    if (l.level == level && l.text.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
