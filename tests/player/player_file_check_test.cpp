// The check of the file given to the Linux program, before anything of it is played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "player/player_file_check.h"

namespace zephlet {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A program, a GIF block and a settings text, ended by the settings' length.
Bytes PlayerFile(const std::string& gif, const std::string& settings) {
  // Sixty-four filler bytes of 0x7F act as the program part, and the GIF and the settings text
  // follow them in that order.
  Bytes file(64, 0x7F);
  file.insert(file.end(), gif.begin(), gif.end());
  file.insert(file.end(), settings.begin(), settings.end());
  const auto length = static_cast<uint32_t>(settings.size());
  // The settings length goes into the last four bytes, low byte first. For example, the 19-byte
  // `sized` text ends the file with 13 00 00 00.
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(length >> (8 * i)));
  return file;
}

// Builds a file of 64 zero bytes plus the length field and no settings at all. This lets a case
// claim a length of 0, a negative length or a length larger than the file.
Bytes WithLength(int32_t length) {
  Bytes file(64, 0);
  for (int i = 0; i < 4; ++i)
    file.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
  return file;
}

TEST(PlayerFileCheck, SaysWhyAFileCannotBePlayed) {
  // The process id in the folder name keeps two test processes running at once from writing to the
  // same files.
  const fs::path dir = fs::path(::testing::TempDir()) / ("file-check-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A 1 x 1 GIF of one frame, 35 bytes.
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
      35);
  // GifSize=35 matches the 35-byte GIF, so the "good" case names exactly the bytes that sit before
  // the settings.
  const std::string sized = "[Gif]\r\nGifSize=35\r\n";
  struct Case {
    const char* name;
    Bytes bytes;
    const char* problem;  // after "<path>: "
  };
  // "length past the start": WithLength(69) makes a 68-byte file, which is shorter than its own
  // claimed settings. "GifSize past the start": a 20-byte settings text gives a 123-byte file with
  // 99 bytes before the settings, which is fewer than 100. "not a GIF" swaps the leading "GIF" for
  // "PNG".
  const Case cases[] = {
      {"good", PlayerFile(gif, sized), ""},
      {"empty", {}, "not a player file (too short)"},
      {"three bytes", {1, 2, 3}, "not a player file (too short)"},
      {"bare player", WithLength(0), "this file holds no Zephlet character"},
      {"negative length", WithLength(-5), "this file holds no Zephlet character"},
      {"length past the start", WithLength(69), "this file holds no Zephlet character"},
      {"no GifSize", PlayerFile(gif, "[Gif]\r\n"),
       "not a player file (its settings name no GIF inside it)"},
      {"GifSize past the start", PlayerFile(gif, "[Gif]\r\nGifSize=100\r\n"),
       "not a player file (its settings name no GIF inside it)"},
      {"negative GifSize", PlayerFile(gif, "[Gif]\r\nGifSize=-1\r\n"),
       "not a player file (its settings name no GIF inside it)"},
      {"not a GIF", PlayerFile("PNG" + gif.substr(3), sized),
       "not a player file (its character is not a GIF)"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / c.name).string();
    // The temporary ofstream is destroyed at the end of this statement, so the file is flushed and
    // closed before PlayerFileProblem opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()),
               static_cast<std::streamsize>(c.bytes.size()));
    // An empty problem means the file can be played, and then the whole expected answer is empty,
    // with no "<path>: " prefix.
    const std::string expected = c.problem[0] == '\0' ? "" : path + ": " + c.problem;
    EXPECT_EQ(PlayerFileProblem(path), expected) << c.name;
  }

  EXPECT_EQ(PlayerFileProblem((dir / "missing").string()),
            (dir / "missing").string() + ": cannot open: No such file or directory");
  // A folder gets its own wording, not the system's text for a failed open.
  EXPECT_EQ(PlayerFileProblem(dir.string()), dir.string() + ": cannot open: it is a folder");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zephlet
