/*
 * Tests the packer's player file layout. SplitRegionData cuts a run of region entries apart by the
 * sizes in each header and throws runtime_error on damage. BuildPlayerFile's output is read back
 * through PayloadFile and ReadPayloadLayout, as the player reads its own file. This checks that
 * the size keys it writes into the settings locate every piece.
 */
#include "player_file_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "character/payload_file.h"
#include "character/player_settings.h"

namespace zephlet::pack {
namespace {

// A minimal region entry of zero rectangles: header size 32 at byte 0, type 1 at byte 4, the
// rectangle count at byte 8 and their byte size at byte 12. Only the low bytes are set, so counts
// stay below 16; Region(2) is 64 bytes.
Bytes Region(uint32_t rects) {
  Bytes data(32 + 16 * rects, 0);
  data[0] = 32;
  data[4] = 1;
  data[8] = static_cast<uint8_t>(rects);
  data[12] = static_cast<uint8_t>(16 * rects);
  return data;
}

TEST(SplitRegionData, SplitsByHeaderAndRejectsDamage) {
  Bytes run = Region(2);
  const Bytes second = Region(0);
  run.insert(run.end(), second.begin(), second.end());
  const auto entries = SplitRegionData(run);
  ASSERT_EQ(entries.size(), 2u);
  // The first header's byte size of 32 gives 32 + 32 = 64, and the rest is the second entry.
  EXPECT_EQ(entries[0].size(), 64u);
  EXPECT_EQ(entries[1].size(), 32u);

  Bytes cut = Region(3);
  // Region(3) is 80 bytes, and its header promises 48 bytes of rectangles where 28 remain.
  cut.resize(60);
  EXPECT_THROW(SplitRegionData(cut), std::runtime_error);
  Bytes bad_header = Region(1);
  bad_header[0] = 40;
  EXPECT_THROW(SplitRegionData(bad_header), std::runtime_error);
}

TEST(BuildPlayerFile, SizeKeysLetThePlayerFindEveryPiece) {
  PlayerFileParts parts;
  parts.program = {1, 2, 3, 0, 0, 0, 0};
  // The settings carry no size keys; the writer adds them.
  parts.settings = "[Sound]\r\nOtherSnd=1\r\nBGMusic=1\r\n";
  parts.gif = Bytes(20, 'g');
  parts.regions = {Region(1), Region(2)};
  parts.sound = Bytes(5, 's');
  parts.music = Bytes(7, 'm');
  const Bytes bytes = BuildPlayerFile(parts);

  // Read back as the player reads its own file.
  std::FILE* written = std::tmpfile();
  ASSERT_NE(written, nullptr);
  // C requires a flush or a seek between a write and a read on the same stream, so the flush lets
  // PayloadFile read what was just written.
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), written), bytes.size());
  ASSERT_EQ(std::fflush(written), 0);
  PayloadFile file(written, 0);
  const PlacedPayload placed = ReadPayloadLayout(file);
  ASSERT_EQ(placed.fault, PayloadFault::kNone);
  const TPlayerSettings& s = placed.settings;
  // Region(1) is 48 bytes and Region(2) is 64, in that order.
  EXPECT_EQ(s.RgnAllSize, 48 + 64);
  EXPECT_EQ(s.RgnSizes, (std::vector<int32_t>{48, 64}));
  EXPECT_EQ(placed.region_bytes, 48 + 64);
  EXPECT_EQ(file.Layout().PiecesFault(s), PayloadFault::kNone);
  EXPECT_EQ(file.Read(file.Layout().gif), parts.gif);
  EXPECT_EQ(file.Read(file.Layout().music), *parts.music);
  // The sound clip directly follows the program.
  EXPECT_EQ(file.Layout().sound, (PayloadPiece{static_cast<int64_t>(parts.program.size()), 5}));
  EXPECT_EQ(file.Read(file.Layout().sound), *parts.sound);
  Bytes regions = parts.regions[0];
  regions.insert(regions.end(), parts.regions[1].begin(), parts.regions[1].end());
  EXPECT_EQ(file.Read(file.Layout().regions), regions);
  // 7 + 5 + 7 + 48 + 64 + 20 bytes of pieces, the settings text, and its 4-byte length at the end:
  // nothing else is added.
  EXPECT_EQ(bytes.size(),
            parts.program.size() + 5 + 7 + 48 + 64 + 20 + placed.settings_text.size() + 4);
}

}  // namespace
}  // namespace zephlet::pack
