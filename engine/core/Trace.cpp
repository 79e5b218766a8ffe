#include "engine/core/Trace.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine {
namespace {
std::FILE* file = nullptr;
std::string* memory = nullptr;

void WriteLine(const nlohmann::json& j) {
  std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (file) {
    std::fputs(line.c_str(), file);
    std::fputc('\n', file);
    std::fflush(file);  // a crash must not lose what led to it
  }
  if (memory) {
    *memory += line;
    *memory += '\n';
  }
}
}  // namespace

bool Trace::Open(const std::string& path) {
  Close();
  file = std::fopen(path.c_str(), "w");
  return file != nullptr;
}

void Trace::Close() {
  if (file) std::fclose(file);
  file = nullptr;
}

bool Trace::IsOpen() { return file || memory; }

void Trace::SetMemorySink(std::string* sink) { memory = sink; }

void Trace::Emit(const char* event, std::initializer_list<Field> fields) {
  if (!IsOpen()) return;
  nlohmann::ordered_json j;
  j["frame"] = Time::FrameCount();
  j["event"] = event;
  for (const Field& f : fields) std::visit([&](const auto& v) { j[f.key] = v; }, f.value);
  WriteLine(j);
}

void Trace::Log(const char* level, const std::string& text) {
  if (!IsOpen()) return;
  Emit("log", {{"level", std::string(level)}, {"text", text}});
}

}  // namespace engine
