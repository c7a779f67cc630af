// A test's own empty folder, removed after it, and whole-file reads.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zephlet {

// Fixture that gives each test an empty folder of its own under the test temporary directory and
// removes it after the test.
class ScratchFolder : public testing::Test {
 protected:
  // The process id goes into the folder name, so two test processes that run at once with the same
  // name never share a folder.
  explicit ScratchFolder(const std::string& name)
      : dir_(std::filesystem::path(testing::TempDir()) /
             (name + "-" + std::to_string(::getpid()))) {}
  void SetUp() override {
    // Removing first clears whatever a run that stopped before TearDown left behind, so every test
    // starts in an empty folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string Text(const std::filesystem::path& path) {
    // Binary mode keeps every byte as written, so "\r\n" comes back unchanged.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::filesystem::path dir_;
};

}  // namespace zephlet
