// "Save to desktop" on a Linux desktop: the desktop folder, and a copy of a file
// into a folder that never replaces a file there. Needs no display, so it is
// tested on its own.
#pragma once

#include <string>

namespace zephlet::gtk {

// The desktop folder of a user whose configuration folder and home are given:
// XDG_DESKTOP_DIR of user-dirs.dirs when it names a folder, else ~/Desktop when
// it is one; without a trailing '/'. Empty when neither is a folder.
std::string DesktopFolderFor(const std::string& config_home, const std::string& home);
// The same for the running user.
std::string DesktopFolder();

// Copies the regular file `from` byte for byte into `folder` as `file_name`, or,
// when that name is taken, under the first free name of copy_names.h, with the
// source's permission bits (the executable bit too). 0 when done, else the
// system's error number; a failed copy leaves no file behind.
int CopyIntoFolder(const std::string& from, const std::string& folder,
                   const std::string& file_name);

// CopyIntoFolder for a destination path: the folder is what comes before its last
// '/', the file name what follows it (a backslash is part of a name here). ENOENT
// for a path without a folder.
int CopyToPath(const std::string& from, const std::string& to);

}  // namespace zephlet::gtk
