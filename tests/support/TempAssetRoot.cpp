#include "support/TempAssetRoot.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/assets/AssetStore.h"

namespace test {
namespace fs = std::filesystem;

// mkdtemp: parallel test processes each get their own folder.
TempAssetRoot::TempAssetRoot() : _oldRoot(engine::AssetStore::Root()) {
  std::string pattern = (fs::temp_directory_path() / "riddlebox-assets-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  _folder = pattern;
  engine::AssetStore::SetRoot(_folder);
}

TempAssetRoot::~TempAssetRoot() {
  engine::AssetStore::SetRoot(_oldRoot);
  std::error_code error;
  fs::remove_all(_folder, error);
}

void TempAssetRoot::Write(const std::string& virtualPath, const std::string& bytes) {
  fs::path file = File(virtualPath);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace test
