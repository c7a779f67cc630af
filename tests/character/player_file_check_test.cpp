// The check of the file given to the Linux program, before anything of it is played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "character/player_file_check.h"
#include "graphics/region_data.h"

namespace zephlet {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A program, a GIF block and a settings text, ended by the settings' length.
Bytes PlayerFile(const std::string& gif, const std::string& settings) {
  Bytes file(64, 0x7F);
  file.insert(file.end(), gif.begin(), gif.end());
  file.insert(file.end(), settings.begin(), settings.end());
  const auto length = static_cast<uint32_t>(settings.size());
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(length >> (8 * i)));
  return file;
}

Bytes WithLength(int32_t length) {
  Bytes file(64, 0);
  for (int i = 0; i < 4; ++i)
    file.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
  return file;
}

// Writes `bytes` to dir/name and checks the file: `problem` is what follows "<path>: ",
// empty when the file can be played.
void ExpectProblem(const fs::path& dir, const char* name, const Bytes& bytes, const char* problem) {
  const std::string path = (dir / name).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::string expected = problem[0] == '\0' ? "" : path + ": " + problem;
  EXPECT_EQ(PlayerFileProblem(path), expected) << name;
}

TEST(PlayerFileCheck, SaysWhyAFileCannotBePlayed) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("file-check-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // A 1 x 1 GIF of one frame, 35 bytes.
  const std::string gif(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
      35);
  const std::string sized = "[Gif]\r\nGifSize=35\r\n";
  struct Case {
    const char* name;
    Bytes bytes;
    const char* problem;  // after "<path>: "
  };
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
  for (const Case& c : cases) ExpectProblem(dir, c.name, c.bytes, c.problem);

  EXPECT_EQ(PlayerFileProblem((dir / "missing").string()),
            (dir / "missing").string() + ": cannot open: No such file or directory");
  EXPECT_EQ(PlayerFileProblem(dir.string()), dir.string() + ": cannot open: it is a folder");
  fs::remove_all(dir);
}

// A frame's region is measured in the boxes the display server would keep for it, on
// the GIF's screen: a grid of bars is refused on a screen where it makes too many, and
// played on a smaller one that cuts it.
TEST(PlayerFileCheck, RefusesARegionOfTooManyBoxes) {
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("file-check-boxes-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // 300 + 300 one-pixel bars: 300 + 300 x 300 boxes on 600 x 600, 100 + 100 x 100 on
  // 200 x 200.
  std::vector<graphics::Rect> bars;
  for (int32_t i = 0; i < 300; ++i) {
    bars.push_back({2 * i, 0, 2 * i + 1, 600});
    bars.push_back({0, 2 * i, 600, 2 * i + 1});
  }
  const Bytes square = graphics::MakeRegionData({{0, 0, 1, 1}});
  const Bytes grid = graphics::MakeRegionData(bars);
  const auto file_of = [&](uint8_t screen_low, uint8_t screen_high) {
    // A 1 x 1 image on a square screen of the given size, 35 bytes.
    std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
        "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
        35);
    gif[6] = gif[8] = static_cast<char>(screen_low);
    gif[7] = gif[9] = static_cast<char>(screen_high);
    const std::string settings = "[Gif]\r\nGifSize=35\r\n[Rgn]\r\nRgnAllSize=" +
                                 std::to_string(square.size() + grid.size()) +
                                 "\r\nRgnNum=2\r\nRgn0=" + std::to_string(square.size()) +
                                 "\r\nRgn1=" + std::to_string(grid.size()) + "\r\n";
    Bytes file(64, 0x7F);
    file.insert(file.end(), square.begin(), square.end());
    file.insert(file.end(), grid.begin(), grid.end());
    const Bytes rest = PlayerFile(gif, settings);
    file.insert(file.end(), rest.begin() + 64, rest.end());
    return file;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    const char* problem;  // after "<path>: "
  };
  const Case cases[] = {
      {"grid on 600 x 600", file_of(0x58, 0x02),
       "not a player file (the region of frame 1 has more than 65536 boxes)"},
      {"grid on 200 x 200", file_of(200, 0), ""},
  };
  for (const Case& c : cases) ExpectProblem(dir, c.name, c.bytes, c.problem);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zephlet
