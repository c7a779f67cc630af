// Files: the program's own path and the temporary folder, kept in a real folder.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/headless/headless_platform.h"

namespace zephlet::headless {
namespace fs = std::filesystem;

void HeadlessPlatform::RemoveTempFolder() {
  std::error_code ignored;
  // Errors are ignored, and clearing both paths makes a second call do nothing.
  if (!temp_dir_.empty()) fs::remove_all(temp_dir_, ignored);
  if (!desktop_dir_.empty()) fs::remove_all(desktop_dir_, ignored);
  temp_dir_.clear();
  desktop_dir_.clear();
}

std::vector<std::string> HeadlessPlatform::TempFiles() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a missing or empty folder yields an empty list instead of throwing.
  for (const auto& entry : fs::directory_iterator(temp_dir_, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string HeadlessPlatform::OwnPath() {
  return own_path;
}

std::string HeadlessPlatform::ProgramPath() {
  return program_path.empty() ? own_path : program_path;
}

void HeadlessPlatform::SetPlayedFile(const std::string& path) {
  // Only the first call keeps the starting own path as the program path; later calls change
  // own_path alone.
  if (program_path.empty()) program_path = own_path;
  own_path = path;
}

std::string HeadlessPlatform::TempDirectory() {
  return temp_dir_;
}

std::FILE* HeadlessPlatform::CreateTempFile(const std::string& dir, const std::string& prefix,
                                            const std::string& extension, std::string& path) {
  path.clear();
  // Every call counts, the failing ones too: with fail_temp_names_from at 2, the first two calls
  // can succeed and every later one fails.
  const int call = temp_names_made++;
  if (fail_temp_names_from >= 0 && call >= fail_temp_names_from) return nullptr;
  // Like the real platform: prefix, a hexadecimal number, ".tmp", never reused; then the
  // extension. "x" creates the file exclusively: an existing name is passed over.
  for (unsigned tries = 0; tries < 0x10000u; ++tries) {
    char number[16];
    // The counter goes on across calls and its low 16 bits are written in hexadecimal, so after 1
    // and 2 come names like "abc1.tmp" and "abc2.tmp", the prefix cut to three characters. `dir`
    // is joined as it is, so it must end with a separator.
    std::snprintf(number, sizeof number, "%X", next_temp_number_++ & 0xFFFFu);
    const std::string name = dir + prefix.substr(0, 3) + number + ".tmp" + extension;
    if (std::FILE* f = std::fopen(name.c_str(), "wbx")) {
      path = name;
      return f;
    }
    // Any failure other than an existing name stops the search at once.
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

std::FILE* HeadlessPlatform::OpenSharedRead(const std::string& path) {
  std::error_code ec;
  // An empty path or a directory gives null without trying to open it.
  if (path.empty() || fs::is_directory(path, ec)) return nullptr;
  return std::fopen(path.c_str(), "rb");
}

}  // namespace zephlet::headless
