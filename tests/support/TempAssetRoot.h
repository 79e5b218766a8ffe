#pragma once
#include <string>

#include "support/TempFolder.h"

namespace test {

/// A fresh folder used as the asset root while it lives; the old root comes back after.
class TempAssetRoot {
 public:
  TempAssetRoot();
  ~TempAssetRoot();
  TempAssetRoot(const TempAssetRoot&) = delete;
  TempAssetRoot& operator=(const TempAssetRoot&) = delete;

  /// Writes a file at a virtual path ("Assets/Audio/click.wav"), making its folders; throws when it cannot.
  void Write(const std::string& virtualPath, const std::string& bytes) { _folder.Write(virtualPath, bytes); }
  /// The real path of a file in the folder.
  std::string File(const std::string& virtualPath) const { return _folder.File(virtualPath); }
  const std::string& Folder() const { return _folder.Path(); }

 private:
  TempFolder _folder;
  std::string _oldRoot;
};

}  // namespace test
