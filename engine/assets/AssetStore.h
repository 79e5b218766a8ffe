#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Maps virtual asset paths ("Assets/Art/ui/panel.svg") to files. The root is the folder that
/// holds Assets/: next to the executable when installed, else the source tree.
class AssetStore {
 public:
  static void SetRoot(const std::string& folder);
  static const std::string& Root();
  /// Finds the root from the executable's location; called once at boot.
  static void FindRoot(const char* argv0);
  static std::string FilePath(const std::string& virtualPath);
  static bool Exists(const std::string& virtualPath);
  /// The whole file; false, with the reason, when it cannot be read. Only a regular file of at
  /// most `maxBytes` is read: a FIFO or device is refused without blocking.
  static bool ReadText(const std::string& virtualPath, int64_t maxBytes, std::string& out, std::string& reason);
  static bool ReadBytes(const std::string& virtualPath, int64_t maxBytes, std::vector<unsigned char>& out,
                        std::string& reason);
  /// Asks for a file that the platform leaves out of its first download (a page fetches a
  /// language's fonts when that language is first wanted); `Exists` tells when it has come.
  /// False, doing nothing, where the platform has no way to bring files (every file is there
  /// from the start, or never).
  static bool Fetch(const std::string& virtualPath);
  /// How `Fetch` reaches the platform; set by the platform's entry point before the game boots.
  static void SetFetcher(std::function<void(const std::string&)> fetcher);
  /// Every file below a virtual folder with one of the extensions, as virtual paths.
  static std::vector<std::string> List(const std::string& virtualFolder, const std::vector<std::string>& extensions);
};

}  // namespace engine
