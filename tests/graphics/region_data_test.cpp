// Region data: building it, reading it back, and refusing what is not a region.
#include "graphics/region_data.h"

#include <gtest/gtest.h>

#include <string>

namespace zephlet::graphics {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes `value` little-endian over the four bytes at `at`, so a test can change one header field
// of otherwise good data.
void Put32(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(RegionData, LayoutOfHeaderBoundAndRectangles) {
  const Bytes data = MakeRegionData({{1, 0, 3, 1}, {0, 1, 4, 3}});
  ASSERT_EQ(data.size(), 32u + 2 * 16);
  const Bytes header(data.begin(), data.begin() + 32);
  // Four fields of 4 bytes come first: 32, 1, the count 2, then 32, which is the two 16-byte
  // rectangles' size. After them is the bound {0, 0, 4, 3}, the box around both rectangles.
  EXPECT_EQ(header, (Bytes{32, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 32, 0, 0, 0,  //
                           0,  0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 3,  0, 0, 0}));
  EXPECT_EQ(ParseRegionData(data), (std::vector<Rect>{{1, 0, 3, 1}, {0, 1, 4, 3}}));
  // No rectangles still make a valid region: it parses to an empty list, not to a refusal.
  EXPECT_EQ(ParseRegionData(MakeRegionData({})), std::vector<Rect>{});
}

// Each case starts from good data and breaks exactly one rule, so a refusal can only come from
// that rule.
TEST(RegionData, RefusesWhatIsNotARegion) {
  const Bytes good = MakeRegionData({{0, 0, 2, 2}, {5, 5, 6, 6}});
  struct Case {
    const char* name;
    Bytes data;
  };
  Bytes wrong_size = good;
  Put32(wrong_size, 0, 40);
  Bytes wrong_type = good;
  Put32(wrong_type, 4, 2);
  Bytes huge_count = good;
  // A count so large that its rectangles could never fit in the data.
  Put32(huge_count, 8, 0xFFFFFFFFu);
  Bytes one_more = good;
  // Three rectangles are claimed but only two follow.
  Put32(one_more, 8, 3);
  const Case cases[] = {
      {"empty", {}},
      {"short header", Bytes(good.begin(), good.begin() + 31)},
      {"header size", wrong_size},
      {"type", wrong_type},
      {"huge count", huge_count},
      {"count past the end", one_more},
      {"last rectangle cut", Bytes(good.begin(), good.end() - 1)},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseRegionData(c.data).has_value()) << c.name;

  // Bytes after the rectangles are ignored; rectangles without pixels are dropped.
  Bytes longer = MakeRegionData({{0, 0, 2, 2}, {3, 3, 3, 9}});
  longer.push_back(7);
  EXPECT_EQ(ParseRegionData(longer), (std::vector<Rect>{{0, 0, 2, 2}}));
}

// Left and top are inclusive, right and bottom exclusive: {2, 1, 4, 3} covers x 2 to 3 and y 1 to
// 2.
TEST(RegionData, EdgesAreExclusive) {
  const std::vector<Rect> rects = {{2, 1, 4, 3}};
  EXPECT_TRUE(RegionContains(rects, 2, 1));
  EXPECT_TRUE(RegionContains(rects, 3, 2));
  EXPECT_FALSE(RegionContains(rects, 4, 2));
  EXPECT_FALSE(RegionContains(rects, 3, 3));
  EXPECT_FALSE(RegionContains(rects, 1, 1));
}

TEST(RegionFromPixels, BandsTopToBottomRunsLeftToRight) {
  // Rows: "#.##", "#.##", "####", "....", ".#..", ".#.."
  const std::vector<std::string> rows = {"#.##", "#.##", "####", "....", ".#..", ".#.."};
  const auto inside = [&rows](std::int32_t x, std::int32_t y) {
    return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
  };
  // Rows 0 and 1 share the runs 0..1 and 2..4, so each run becomes one box two rows high. Row 2 is
  // one full run. The empty row 3 ends the band, and rows 4 and 5 join into one box.
  EXPECT_EQ(RegionFromPixels(4, 6, inside),
            (std::vector<Rect>{{0, 0, 1, 2}, {2, 0, 4, 2}, {0, 2, 4, 3}, {1, 4, 2, 6}}));
  // A predicate that is never true yields no boxes at all, not empty ones.
  EXPECT_TRUE(RegionFromPixels(3, 2, [](std::int32_t, std::int32_t) { return false; }).empty());
}

}  // namespace
}  // namespace zephlet::graphics
