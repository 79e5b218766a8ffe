/*
 * Joins virtual asset paths to one root folder and answers questions about the files below it. The
 * root and the fetcher are shared by the whole process, so a change of root moves all later
 * lookups. Reading and listing use only what is on disk; Fetch merely asks the platform to bring a
 * file.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/RegularFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::function<void(const std::string&)>& FetcherRef() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static auto* fetcher = new std::function<void(const std::string&)>();
  return *fetcher;
}
std::string& RootRef() {
  // The root until SetRoot is called, and still the root when FindRoot finds nothing. The "/.."
  // steps from Assets up to the folder that holds it, since virtual paths begin with "Assets/".
  static std::string root = RIDDLEBOX_SOURCE_ASSETS "/..";
  return root;
}
}  // namespace

void AssetStore::SetRoot(const std::string& folder) { RootRef() = folder; }
const std::string& AssetStore::Root() { return RootRef(); }

void AssetStore::FindRoot(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  // Used when /proc/self/exe cannot be resolved. Success clears `ec`; without argv0 the error
  // stays, and the next line leaves the root as it was.
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (ec) return;
  // Installed: <prefix>/bin/riddlebox with <prefix>/share/riddlebox/Assets.
  for (fs::path candidate : {exe.parent_path(), exe.parent_path().parent_path() / "share" / "riddlebox"}) {
    // The first match wins. For /usr/bin/riddlebox the folders tried are /usr/bin, then
    // /usr/share/riddlebox.
    if (fs::is_directory(candidate / "Assets" / "Scenes", ec)) {
      SetRoot(candidate.string());
      return;
    }
  }
}

bool AssetStore::Fetch(const std::string& virtualPath) {
  // Calling an empty std::function would throw.
  if (!FetcherRef()) return false;
  FetcherRef()(virtualPath);
  return true;
}

void AssetStore::SetFetcher(std::function<void(const std::string&)> fetcher) { FetcherRef() = std::move(fetcher); }

std::string AssetStore::FilePath(const std::string& virtualPath) { return Root() + "/" + virtualPath; }

bool AssetStore::Exists(const std::string& virtualPath) {
  std::error_code ec;
  // With `ec` given, a failed lookup counts as "not there" instead of throwing.
  return fs::is_regular_file(FilePath(virtualPath), ec);
}

bool AssetStore::ReadText(const std::string& virtualPath, int64_t maxBytes, std::string& out, std::string& reason) {
  return RegularFile::Read(FilePath(virtualPath), maxBytes, out, reason);
}

bool AssetStore::ReadBytes(const std::string& virtualPath, int64_t maxBytes, std::vector<unsigned char>& out,
                           std::string& reason) {
  std::string text;
  // On failure `out` keeps its old content.
  if (!ReadText(virtualPath, maxBytes, text, reason)) return false;
  out.assign(text.begin(), text.end());
  return true;
}

std::vector<std::string> AssetStore::List(const std::string& virtualFolder,
                                          const std::vector<std::string>& extensions) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = Root();
  // A missing folder gives an empty list, and an error on the way ends the walk with what was
  // found so far.
  for (auto it = fs::recursive_directory_iterator(FilePath(virtualFolder), ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string ext = it->path().extension().string();
    // The extension includes its dot and is compared with case: ".svg" does not match ".SVG".
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    // fs::relative resolves both paths first, so a root ending in "/.." still yields "Assets/...".
    out.push_back(fs::relative(it->path(), base, ec).generic_string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
