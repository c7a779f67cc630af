// Placing a payload from a file's end: the one sequence of the player's start-up and the
// check of a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "character/character_file.h"
#include "character/payload_file.h"

namespace zephlet {
namespace {

using Bytes = std::vector<uint8_t>;

// `head`, then `settings`, then `length` as the file's last four bytes.
Bytes Payload(Bytes head, const std::string& settings, int32_t length) {
  head.insert(head.end(), settings.begin(), settings.end());
  // The length goes out low byte first, so 6 becomes 06 00 00 00 and -1, through its cast to
  // uint32_t, becomes FF FF FF FF, the pattern the negative case reads back.
  for (int i = 0; i < 4; ++i)
    head.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> (8 * i)));
  return head;
}

// A file holding `bytes`, removed when closed.
std::FILE* FileOf(const Bytes& bytes) {
  // std::tmpfile's file is removed at close or at normal exit; a failed expectation is recorded
  // but the pointer is still returned to the caller.
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  EXPECT_EQ(std::fflush(file), 0);
  return file;
}

// The pieces are placed backwards from the settings, each ending where the next begins: the
// settings start at 28, the GIF's 5 bytes end there and start at 23, the regions' 6 start at 17,
// the music's 4 at 13 and the sound's 3 at 10.
TEST(ReadPayloadLayout, PlacesEveryPieceByItsSettings) {
  const std::string settings =
      "[Sound]\r\nOtherSnd=1\r\nSndSize=3\r\nBGMusic=1\r\nBGMusicSize=4\r\n"
      "[Rgn]\r\nRgnAllSize=6\r\nRgnNum=3\r\nRgn0=2\r\nRgn1=-7\r\nRgn2=3\r\n[Gif]\r\nGifSize=5\r\n";
  // 10 program bytes, then sound 10-12, music 13-16, regions 17-22, GIF 23-27.
  const Bytes head = {'p', 'p', 'p', 'p', 'p', 'p', 'p', 'p', 'p', 'p', 's', 's', 's', 'm',
                      'm', 'm', 'm', 'r', 'r', 'r', 'r', 'r', 'r', 'G', 'I', 'F', '8', '9'};
  PayloadFile file(FileOf(Payload(head, settings, static_cast<int32_t>(settings.size()))), 0);
  const PlacedPayload placed = ReadPayloadLayout(file);
  ASSERT_EQ(placed.fault, PayloadFault::kNone);
  EXPECT_EQ(placed.settings_length, static_cast<int32_t>(settings.size()));
  EXPECT_EQ(std::string(placed.settings_text.begin(), placed.settings_text.end()), settings);
  EXPECT_EQ(placed.settings.GifSize, 5);
  // Entries below 0 take no bytes.
  EXPECT_EQ(placed.region_bytes, 5);
  const PayloadLayout& layout = file.Layout();
  EXPECT_EQ(layout.settings, (PayloadPiece{28, static_cast<int64_t>(settings.size())}));
  EXPECT_EQ(layout.gif, (PayloadPiece{23, 5}));
  EXPECT_EQ(layout.regions, (PayloadPiece{17, 6}));
  EXPECT_EQ(layout.music, (PayloadPiece{13, 4}));
  EXPECT_EQ(layout.sound, (PayloadPiece{10, 3}));
  EXPECT_EQ(layout.PiecesFault(placed.settings), PayloadFault::kNone);
  // Reading the placed GIF piece proves the offsets point at the bytes themselves, not only that
  // the numbers add up.
  EXPECT_EQ(file.Read(layout.gif), (Bytes{'G', 'I', 'F', '8', '9'}));
}

// With "[Gif]" and length 6, the bare file has 5 settings bytes before its 4 length bytes, so the
// settings would begin one byte before the file; after a signature they would begin one byte
// inside it.
TEST(ReadPayloadLayout, ReadsNothingPastASettingsLengthItCannotPlace) {
  const Bytes character(kCharacterFileSignature.begin(), kCharacterFileSignature.end());
  Bytes character_and_three = character;
  character_and_three.resize(character.size() + 3);
  struct Case {
    const char* name;
    Bytes file;
    PayloadFault fault;
  } cases[] = {
      {"three bytes", Bytes(3, 0), PayloadFault::kTooShort},
      {"a signature and three bytes", character_and_three, PayloadFault::kTooShort},
      {"negative", Payload(Bytes(16, 0), "[Gif]", -1), PayloadFault::kNoSettings},
      {"one past the file's start", Payload(Bytes(), "[Gif]", 6), PayloadFault::kNoSettings},
      {"into the signature", Payload(character, "[Gif]", 6), PayloadFault::kNoSettings},
      {"over 1 MiB", Payload(Bytes(kMaxSettingsLength + 1, ';'), "", kMaxSettingsLength + 1),
       PayloadFault::kSettingsTooLong},
  };
  // Every fault must leave the text unread and the GIF piece at its default, so no caller works on
  // a half-placed layout.
  for (const Case& c : cases) {
    PayloadFile file(FileOf(c.file), 0);
    const PlacedPayload placed = ReadPayloadLayout(file);
    EXPECT_EQ(placed.fault, c.fault) << c.name;
    EXPECT_TRUE(placed.settings_text.empty()) << c.name;
    EXPECT_EQ(file.Layout().gif, PayloadPiece{}) << c.name;
  }
}

// Seven program bytes and a length of 0: the settings and an empty GIF piece both sit at 7, and
// every setting keeps its default.
TEST(ReadPayloadLayout, AnEmptySettingsTextPlacesEmptyPieces) {
  PayloadFile file(FileOf(Payload(Bytes(7, 'p'), "", 0)), 0);
  const PlacedPayload placed = ReadPayloadLayout(file);
  ASSERT_EQ(placed.fault, PayloadFault::kNone);
  EXPECT_EQ(placed.settings.Mode, "None");
  EXPECT_EQ(file.Layout().gif, (PayloadPiece{7, 0}));
  EXPECT_EQ(placed.region_bytes, 0);
}

}  // namespace
}  // namespace zephlet
