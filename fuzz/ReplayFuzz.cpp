// Replay files from anywhere: a bad line is refused with its number, and nothing else happens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::InputScript script;
  std::string error;
  if (!script.Parse(text, "fuzz.jsonl", error)) return 0;
  std::vector<engine::InputEvent> events;
  script.EventsForFrame(script.LastFrame(), events);
  return 0;
}
