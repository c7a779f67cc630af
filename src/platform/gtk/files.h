// Files on a POSIX system: the file being played, the temporary folder and
// names, shared reads. Needs no display, so it is tested on its own.
#pragma once

#include <cstdio>
#include <string>

namespace zephlet::gtk {

// The player file being played: the one set, else the program's own file.
std::string OwnPath();
// Sets the player file being played, made absolute.
void SetPlayedFile(const std::string& path);
// The program's own file (/proc/self/exe resolved); empty when unknown.
std::string ProgramFile();

// The temporary folder for a value of TMPDIR (null: unset): that folder when it
// names one by an absolute path, else /tmp; always with a trailing '/'.
std::string TempDirectoryFor(const char* tmpdir);
std::string TempDirectory();
// Creates `path` for writing only if nothing is there, not even a link, readable and
// writable by the user alone (0600); closed when the program runs another. The file
// descriptor, or -1 with errno set.
int CreateExclusive(const std::string& path);
// `dir` + the first three characters of `prefix` + six random characters + `extension`,
// created by CreateExclusive (another name is tried while one exists) and open for
// writing. Sets `path`; nullptr, with `path` empty, when no file can be made.
std::FILE* CreateTempFile(const std::string& dir, const std::string& prefix,
                          const std::string& extension, std::string& path);
// Opens a regular file for reading; nullptr when it cannot be opened or is not
// a regular file.
std::FILE* OpenSharedRead(const std::string& path);

}  // namespace zephlet::gtk
