/*
 * Maps reading, writing and deleting a Run value onto an entry file in an autostart folder.
 * ReadText reads only a small regular file and tells a missing file apart from one it cannot read.
 * Writes and deletes first check for our mark, so a foreign entry is never touched. Writing goes
 * through a temporary file and a rename.
 */
#include "platform/gtk/autostart_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/gtk/autostart_entry.h"
#include "platform/gtk/display_text.h"
#include "platform/gtk/user_dirs.h"

namespace zephlet::gtk {
namespace {

// An entry is a small text: a bigger file is not one of ours.
constexpr std::streamsize kMaxEntrySize = 64 * 1024;

std::string EntryPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name + ".desktop";
}

// The file's text; nothing when it cannot be read (missing: `missing` set).
std::optional<std::string> ReadText(const std::string& path, bool& missing) {
  missing = false;
  struct stat info {};
  // Only ENOENT counts as missing; any other failure, such as a denied permission, leaves the file
  // unreadable.
  if (::stat(path.c_str(), &info) != 0) {
    missing = errno == ENOENT;
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode) || info.st_size > kMaxEntrySize) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether the path holds no entry or one of ours; false when it cannot be told.
bool FreeOrOurs(const std::string& path) {
  bool missing = false;
  const std::optional<std::string> text = ReadText(path, missing);
  // A file that cannot be read gives false, so an entry whose owner cannot be told is never
  // overwritten.
  return missing || (text && ParseAutostartEntry(*text).ours);
}

bool MakeFolder(const std::string& folder) {
  // Starts at the first slash after position 0, so a leading '/' never makes an empty path. For
  // "/home/u/a" it makes "/home", then "/home/u", and finally "/home/u/a" when find returns npos.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

// Writes the text under a temporary name and renames it over the entry, so that
// the entry is never seen half written.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new";
  // O_NOFOLLOW stops the open from following a symbolic link at the temporary name.
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns zero or fails stops the loop; the short count then makes done false.
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool done =
      ::close(fd) == 0 && written == text.size() && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!done) ::unlink(temporary.c_str());
  return done;
}

}  // namespace

std::string AutostartFolder() {
  return ConfigHomeFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")) + "/autostart";
}

bool ReadAutostartEntry(const std::string& folder, const std::string& name,
                        const std::string& program, RunValue& value) {
  // After the reset, a missing file reads as exists false with no text.
  value = RunValue{};
  bool missing = false;
  const std::optional<std::string> text = ReadText(EntryPath(folder, name), missing);
  if (missing) return true;
  value.exists = true;
  if (!text) return false;
  const AutostartEntry entry = ParseAutostartEntry(*text);
  // Foreign entries and Exec lines that cannot be read still succeed, but as existing entries with
  // no text.
  if (!entry.ours || !entry.command) return true;
  if (const std::optional<std::string> played = PlayedFileOf(*entry.command, program)) {
    value.is_text = true;
    value.text = *played;
  }
  return true;
}

bool WriteAutostartEntry(const std::string& folder, const std::string& name,
                         const std::string& run_text, const std::string& program) {
  const std::string played = PathOfRunText(run_text, program);
  // Text that ToUtf8 changes is not UTF-8, so it is refused before anything on disk is touched.
  if (played.empty() || program.empty() || ToUtf8(played) != played || ToUtf8(program) != program)
    return false;
  const std::string path = EntryPath(folder, name);
  if (!MakeFolder(folder) || !FreeOrOurs(path)) return false;
  const size_t slash = played.rfind('/');
  // For example, "/home/a/pet.zep" names the entry "Zephlet pet.zep".
  const std::string file_name = slash == std::string::npos ? played : played.substr(slash + 1);
  return WriteWhole(path, AutostartEntryText("Zephlet " + file_name, PlayCommand(program, played)));
}

bool DeleteAutostartEntry(const std::string& folder, const std::string& name) {
  const std::string path = EntryPath(folder, name);
  bool missing = false;
  const std::optional<std::string> text = ReadText(path, missing);
  if (missing) return true;
  if (!text || !ParseAutostartEntry(*text).ours) return false;
  // ENOENT here means the file vanished after it was read; none is left, so this still succeeds.
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace zephlet::gtk
