// "Save to desktop": the desktop folder, the names of copies and the copy itself.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/gtk/copy_names.h"
#include "platform/gtk/desktop_copy.h"
#include "platform/gtk/user_dirs.h"
#include "support/scratch_folder.h"

namespace zephlet::gtk {
namespace {

namespace fs = std::filesystem;

// The suffix goes before the last dot, unless that dot starts or ends the name, as in ".dog" and
// "dog.". In that case the suffix goes at the end. For n of 1 it reads "(copy)", otherwise "(copy
// n)". An existing "(copy)" or "(copy 7)" suffix is replaced rather than stacked, but "(copy x)"
// and "(copy )" are not numbered suffixes, so a new one is appended.
TEST(CopyNames, NumbersCopiesAsAFileManagerDoes) {
  struct Case {
    std::string name;
    unsigned n;
    std::string copy;
  };
  const Case cases[] = {
      {"dog.exe", 1, "dog (copy).exe"},
      {"dog.exe", 2, "dog (copy 2).exe"},
      {"dog.exe", 12, "dog (copy 12).exe"},
      {"dog", 1, "dog (copy)"},
      {"my.dog.exe", 1, "my.dog (copy).exe"},
      {".dog", 1, ".dog (copy)"},
      {"dog.", 1, "dog. (copy)"},
      // A copy of a copy is numbered on.
      {"dog (copy).exe", 2, "dog (copy 2).exe"},
      {"dog (copy 7)", 3, "dog (copy 3)"},
      {"dog (copy x)", 1, "dog (copy x) (copy)"},
      {"dog (copy )", 1, "dog (copy ) (copy)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyName(c.name, c.n), c.copy) << c.name << " " << c.n;
}

// $HOME expands only when followed by '/' or the closing quote, so "$HOMEx" is refused. Backslash
// escapes quotes and '$'. Trailing slashes are dropped, but the root keeps one. Relative or
// unclosed values, and keys that merely start with the name asked for, give nullopt.
TEST(UserDirs, ReadsTheDesktopOfUserDirs) {
  const std::string home = "/home/u";
  struct Case {
    std::string text;
    std::optional<std::string> desktop;
  };
  const Case cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Desktop"},
      {"# x\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n",
       "/home/u/Bureau"},
      {"XDG_DESKTOP_DIR=\"/srv/desk/\"\n", "/srv/desk"},
      {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\" \\$1\"\n", "/home/u/My \"Desk\" $1"},
      {"XDG_DESKTOP_DIR=\"$HOME\"\n", "/home/u"},
      {"XDG_DESKTOP_DIR=\"$HOMEx\"\n", std::nullopt},  // another variable, not the home
      {"XDG_DESKTOP_DIR=\"$HOMEx/Desktop\"\n", std::nullopt},
      {"XDG_DESKTOP_DIR=\"/\"\n", "/"},  // the root keeps its one '/'
      {"XDG_DESKTOP_DIR=\"//\"\n", "/"},
      {"XDG_DESKTOP_DIR=\"relative\"\n", std::nullopt},
      {"XDG_DESKTOP_DIR=\"$HOME/unclosed\n", std::nullopt},
      {"XDG_DESKTOP_DIRX=\"/x\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserDirFromText(c.text, "XDG_DESKTOP_DIR", home), c.desktop) << c.text;
  // The first argument is used only when it is an absolute path; a null or relative one falls back
  // to the home folder plus "/.config".
  EXPECT_EQ(ConfigHomeFor("/cfg", "/home/u"), "/cfg");
  EXPECT_EQ(ConfigHomeFor("relative", "/home/u"), "/home/u/.config");
  EXPECT_EQ(ConfigHomeFor(nullptr, "/home/u"), "/home/u/.config");
}

// Each test gets a home folder inside the scratch folder, with a ".config" folder under it. SetUp
// creates that folder only after the base SetUp has run.
class DesktopCopy : public ScratchFolder {
 protected:
  DesktopCopy() : ScratchFolder("gtk-desktop") {}
  void SetUp() override {
    ScratchFolder::SetUp();
    std::filesystem::create_directories(config_);
  }
  std::string home_ = (dir_ / "home").string();
  std::string config_ = home_ + "/.config";
};

// With no folder at all the answer is empty. When user-dirs.dirs names a folder that does not
// exist, the answer falls back to home/Desktop, and it switches to the named folder once that
// folder exists.
TEST_F(DesktopCopy, FindsTheDesktopFolder) {
  EXPECT_EQ(DesktopFolderFor(config_, home_), "");  // no folder at all
  fs::create_directories(home_ + "/Desktop");
  EXPECT_EQ(DesktopFolderFor(config_, home_), home_ + "/Desktop");
  std::ofstream(config_ + "/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
  EXPECT_EQ(DesktopFolderFor(config_, home_), home_ + "/Desktop");  // Bureau is missing
  fs::create_directories(home_ + "/Bureau");
  EXPECT_EQ(DesktopFolderFor(config_, home_), home_ + "/Bureau");
}

TEST_F(DesktopCopy, CopiesByteForByteUnderFreeNames) {
  const fs::path source = dir_ / "dog.exe";
  // The bytes follow i * 7 % 251, so they include NULs and never repeat on a short cycle. Any
  // dropped, shifted or text-mangled byte shows up.
  std::string bytes(200000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  std::ofstream(source, std::ios::binary) << bytes;
  fs::permissions(source, fs::perms(0755));
  const fs::path desk = dir_ / "desk";
  fs::create_directories(desk);
  std::ofstream(desk / "dog (copy).exe") << "not to be replaced";

  // "dog (copy).exe" is already taken, so the three copies land as dog.exe, "dog (copy 2).exe" and
  // "dog (copy 3).exe". Each keeps mode 0755, and the taken file is left as it was.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(CopyIntoFolder(source.string(), desk.string(), "dog.exe"), 0);
  for (const char* name : {"dog.exe", "dog (copy 2).exe", "dog (copy 3).exe"}) {
    EXPECT_EQ(Text(desk / name), bytes) << name;
    EXPECT_EQ(fs::status(desk / name).permissions() & fs::perms::all, fs::perms(0755)) << name;
  }
  EXPECT_EQ(Text(desk / "dog (copy).exe"), "not to be replaced");

  // The copy on the desktop copied again: a new name beside it.
  EXPECT_EQ(CopyIntoFolder((desk / "dog (copy 2).exe").string(), desk.string(), "dog (copy 2).exe"),
            0);
  // Copying "dog (copy 2).exe" numbers on from "dog", and every lower number is already taken, so
  // the new copy is "dog (copy 4).exe".
  EXPECT_EQ(Text(desk / "dog (copy 4).exe"), bytes);
}

TEST_F(DesktopCopy, TheCopyDropsTheSetUserAndSetGroupBits) {
  const fs::path source = dir_ / "dog.exe";
  std::ofstream(source) << "dog";
  ASSERT_EQ(::chmod(source.c_str(), 06755), 0);
  struct stat info {};
  ASSERT_EQ(::stat(source.c_str(), &info), 0);
  // Some file systems clear the set-user and set-group bits on chmod; there the test has nothing
  // to check.
  if ((info.st_mode & (S_ISUID | S_ISGID)) == 0) GTEST_SKIP() << "this file system drops them";
  const fs::path desk = dir_ / "desk";
  fs::create_directories(desk);
  ASSERT_EQ(CopyIntoFolder(source.string(), desk.string(), "dog.exe"), 0);
  ASSERT_EQ(::stat((desk / "dog.exe").c_str(), &info), 0);
  // The copy keeps rwxr-xr-x but carries no set-user, set-group or sticky bit.
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST_F(DesktopCopy, AWriteThatFailsLeavesNoPartOfTheCopy) {
  const fs::path source = dir_ / "dog.exe";
  std::ofstream(source, std::ios::binary) << std::string(200000, 'd');
  const fs::path desk = dir_ / "desk";
  fs::create_directories(desk);
  // In a child whose files may grow to 64 KiB only: the write past it fails with EFBIG.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
    ::_exit(CopyIntoFolder(source.string(), desk.string(), "dog.exe"));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EFBIG);
  EXPECT_TRUE(fs::is_empty(desk)) << "a truncated copy was left";
}

TEST_F(DesktopCopy, APathSplitsAtItsLastSlashOnly) {
  const fs::path source = dir_ / "src";
  std::ofstream(source) << "weird";
  const fs::path desk = dir_ / "desk";
  fs::create_directories(desk);
  // The destination splits at its last '/' only, so the backslash stays inside the file name.
  ASSERT_EQ(CopyToPath(source.string(), desk.string() + "/we\\ird.exe"), 0);
  EXPECT_EQ(Text(desk / "we\\ird.exe"), "weird");
  // A destination with no '/' has no folder to write into and gives ENOENT.
  EXPECT_EQ(CopyToPath(source.string(), "no-folder"), ENOENT);
}

TEST_F(DesktopCopy, FailsWithoutLeavingAFile) {
  const fs::path desk = dir_ / "desk";
  fs::create_directories(desk);
  // Failures come back as errno values: ENOENT for a missing source, EISDIR for a folder source
  // and ENOENT for a missing destination folder. None of them leaves a file behind.
  EXPECT_EQ(CopyIntoFolder((dir_ / "missing").string(), desk.string(), "missing"), ENOENT);
  EXPECT_EQ(CopyIntoFolder(dir_.string(), desk.string(), "folder"), EISDIR);
  std::ofstream(dir_ / "dog") << "x";
  EXPECT_EQ(CopyIntoFolder((dir_ / "dog").string(), (dir_ / "nowhere").string(), "dog"), ENOENT);
  EXPECT_TRUE(fs::is_empty(desk));
}

}  // namespace
}  // namespace zephlet::gtk
