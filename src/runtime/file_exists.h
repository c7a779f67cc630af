// Whether a path names a regular file.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace zephlet::runtime {

inline bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace zephlet::runtime
