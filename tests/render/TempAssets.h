#pragma once
#include <string>

namespace rendertest {

/// A fresh folder used as the asset root while it lives; the old root comes back after.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  /// Writes a file at a virtual path ("Assets/Art/a.svg"), making its folders.
  void Write(const std::string& virtualPath, const std::string& bytes);
  /// The real path of a file in the folder.
  std::string File(const std::string& virtualPath) const { return _folder + "/" + virtualPath; }

 private:
  std::string _folder;
  std::string _oldRoot;
};

}  // namespace rendertest
