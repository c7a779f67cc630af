// zephlet-pack as the author runs it: what a refusal leaves behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/gif_writer.h"

namespace {

namespace fs = std::filesystem;

// Writes the bytes in binary mode and replaces any file at the path; the tests use it both to set
// up the inputs and to swap the player between two runs.
void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a folder named with the process id, holding a minimal MZ player, one line of
// settings and a character GIF. The command writes character.exe in the same folder.
class PackCommand : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("pack-command-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Write(dir_ / "player.exe", {'M', 'Z', 0, 0});
    Write(dir_ / "character.ini", {'[', 'M', 'o', 'v', 'e', ']', '\n'});
    Write(dir_ / "character.gif", zephlet::test::CharacterGif());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the command with the extra arguments; returns its exit status.
  int Pack(const std::string& extra) {
    // Each path is in single quotes so the shell passes it whole. `extra` goes in unquoted, so
    // callers quote their own paths. Standard error goes to a file that Stderr() reads back.
    const std::string command =
        std::string("'") + ZEPHLET_PACK_COMMAND + "' --player '" + (dir_ / "player.exe").string() +
        "' --settings '" + (dir_ / "character.ini").string() + "' --gif '" +
        (dir_ / "character.gif").string() + "' --output '" + Output().string() + "' " + extra +
        " 2>'" + (dir_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    // A command killed by a signal returns -1. No test expects -1, so a crash fails the assertion.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Output() const { return dir_ / "character.exe"; }
  std::string Stderr() const { return Read(dir_ / "stderr.txt"); }

  fs::path dir_;
};

TEST_F(PackCommand, WritesThePlayerFileWithComputedRegions) {
  ASSERT_EQ(Pack(""), 0) << Stderr();
  const std::string file = Read(Output());
  EXPECT_EQ(file.substr(0, 4), std::string("MZ\0\0", 4));
  EXPECT_NE(file.find("RgnNum=1\r\n"), std::string::npos);
  EXPECT_EQ(Stderr(), "");
}

// A player file of the Linux player is a program: whoever may read it may run it. One
// of the Windows player is left as the system makes files.
TEST_F(PackCommand, PlayerFileOfTheLinuxPlayerIsExecutable) {
  const fs::perms exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  ASSERT_EQ(Pack(""), 0) << Stderr();
  // Masking with the three execute bits alone makes the check ignore the read and write bits that
  // the umask decides.
  EXPECT_EQ(fs::status(Output()).permissions() & exec, fs::perms::none);
  // An ELF header in place of the MZ one, and a second pack over the same output.
  Write(dir_ / "player.exe", {0x7F, 'E', 'L', 'F', 2, 1, 1, 0});
  ASSERT_EQ(Pack(""), 0) << Stderr();
  EXPECT_NE(fs::status(Output()).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(Read(Output()).substr(0, 4),
            "\x7F"
            "ELF");
}

TEST_F(PackCommand, RefusalWritesNothingAndSaysWhyOnOneLine) {
  // A RIFF header whose size of 4 covers only "WAVE", so the file holds no chunks at all.
  Write(dir_ / "effect.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
  EXPECT_EQ(Pack("--sound '" + (dir_ / "effect.wav").string() + "'"), 1);
  // A refusal must leave no output file, not even a partial one.
  EXPECT_FALSE(fs::exists(Output()));
  // The message starts with the command's name and ends in exactly one newline.
  EXPECT_EQ(Stderr(), "zephlet-pack: the sound is not a RIFF WAVE file: it has no format chunk\n");
}

}  // namespace
