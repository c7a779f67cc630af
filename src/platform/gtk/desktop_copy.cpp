/*
 * Finds the user's desktop folder and copies a file into a folder without replacing anything
 * there. DesktopFolderFor reads user-dirs.dirs through ReadSmallFile, which caps its size, and
 * takes XDG_DESKTOP_DIR from it only when that path is a folder; otherwise it falls back to
 * ~/Desktop. CopyIntoFolder opens the source once and tries names in order with O_EXCL. It copies
 * into the first file it creates, sets that file's mode, and deletes the file again when any step
 * fails.
 */
#include "platform/gtk/desktop_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/gtk/copy_names.h"
#include "platform/gtk/user_dirs.h"

namespace zephlet::gtk {
namespace {

// How many names a copy tries before it gives up.
constexpr unsigned kMaxCopyNumber = 10000;
// user-dirs.dirs is a few lines: a bigger file is not read.
constexpr std::streamsize kMaxUserDirsSize = 64 * 1024;

// stat follows symbolic links, so a link to a folder counts as a folder; an empty path is never
// one.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> ReadSmallFile(const std::string& path) {
  struct stat info {};
  // A missing file, a file that is not regular or one above 64 KiB all give nullopt.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxUserDirsSize)
    return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Copies all of `in` to `out`; 0 or the error number.
int CopyBytes(int in, int out) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    // An interrupted read is retried; a read of 0 bytes is the end of the file.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    // write may take fewer bytes than asked, so the rest of the chunk is written again until all
    // of it is out.
    for (ssize_t done = 0; done < got;) {
      const ssize_t n = ::write(out, buffer + done, static_cast<size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      done += n;
    }
  }
}

}  // namespace

std::string DesktopFolderFor(const std::string& config_home, const std::string& home) {
  if (const auto text = ReadSmallFile(config_home + "/user-dirs.dirs")) {
    const std::optional<std::string> desktop = UserDirFromText(*text, "XDG_DESKTOP_DIR", home);
    if (desktop && IsFolder(*desktop)) return *desktop;
  }
  const std::string fallback = home + "/Desktop";
  // An empty home gives empty text rather than "/Desktop".
  return !home.empty() && IsFolder(fallback) ? fallback : std::string();
}

std::string DesktopFolder() {
  const char* home = std::getenv("HOME");
  // An unset HOME becomes empty text, so the ~/Desktop fallback is never tried.
  return DesktopFolderFor(ConfigHomeFor(std::getenv("XDG_CONFIG_HOME"), home),
                          home != nullptr ? home : "");
}

int CopyIntoFolder(const std::string& from, const std::string& folder,
                   const std::string& file_name) {
  // O_CLOEXEC keeps the descriptors from passing to programs started meanwhile.
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat info {};
  if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
    // When fstat fails, `info` stays zeroed, so S_ISDIR is false and the answer is EINVAL.
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(in);
    return error;
  }
  // O_EXCL takes a name only when no file has it, so nothing is ever replaced.
  int error = EEXIST;
  // n = 0 tries `file_name` itself, then "(copy)", "(copy 2)" and so on. Any error other than
  // EEXIST ends the loop, and so does success (0); when all 10001 names are taken, EEXIST is
  // returned.
  for (unsigned n = 0; n <= kMaxCopyNumber && error == EEXIST; ++n) {
    const std::string path = folder + "/" + (n == 0 ? file_name : CopyName(file_name, n));
    // Created readable by the owner only; the source's bits are applied after the bytes are in.
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
      error = errno;
      continue;
    }
    error = CopyBytes(in, out);
    // setuid and setgid are dropped: a source of 04755 gives 0755.
    if (error == 0 && ::fchmod(out, info.st_mode & 07777 & ~(S_ISUID | S_ISGID)) != 0)
      error = errno;
    // A failed close counts only when nothing failed before it.
    if (::close(out) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(path.c_str());
  }
  ::close(in);
  return error;
}

int CopyToPath(const std::string& from, const std::string& to) {
  // "/home/u/Desktop/a.exe" gives the folder "/home/u/Desktop" and the name "a.exe".
  const size_t slash = to.rfind('/');
  if (slash == std::string::npos) return ENOENT;
  return CopyIntoFolder(from, to.substr(0, slash), to.substr(slash + 1));
}

}  // namespace zephlet::gtk
