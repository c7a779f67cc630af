// The file being played, the temporary folder and names, shared reads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "platform/gtk/files.h"

namespace zephlet::gtk {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("gtk-files-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SetPlayedFile("");
    fs::remove_all(dir_);
  }
  std::string Dir() const { return dir_.string() + "/"; }
  fs::path dir_;
};

TEST_F(Files, TempDirectoryIsTmpdirWhenItNamesAFolder) {
  const std::string dir = dir_.string();
  const std::string with_slash = Dir();
  const std::string file = (dir_ / "file").string();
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

TEST_F(Files, TempNamesAreUniqueReservedAndPrivate) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    const std::string name = MakeTempFileName(Dir(), "zephlet");
    ASSERT_FALSE(name.empty());
    // The folder, the first three letters of the prefix, six more characters.
    EXPECT_EQ(name.rfind(Dir() + "zep", 0), 0u) << name;
    EXPECT_EQ(name.size(), Dir().size() + 3 + 6) << name;
    struct stat info = {};
    ASSERT_EQ(stat(name.c_str(), &info), 0) << name;
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
}

TEST_F(Files, NoTempNameWhereNoFileCanBeMade) {
  EXPECT_EQ(MakeTempFileName(Dir() + "missing/", "zep"), "");
  EXPECT_EQ(MakeTempFileName(Dir() + std::string("a\0b/", 4), "zep"), "");
}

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
