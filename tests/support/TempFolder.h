#pragma once
#include <string>

namespace test {

/// An empty folder of one test's own, removed with all it holds when this goes. Its name carries
/// the running test and the process, and mkdtemp makes it unique, so tests run side by side
/// (ctest -j, two runs on one machine) never share one. Throws std::runtime_error when the
/// folder cannot be made.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return _path; }
  /// The path of `name` inside the folder (nothing is made).
  std::string File(const std::string& name) const { return _path + "/" + name; }
  /// Writes the file `name` inside the folder, making its folders; throws when it cannot.
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string _path;
};

}  // namespace test
