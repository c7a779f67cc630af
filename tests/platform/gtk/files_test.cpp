// The file being played, the temporary folder and names, shared reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/gtk/files.h"

namespace zephlet::gtk {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the test framework's temporary directory. The process id in
// the folder name keeps test runs that happen at the same time apart. TearDown removes the folder
// with everything the test left in it.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("gtk-files-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The played file is set through a free function, so its value outlives a test; clearing it
    // keeps OwnPath back at ProgramFile for any test that runs later.
    SetPlayedFile("");
    fs::remove_all(dir_);
  }
  // The folder with one trailing slash, the form TempDirectoryFor returns and CreateTempFile takes
  // as its folder argument.
  std::string Dir() const { return dir_.string() + "/"; }
  fs::path dir_;
};

// TempDirectoryFor takes the value of the temporary-folder variable. It falls back to "/tmp/"
// unless that value is an absolute path naming an existing folder. It adds a slash when the value
// lacks one and keeps the one already there.
TEST_F(Files, TempDirectoryIsTmpdirWhenItNamesAFolder) {
  const std::string dir = dir_.string();
  const std::string with_slash = Dir();
  const std::string file = (dir_ / "file").string();
  // An ordinary file, so one case names a path that exists but is not a folder.
  std::fclose(std::fopen(file.c_str(), "w"));
  struct Case {
    const char* tmpdir;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, "/tmp/"},
      {"", "/tmp/"},
      {"relative/dir", "/tmp/"},
      {"/no/such/folder", "/tmp/"},
      {file.c_str(), "/tmp/"},
      {dir.c_str(), dir + "/"},
      {with_slash.c_str(), with_slash},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TempDirectoryFor(c.tmpdir), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
}

// Odd rounds ask for a ".mid" extension and even rounds ask for none. For each of the 20 files,
// the test checks the name's shape and that the handle writes the file. It also checks that the
// file is owner-only and that no name repeats.
TEST_F(Files, TempFilesAreNewPrivateAndWrittenThroughTheirHandle) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    std::string name;
    std::FILE* file = CreateTempFile(Dir(), "zephlet", i % 2 ? ".mid" : "", name);
    ASSERT_NE(file, nullptr);
    // The folder, the first three letters of the prefix, six more characters, the extension.
    EXPECT_EQ(name.rfind(Dir() + "zep", 0), 0u) << name;
    EXPECT_EQ(name.size(), Dir().size() + 3 + 6 + (i % 2 ? 4 : 0)) << name;
    if (i % 2) {
      EXPECT_TRUE(name.ends_with(".mid")) << name;
    }
    ASSERT_EQ(std::fwrite("data", 1, 4, file), 4u);
    ASSERT_EQ(std::fclose(file), 0);
    struct stat info = {};
    // lstat rather than stat, so a link left at the chosen name would fail the regular-file check.
    ASSERT_EQ(lstat(name.c_str(), &info), 0) << name;
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 4);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    names.insert(name);
  }
  // Twenty distinct names show that each call picked a name of its own.
  EXPECT_EQ(names.size(), 20u);
}

// CreateExclusive must fail with EEXIST on a plain file, on a link to it and on a dangling link.
// It must not create the link's target, and it must leave the existing file untouched.
TEST_F(Files, CreationRefusesAnExistingNameOrALink) {
  const std::string existing = (dir_ / "existing").string();
  std::fclose(std::fopen(existing.c_str(), "w"));
  const std::string link_to_file = (dir_ / "link").string();
  ASSERT_EQ(symlink(existing.c_str(), link_to_file.c_str()), 0);
  // A link to a file that does not exist yet: following it would create that file.
  const std::string target = (dir_ / "target").string();
  const std::string dangling = (dir_ / "dangling").string();
  ASSERT_EQ(symlink(target.c_str(), dangling.c_str()), 0);

  for (const std::string& path : {existing, link_to_file, dangling}) {
    // Cleared first, so the check sees the value this call set and not an older one.
    errno = 0;
    EXPECT_EQ(CreateExclusive(path), -1) << path;
    EXPECT_EQ(errno, EEXIST) << path;
  }
  EXPECT_FALSE(fs::exists(target));
  struct stat info = {};
  ASSERT_EQ(stat(existing.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);

  const std::string fresh = (dir_ / "fresh").string();
  const int fd = CreateExclusive(fresh);
  ASSERT_GE(fd, 0);
  // The new descriptor is close-on-exec, so a started child process does not inherit it.
  EXPECT_EQ(fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  close(fd);
  ASSERT_EQ(stat(fresh.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// No file is made when the folder is missing, when the folder or extension holds a NUL byte, or
// when the extension holds a path separator. The failed call also empties the name it was given.
TEST_F(Files, NoTempFileWhereNoneCanBeMade) {
  std::string name = "stale";
  EXPECT_EQ(CreateTempFile(Dir() + "missing/", "zep", "", name), nullptr);
  EXPECT_EQ(name, "");
  // The length argument keeps the embedded NUL in the string, which a plain C string would cut
  // off.
  EXPECT_EQ(CreateTempFile(Dir() + std::string("a\0b/", 4), "zep", "", name), nullptr);
  EXPECT_EQ(CreateTempFile(Dir(), "zep", std::string(".m\0d", 4), name), nullptr);
  EXPECT_EQ(CreateTempFile(Dir(), "zep", "/../x", name), nullptr);
}

// OpenSharedRead opens the file and reads back its bytes. It gives null for a folder, for a
// missing path and for an empty path.
TEST_F(Files, OpenSharedReadOpensRegularFilesOnly) {
  const std::string file = (dir_ / "payload").string();
  std::FILE* out = std::fopen(file.c_str(), "wb");
  std::fputs("abc", out);
  std::fclose(out);
  std::FILE* in = OpenSharedRead(file);
  ASSERT_NE(in, nullptr);
  char text[4] = {};
  EXPECT_EQ(std::fread(text, 1, 3, in), 3u);
  EXPECT_STREQ(text, "abc");
  std::fclose(in);
  EXPECT_EQ(OpenSharedRead(dir_.string()), nullptr);
  EXPECT_EQ(OpenSharedRead((dir_ / "missing").string()), nullptr);
  EXPECT_EQ(OpenSharedRead(""), nullptr);
}

// Until a played file is set, OwnPath equals ProgramFile. After that it is the played file made
// absolute. "sub/../character" drops the "sub/.." even though sub does not exist, and a relative
// name is joined to the current directory.
TEST_F(Files, OwnPathIsThePlayedFileMadeAbsolute) {
  EXPECT_EQ(OwnPath(), ProgramFile());
  EXPECT_FALSE(ProgramFile().empty());
  SetPlayedFile(Dir() + "sub/../character");
  EXPECT_EQ(OwnPath(), Dir() + "character");
  SetPlayedFile("relative/character");
  EXPECT_EQ(OwnPath(), (fs::current_path() / "relative/character").string());
}

}  // namespace
}  // namespace zephlet::gtk
