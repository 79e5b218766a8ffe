/*
 * Points the asset store at a new temporary folder for the life of an object, then restores the
 * old root and deletes the folder.
 */
#include "render/TempAssets.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetStore.h"

namespace rendertest {
namespace fs = std::filesystem;

TempAssets::TempAssets() : _oldRoot(engine::AssetStore::Root()) {
  // The process id keeps parallel test runs apart, and the counter keeps objects within one
  // process apart.
  static std::atomic<int> serial{0};
  fs::path folder = fs::temp_directory_path() /
                    ("riddlebox-render-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  fs::remove_all(folder);
  fs::create_directories(folder);
  _folder = folder.string();
  engine::AssetStore::SetRoot(_folder);
}

TempAssets::~TempAssets() {
  // The root is restored before the folder goes. The error code form of remove_all reports failure
  // without throwing, as a destructor must not throw.
  engine::AssetStore::SetRoot(_oldRoot);
  std::error_code ec;
  fs::remove_all(_folder, ec);
}

void TempAssets::Write(const std::string& virtualPath, const std::string& bytes) {
  fs::path file = File(virtualPath);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace rendertest
