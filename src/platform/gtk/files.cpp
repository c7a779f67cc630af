/*
 * Handles the player's files on a POSIX system. It keeps the played file's path in one
 * process-wide string and falls back to the executable's own path. It also picks the temporary
 * folder from TMPDIR, creates new files exclusively under random temporary names, and opens
 * regular files read-only. CreateTempFile is built on CreateExclusive, and its EEXIST failures
 * drive the retries.
 */
#include "platform/gtk/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace zephlet::gtk {
namespace {

std::string& PlayedFile() {
  // A function-local static, created on first call and shared by OwnPath and SetPlayedFile.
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
  // When making the path absolute fails, it is stored as given. Otherwise "." and ".." are removed
  // lexically, without resolving links.
  PlayedFile() = ec ? path : absolute.lexically_normal().string();
}

std::string ProgramFile() {
  std::error_code ec;
  const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", ec);
  // On any error, such as a missing /proc, the result is empty.
  return ec ? std::string() : own.string();
}

std::string TempDirectoryFor(const char* tmpdir) {
  std::string dir = "/tmp";
  // A relative or unset TMPDIR, or one that names no folder, leaves /tmp. stat follows links, so a
  // link to a folder is accepted.
  if (tmpdir != nullptr && tmpdir[0] == '/') {
    struct stat info = {};
    if (stat(tmpdir, &info) == 0 && S_ISDIR(info.st_mode)) dir = tmpdir;
  }
  // Appended only when missing, so "/" or "/var/tmp/" stay as they are.
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string TempDirectory() {
  return TempDirectoryFor(std::getenv("TMPDIR"));
}

int CreateExclusive(const std::string& path) {
  // A NUL would cut the name short: the file would be made elsewhere.
  if (path.empty() || path.find('\0') != std::string::npos) {
    errno = EINVAL;
    return -1;
  }
  // With O_CREAT, O_EXCL fails with EEXIST when the name already exists, and O_NOFOLLOW refuses a
  // link at the name.
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

std::FILE* CreateTempFile(const std::string& dir, const std::string& prefix,
                          const std::string& extension, std::string& path) {
  path.clear();
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // sizeof counts the closing NUL, so 0 to 61 picks among the 62 letters and digits; six picks
  // give 62^6 names.
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  for (int tries = 0; tries < 100; ++tries) {
    // At most three characters of the prefix are used: "log" from "logfile"; a shorter prefix is
    // used whole.
    std::string name = dir + prefix.substr(0, 3);
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    name += extension;
    const int fd = CreateExclusive(name);
    if (fd < 0) {
      // Only a taken name is retried, up to 100 times; any other error ends at once with `path`
      // left empty.
      if (errno == EEXIST) continue;
      return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
      // The file already exists on disk, so it is removed again to leave nothing behind.
      close(fd);
      unlink(name.c_str());
      return nullptr;
    }
    path = name;
    return file;
  }
  return nullptr;
}

std::FILE* OpenSharedRead(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info = {};
  // fstat checks the file actually opened, so the name cannot change between check and open.
  // Directories, devices and pipes are refused.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace zephlet::gtk
