/*
 * Builds one JSON line per event and sends it to the trace file, a memory string, or both. The
 * file object and its last failure are static state, so a failed write can still be reported after
 * Close().
 */
#include "engine/core/Trace.h"

#include <nlohmann/json.hpp>

#include "engine/core/OutputFile.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
OutputFile& File() {
  static OutputFile file;
  return file;
}
std::string failure;  // kept after Close(), for the exit code
std::string* memory = nullptr;

void WriteLine(const nlohmann::json& j) {
  // Invalid UTF-8 is replaced, since dump() would otherwise throw.
  std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // One write a line, unbuffered: a crash must not lose what led to it.
  if (File().IsOpen()) File().Write(line + '\n');
  if (memory) {
    *memory += line;
    *memory += '\n';
  }
}
}  // namespace

bool Trace::Open(const std::string& path, std::string& reason) {
  Close();
  failure.clear();
  return File().Open(path, reason);
}

bool Trace::Close() {
  if (!File().IsOpen()) return failure.empty();
  File().Close();
  failure = File().Failure();
  return failure.empty();
}

// A failed write turns the file off, yet a memory sink alone still keeps tracing on.
bool Trace::IsOpen() { return (File().IsOpen() && File().Failure().empty()) || memory; }

std::string Trace::Failure() { return File().IsOpen() ? File().Failure() : failure; }

void Trace::SetMemorySink(std::string* sink) { memory = sink; }

void Trace::Emit(const char* event, std::initializer_list<Field> fields) {
  if (!IsOpen()) return;
  nlohmann::ordered_json j;
  j["frame"] = Time::FrameCount();
  j["event"] = event;
  // Each value keeps its own JSON type; a field keyed "frame" or "event" would overwrite the one
  // set above.
  for (const Field& f : fields) std::visit([&](const auto& v) { j[f.key] = v; }, f.value);
  WriteLine(j);
}

void Trace::Log(const char* level, const std::string& text) {
  if (!IsOpen()) return;
  Emit("log", {{"level", std::string(level)}, {"text", text}});
}

}  // namespace engine
