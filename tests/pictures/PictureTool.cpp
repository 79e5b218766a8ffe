// The picture test's tool, for the tests here and the browser's (tests/web/pictures.test.mjs):
//   picture_tool tour FOLDER [SEED]      plays the tour: FOLDER/tour.jsonl (the replay), FOLDER/tour.json
//   picture_tool window OPTION...        the game in a window with these options, its frames run back
//                                        to back (the desktop paces them at 60 a second)
//   picture_tool compare TOUR REFERENCE OTHER
//                                        compares the two folders' pictures of the tour's shots; exits 1
//                                        naming each shot that differs
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "pictures/PictureTour.h"
#include "pictures/TourComparison.h"

namespace {

int Usage() {
  std::fputs("usage: picture_tool tour FOLDER [SEED] | window OPTION... | compare TOUR REFERENCE OTHER\n", stderr);
  return 2;
}

int Tour(const std::string& folder, uint64_t seed) {
  pictures::PictureTour tour;
  std::string error;
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (!pictures::PictureTour::Play(seed, folder + "/tour.jsonl", tour, error)) {
    std::fprintf(stderr, "picture_tool: %s\n", error.c_str());
    return 1;
  }
  std::ofstream(folder + "/tour.json") << tour.ToJson();
  std::printf("picture_tool: %zu shots in %lld frames\n", tour.shots.size(), static_cast<long long>(tour.frames));
  return 0;
}

int Window(const std::vector<std::string>& options) {
  engine::AppConfig config;
  std::string error;
  if (!app::ParseCommandLine(options, config, error)) {
    std::fprintf(stderr, "picture_tool: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<engine::Application> game = app::BootGame(config, error);
  if (!game) {
    std::fprintf(stderr, "picture_tool: %s\n", error.c_str());
    return 2;
  }
  // Which of SDL's renderers draws: the picture test needs a GPU's (OpenGL), not the software one.
  engine::Renderer* renderer = game->GetBackend().GetRenderer();
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(static_cast<SDL_Renderer*>(renderer->Native()), &info) == 0)
    std::printf("picture_tool: drawn by %s\n", info.name);
  std::fflush(stdout);
  // As a browser runs it: each frame shown as soon as it is drawn, no wait for the next.
  while (!game->QuitRequested()) {
    double start = game->GetBackend().Now();
    game->Frame();
    game->GetBackend().WaitNextFrame(start, 0);
  }
  return game->OutputFailures().empty() ? 0 : 3;
}

int Compare(const std::string& tourFile, const std::string& reference, const std::string& other) {
  std::ifstream in(tourFile);
  std::stringstream text;
  text << in.rdbuf();
  pictures::PictureTour tour;
  std::string error;
  if (!pictures::PictureTour::FromJson(text.str(), tour, error)) {
    std::fprintf(stderr, "picture_tool: %s: %s\n", tourFile.c_str(), error.c_str());
    return 2;
  }
  auto name = [](const std::string& f) { return std::filesystem::path(f).filename().string(); };
  pictures::TourComparison result = pictures::TourComparison::Run(tour, reference, name(reference), other, name(other));
  for (const std::string& line : result.failures) std::printf("DIFFERS: %s\n", line.c_str());
  for (const std::string& line : result.figures) std::printf("%s\n", line.c_str());
  return result.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string command = args[0];
  if (command == "tour" && (args.size() == 2 || args.size() == 3))
    return Tour(args[1], args.size() == 3 ? std::stoull(args[2]) : pictures::PictureTour::TestSeed);
  if (command == "window") return Window(std::vector<std::string>(args.begin() + 1, args.end()));
  if (command == "compare" && args.size() == 4) return Compare(args[1], args[2], args[3]);
  return Usage();
}
