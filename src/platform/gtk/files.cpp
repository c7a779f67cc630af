#include "platform/gtk/files.h"

#include <fcntl.h>
#include <stdlib.h>  // mkostemp
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zephlet::gtk {
namespace {

std::string& PlayedFile() {
  static std::string path;
  return path;
}

}  // namespace

std::string OwnPath() {
  const std::string& played = PlayedFile();
  return played.empty() ? ProgramFile() : played;
}

void SetPlayedFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  PlayedFile() = ec ? path : absolute.lexically_normal().string();
}

std::string ProgramFile() {
  std::error_code ec;
  const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : own.string();
}

std::string TempDirectoryFor(const char* tmpdir) {
  std::string dir = "/tmp";
  if (tmpdir != nullptr && tmpdir[0] == '/') {
    struct stat info = {};
    if (stat(tmpdir, &info) == 0 && S_ISDIR(info.st_mode)) dir = tmpdir;
  }
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string TempDirectory() {
  return TempDirectoryFor(std::getenv("TMPDIR"));
}

std::string MakeTempFileName(const std::string& dir, const std::string& prefix) {
  const std::string name = dir + prefix.substr(0, 3) + "XXXXXX";
  // A NUL would cut the name short: the file would be made elsewhere.
  if (name.find('\0') != std::string::npos) return {};
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return {};
  close(fd);
  return std::string(buffer.data());
}

std::FILE* OpenSharedRead(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info = {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace zephlet::gtk
