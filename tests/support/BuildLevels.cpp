/*
 * Turns the build list's scene paths into level numbers; a file that is absent or malformed is
 * parsed without exceptions and gives an empty list.
 */
#include "support/BuildLevels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "game/share/manager/SceneLoader.h"

namespace test {

std::vector<int> BuildLevels() {
  std::ifstream in(std::string(RIDDLEBOX_TEST_DATA) + "/../../Assets/build.json");
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  std::vector<int> levels;
  if (doc.is_discarded()) return levels;
  for (const auto& path : doc.value("scenes", nlohmann::json::array())) {
    int n = game::SceneLoader::GetLevelNumber(engine::Scene::NameOfPath(path.get<std::string>()));
    // Scenes without a positive number are left out.
    if (n > 0) levels.push_back(n);
  }
  return levels;
}

}  // namespace test
