// Scene and template text from anywhere: the reader must refuse what it cannot build, in error
// lines, and never crash, hang or overflow. Templates the text names are the shipped ones.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/EngineModules.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::AssetStore::SetRoot(RIDDLEBOX_FUZZ_ROOT);
  engine::RegisterEngineTypes();
  game::RegisterGameTypes();
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::unique_ptr<engine::SceneObject>> roots;
  engine::SceneReader::BuildSceneText("Assets/Scenes/Fuzz.scene", text, roots);
  roots.clear();
  engine::SceneReader::BuildTemplateText("Assets/Templates/Fuzz.template", text);
  return 0;
}
