#include "character_regions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/region_data.h"
#include "support/gif_writer.h"

namespace zephlet::pack {
namespace {

using graphics::Rect;
using test::GifWriter;

// Graphic control flags: disposal in bits 2-4, bit 0 turns index `transparent` off.
constexpr uint8_t kKeep = 1 << 2;
constexpr uint8_t kRestoreBackground = 2 << 2;
constexpr uint8_t kTransparent = 0x01;
constexpr uint8_t kT = 3;  // the transparent index of these fixtures

std::vector<Rect> Rects(const Bytes& entry) {
  const auto rects = graphics::ParseRegionData(entry);
  EXPECT_TRUE(rects.has_value());
  return rects.value_or(std::vector<Rect>{});
}

int32_t Field(const Bytes& entry, size_t at) {
  return static_cast<int32_t>(entry[at] | entry[at + 1] << 8 | entry[at + 2] << 16 |
                              static_cast<uint32_t>(entry[at + 3]) << 24);
}

// Three frames on a 6 x 4 screen, each smaller than it, with four colours: white, black,
// red, and index 3 transparent (white and black are the character's too):
//   frame 0 at (1, 1), 3 x 2, kept:                0 T 1 / T 2 2
//   frame 1 at (3, 0), 2 x 2, restored to background: 1 T / T 0
//   frame 2 at (0, 3), 6 x 1:                       2 T T T T 2
// What the player shows of each frame, worked out by hand ('#' is the character):
//   frame 1 keeps frame 0 under it: its transparent pixel at (3, 1) shows frame 0's 1;
//   frame 2 comes after frame 1's area (3..4, 0..1) went back to the background, which
//   also takes away frame 0's pixel at (3, 1).
TEST(CharacterRegions, MatchTheComposedFramesPixelByPixel) {
  const Bytes gif = GifWriter()
                        .Signature("GIF89a")
                        .Screen(6, 4, 0x81)  // a global table of 4 colours
                        .Raw({255, 255, 255, 0, 0, 0, 200, 40, 40, 0, 255, 0})
                        .GraphicControl(kKeep | kTransparent, 10, kT)
                        .Image(1, 1, 3, 2, {0, kT, 1, kT, 2, 2})
                        .GraphicControl(kRestoreBackground | kTransparent, 10, kT)
                        .Image(3, 0, 2, 2, {1, kT, kT, 0})
                        .GraphicControl(kTransparent, 10, kT)
                        .Image(0, 3, 6, 1, {2, kT, kT, kT, kT, 2})
                        .Trailer()
                        .Data();
  const std::vector<std::vector<std::string>> expected = {
      {"......",  //
       ".#.#..", "..##..", "......"},
      {"...#..",  //
       ".#.##.", "..##..", "......"},
      {"......",  //
       ".#....", "..##..", "#....#"},
  };
  const std::vector<Bytes> regions = CharacterRegions(gif).regions;
  ASSERT_EQ(regions.size(), expected.size());
  for (size_t n = 0; n < regions.size(); ++n) {
    const std::vector<Rect> rects = Rects(regions[n]);
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(graphics::RegionContains(rects, x, y), expected[n][y][x] == '#')
            << "frame " << n << " pixel (" << x << ", " << y << ")";
    for (const Rect& r : rects)
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 6 && r.bottom <= 4) << "frame " << n;
  }
}

// Bands from top to bottom, runs from left to right; rows with the same runs share a
// band; the header counts the rectangles and bounds them.
TEST(CharacterRegions, BandsTopToBottomRunsLeftToRight) {
  const Bytes gif = GifWriter()
                        .Header(5, 4, 4)
                        .GraphicControl(kTransparent, 0, kT)
                        .Image(0, 0, 5, 4, {1,  kT, 2,  2,  kT,  //
                                            kT, 0,  0,  kT, 1,   //
                                            kT, 2,  1,  kT, 0,   //
                                            kT, kT, kT, kT, kT})
                        .Trailer()
                        .Data();
  const std::vector<Bytes> regions = CharacterRegions(gif).regions;
  ASSERT_EQ(regions.size(), 1u);
  const std::vector<Rect> expected = {
      {0, 0, 1, 1},
      {2, 0, 4, 1},  // row 0
      {1, 1, 3, 3},
      {4, 1, 5, 3},  // rows 1 and 2, the same runs
  };
  EXPECT_EQ(Rects(regions[0]), expected);
  const Bytes& entry = regions[0];
  ASSERT_EQ(entry.size(), 32u + 16u * 4u);
  EXPECT_EQ(Field(entry, 8), 4);   // rectangles
  EXPECT_EQ(Field(entry, 16), 0);  // bounding rectangle
  EXPECT_EQ(Field(entry, 20), 0);
  EXPECT_EQ(Field(entry, 24), 5);
  EXPECT_EQ(Field(entry, 28), 3);
}

}  // namespace
}  // namespace zephlet::pack
