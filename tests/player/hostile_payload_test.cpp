// Hostile payloads through the one payload reader: each file goes through the check of
// `zephlet FILE` and through the player's start-up, and each size the file gives is tried
// at the file's edge, one byte past it and at 2^31 - 1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "character/payload_file.h"
#include "character/player_file_check.h"
#include "character/player_settings.h"
#include "player/program.h"
#include "player_fixture.h"

namespace zephlet::testing {
namespace {

constexpr int64_t kFourGiB = int64_t{4} << 30;
constexpr uint32_t kLargest = 0x7FFFFFFF;  // 2^31 - 1

// A GIF of a 1 x 1 logical screen that holds no frame.
Bytes GifWithoutFrames() {
  return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
}

// Pads a settings text with a comment line to exactly `size` bytes.
std::string PadTo(std::string text, size_t size) {
  text += ";";
  text.resize(size - 2, 'x');
  return text + "\r\n";
}

// A file of `size` bytes that holds `tail` at its end and nothing (a hole) before it.
void WriteSparse(const std::string& path, int64_t size, const Bytes& tail) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), size - static_cast<int64_t>(tail.size())),
            static_cast<ssize_t>(tail.size()));
  ::close(fd);
}

// How start-up ends.
enum class StartUp {
  kPlays,    // the form stays open
  kQuiet,    // it closes without a message
  kReports,  // it closes after the message box "Stream read error."
};

struct HostileCase {
  std::string name;
  Bytes file;                       // the whole file, or the tail of a sparse one
  int64_t sparse_size = 0;          // 0: the file is `file`; else its size, with `file` at its end
  std::string problem;              // after "<path>: not a player file (", or empty: plays
  std::optional<StartUp> start_up;  // none: start-up is not tried (it would copy gigabytes)
};

// sound | music | regions | gif | settings, each present when given.
Bytes Character(const Bytes& pieces, const std::string& settings) {
  return PlayerFile({}, pieces, settings);
}

std::string Keys(const std::string& gif, const std::string& rgn, const std::string& music,
                 const std::string& sound) {
  // One region entry of size 0: the one-frame character is never shown, and the player
  // stays open.
  return "[Gif]\r\nGifSize=" + gif + "\r\n[Rgn]\r\nRgnNum=1\r\nRgnAllSize=" + rgn +
         "\r\n[Sound]\r\n" + (music.empty() ? "" : "BGMusic=1\r\nBGMusicSize=" + music + "\r\n") +
         (sound.empty() ? "" : "OtherSnd=1\r\nSndSize=" + sound + "\r\n");
}

std::vector<HostileCase> Cases() {
  const Bytes gif = TinyGif();
  const Bytes rgn = Bytes(48, 0);
  const Bytes music = ToBytes("MThd-music");
  const Bytes sound = ToBytes("RIFF");
  const std::string largest = std::to_string(kLargest);
  const std::string no_gif = "its settings name no GIF inside it";
  const std::string no_rgn = "its settings name a region block that is not inside it";
  const std::string no_music = "its settings name music that is not inside it";
  const std::string no_sound = "its settings name a sound that is not inside it";
  const std::string no_character = "no character at its end";
  const std::string too_long = "its settings text is longer than 1 MiB";
  std::vector<HostileCase> cases = {
      // The settings length: the text starting at the file's first byte, one byte more,
      // the largest, and texts at the 1 MiB bound.
      {"settings at the edge", Character({}, "[Gif]\r\n"), 0, no_gif, StartUp::kQuiet},
      {"settings one past", Concat({ToBytes("[Gif]"), LittleEndian32(6)}), 0, no_character,
       StartUp::kReports},
      {"settings 2^31 - 1", Concat({ToBytes("[Gif]"), LittleEndian32(kLargest)}), 0, no_character,
       StartUp::kReports},
      {"settings of 1 MiB", Character(gif, PadTo(Keys("35", "0", "", ""), 1 << 20)), 0, "",
       StartUp::kPlays},
      {"settings over 1 MiB", Character(gif, PadTo(Keys("35", "0", "", ""), (1 << 20) + 1)), 0,
       too_long, StartUp::kReports},
      // GifSize.
      {"GIF at the edge", Character(gif, Keys("35", "0", "", "")), 0, "", StartUp::kPlays},
      {"GIF one past", Character(gif, Keys("36", "0", "", "")), 0, no_gif, StartUp::kReports},
      {"GIF 2^31 - 1", Character(gif, Keys(largest, "0", "", "")), 0, no_gif, StartUp::kReports},
      {"GIF negative", Character(gif, Keys("-1", "0", "", "")), 0, no_gif, StartUp::kReports},
      // RgnAllSize.
      {"regions at the edge", Character(Concat({rgn, gif}), Keys("35", "48", "", "")), 0, "",
       StartUp::kPlays},
      {"regions one past", Character(Concat({rgn, gif}), Keys("35", "49", "", "")), 0, no_rgn,
       StartUp::kQuiet},
      {"regions 2^31 - 1", Character(Concat({rgn, gif}), Keys("35", largest, "", "")), 0, no_rgn,
       StartUp::kQuiet},
      // BGMusicSize.
      {"music at the edge", Character(Concat({music, rgn, gif}), Keys("35", "48", "10", "")), 0, "",
       StartUp::kPlays},
      {"music one past", Character(Concat({music, rgn, gif}), Keys("35", "48", "11", "")), 0,
       no_music, StartUp::kQuiet},
      {"music 2^31 - 1", Character(Concat({music, rgn, gif}), Keys("35", "48", largest, "")), 0,
       no_music, StartUp::kQuiet},
      // SndSize: start-up plays on without the sound.
      {"sound at the edge",
       Character(Concat({sound, music, rgn, gif}), Keys("35", "48", "10", "4")), 0, "",
       StartUp::kPlays},
      {"sound one past", Character(Concat({sound, music, rgn, gif}), Keys("35", "48", "10", "5")),
       0, no_sound, StartUp::kPlays},
      {"sound 2^31 - 1",
       Character(Concat({sound, music, rgn, gif}), Keys("35", "48", "10", largest)), 0, no_sound,
       StartUp::kPlays},
      // Region entries that claim more than their block: start-up keeps the bytes present.
      {"region block shorter than its entries",
       Character(Concat({rgn, gif}),
                 "[Gif]\r\nGifSize=35\r\n[Rgn]\r\nRgnAllSize=48\r\n"
                 "RgnNum=2\r\nRgn0=0\r\nRgn1=" +
                     largest + "\r\n"),
       0, "its region entries are longer than its region block", StartUp::kPlays},
      // GIFs that show nothing.
      {"GIF without frames", Character(GifWithoutFrames(), Keys("14", "0", "", "")), 0,
       "its GIF has no frames", StartUp::kQuiet},
      {"GIF cut short", Character(Bytes(gif.begin(), gif.begin() + 20), Keys("20", "0", "", "")), 0,
       "its GIF does not load: Premature end of data", StartUp::kQuiet},
      {"not a GIF", Character(Bytes(35, 'x'), Keys("35", "0", "", "")), 0,
       "its character is not a GIF", StartUp::kQuiet},
      // 4 GiB files that take a few kilobytes on disk.
      {"sparse, settings 2^31 - 1", LittleEndian32(kLargest), kFourGiB + 4, too_long,
       StartUp::kReports},
      {"sparse, GIF 2^31 - 1 of zeros", Character({}, Keys(largest, "0", "", "")), kFourGiB + 64,
       "its character is not a GIF", std::nullopt},
      {"sparse, regions 2^31 - 1 ahead of a GIF", Character(gif, Keys("35", largest, "", "")),
       kFourGiB + 64, "", StartUp::kPlays},
  };
  return cases;
}

class HostilePayload : public PlayerTest {};

TEST_F(HostilePayload, EachIsRefusedWithItsMessage) {
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    GetPlatform().Reset();
    const std::string path = program_dir_ + "/character.exe";
    GetPlatform().own_path = path;
    if (c.sparse_size > 0)
      WriteSparse(path, c.sparse_size, c.file);
    else
      WriteOwnFile(c.file);

    // Every verdict comes from a few small reads: well under a second, whatever the size.
    const std::string problem = PlayerFileProblem(path);
    const std::string expected = c.problem == "no character at its end"
                                     ? path + ": this file holds no Zephlet character"
                                     : path + ": not a player file (" + c.problem + ")";
    EXPECT_EQ(problem, c.problem.empty() ? "" : expected);

    if (!c.start_up) continue;
    auto form = std::make_unique<TFrmMain>(GetPlatform());
    GetPlatform().CreateFormWindow(form->WindowEvents());
    form->FormCreate();
    EXPECT_EQ(form->Closed(), *c.start_up != StartUp::kPlays);
    if (*c.start_up == StartUp::kReports) {
      ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
      EXPECT_EQ(GetPlatform().message_boxes[0].text, "Stream read error.");
    } else {
      EXPECT_TRUE(GetPlatform().message_boxes.empty());
    }
    form->Close();
    form.reset();
    EXPECT_TRUE(GetPlatform().TempFiles().empty());
  }
}

// The pieces found from a floor: none of them may reach below it.
TEST(PayloadLayoutTest, PiecesStayAboveTheFloor) {
  TPlayerSettings s;
  s.GifSize = 30;
  s.RgnAllSize = 20;
  PayloadLayout layout;
  layout.floor = 16;
  layout.end = 200;
  ASSERT_EQ(PlaceSettings(layout, 100), PayloadFault::kNone);
  EXPECT_EQ(layout.settings, (PayloadPiece{96, 100}));
  PlacePieces(layout, s);
  EXPECT_EQ(layout.gif, (PayloadPiece{66, 30}));
  EXPECT_EQ(layout.regions, (PayloadPiece{46, 20}));
  EXPECT_EQ(layout.PiecesFault(s), PayloadFault::kNone);

  s.RgnAllSize = 51;  // from byte 15: one below the floor
  PlacePieces(layout, s);
  EXPECT_EQ(layout.PiecesFault(s), PayloadFault::kRegionsOutside);
  s.RgnAllSize = 50;  // from the floor itself
  PlacePieces(layout, s);
  EXPECT_EQ(layout.PiecesFault(s), PayloadFault::kNone);

  EXPECT_EQ(PlaceSettings(layout, 181), PayloadFault::kNoSettings);
  EXPECT_EQ(PlaceSettings(layout, 180), PayloadFault::kNone);
  PayloadLayout small;
  small.floor = 16;
  small.end = 19;
  EXPECT_EQ(PlaceSettings(small, 0), PayloadFault::kTooShort);
}

}  // namespace
}  // namespace zephlet::testing
