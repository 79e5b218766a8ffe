/*
 * Builds a unique folder name from the running test and the process, creates the folder at
 * construction and deletes its tree at destruction.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace test {
namespace fs = std::filesystem;

namespace {
/// "Suite.Test" of the running test (parameters included), in letters, digits, '.' and '_'.
std::string TestName() {
  // Null outside a running test, for example during static setup; the name is then "run".
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
  // Long parameterised names are cut so that the prefix, process id and suffix still fit in one
  // path component.
  return name.substr(0, 120);
}
}  // namespace

TempFolder::TempFolder() {
  std::string pattern =
      (fs::temp_directory_path() / ("riddlebox-" + TestName() + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the six X in place, so the pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder at " + pattern);
  _path = pattern;
}

TempFolder::~TempFolder() {
  // The error code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ignored;
  fs::remove_all(_path, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  fs::path file = File(name);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace test
