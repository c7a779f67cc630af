// A cell for a window with an alpha channel: opaque where the shape is, all 0
// elsewhere, whatever rectangles the region data held.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/gtk/cell_alpha.h"

namespace zephlet::gtk {
namespace {

// The cell is 5 by 4 pixels, so Masked returns four rows of five characters, each row ended by a
// newline.
constexpr int kWidth = 5;
constexpr int kHeight = 4;

// The cell after the mask, drawn as rows of '#' (opaque, colour kept) and '.'
// (all 0); '?' for any other pixel.
std::string Masked(const ShapeStore::Shape* shape) {
  // Each pixel starts with alpha 0 and a colour of its own, 0x00102030 plus its index. A '#'
  // therefore shows that this pixel's colour bits were kept and only its top byte became 0xFF; a
  // pixel that was moved or otherwise altered reads as '?'.
  std::vector<std::uint32_t> cell(kWidth * kHeight);
  for (std::size_t i = 0; i < cell.size(); ++i)
    cell[i] = 0x00102030u + static_cast<std::uint32_t>(i);
  MaskCellToShape(shape, kWidth, kHeight, cell);
  std::string out;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t pixel = cell[static_cast<std::size_t>(y * kWidth + x)];
      const std::uint32_t colour = 0x00102030u + static_cast<std::uint32_t>(y * kWidth + x);
      // '#' needs exactly the pixel's own colour with alpha 0xFF, and '.' needs all 32 bits zero,
      // colour included.
      out += pixel == (0xFF000000u | colour) ? '#' : pixel == 0 ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

TEST(CellAlpha, OpaqueInsideTheShapeTransparentOutside) {
  struct Case {
    const char* name;
    std::vector<graphics::Rect> rects;
    const char* want;
  };
  // Rectangles are left, top, right, bottom with right and bottom exclusive. So {1, 1, 3, 3}
  // covers x 1 to 2 and y 1 to 2, a two-by-two block. Overlaps merge: {0, 0, 3, 2} and {1, 1, 4,
  // 3} give rows "###..", "####." and ".###.".
  const Case cases[] = {
      {"one rectangle, right and bottom exclusive", {{1, 1, 3, 3}}, ".....\n.##..\n.##..\n.....\n"},
      {"overlapping rectangles count once",
       {{0, 0, 3, 2}, {1, 1, 4, 3}, {1, 1, 4, 3}},
       "###..\n####.\n.###.\n.....\n"},
      {"rectangles over the edges and wholly outside are cut to the cell",
       {{-5, -5, 1, 1}, {4, 3, 100, 100}, {-10, 0, -2, 4}, {5, 0, 9, 4}, {0, 4, 5, 9}},
       "#....\n.....\n.....\n....#\n"},
      {"empty and inverted rectangles cover nothing",
       {{2, 2, 2, 3}, {3, 1, 1, 3}, {1, 3, 2, 2}},
       ".....\n.....\n.....\n.....\n"},
      {"the whole cell", {{0, 0, 5, 4}}, "#####\n#####\n#####\n#####\n"},
      {"an empty shape hides everything", {}, ".....\n.....\n.....\n.....\n"},
  };
  for (const Case& c : cases) {
    ShapeStore::Shape shape{c.rects};
    EXPECT_EQ(Masked(&shape), c.want) << c.name;
  }
}

// With no shape at all, every pixel gets alpha 0xFF and keeps its colour.
TEST(CellAlpha, NoShapeLeavesTheWholeCellOpaque) {
  EXPECT_EQ(Masked(nullptr), "#####\n#####\n#####\n#####\n");
}

// A thousand rectangles run from INT32_MIN to column 2, and the last one to INT32_MAX. Clipping
// them must not overflow, and repeated layers must not change the result: columns 0 and 1 are
// opaque in every row, plus the single pixel at (4, 3).
TEST(CellAlpha, ExtremeCoordinatesAndManyLayersStayExact) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  ShapeStore::Shape shape;
  for (int i = 0; i < 1000; ++i) shape.rects.push_back({kMin, kMin, 2, kMax});
  shape.rects.push_back({4, 3, kMax, kMax});
  EXPECT_EQ(Masked(&shape), "##...\n##...\n##...\n##..#\n");
}

// A cell one pixel short of width times height, or a width of 0 (0 times 4 is not 19), is skipped
// entirely: not even alpha is set.
TEST(CellAlpha, ACellOfTheWrongSizeIsLeftAlone) {
  std::vector<std::uint32_t> cell(kWidth * kHeight - 1, 0x00ABCDEFu);
  ShapeStore::Shape shape{{{0, 0, 1, 1}}};
  MaskCellToShape(&shape, kWidth, kHeight, cell);
  MaskCellToShape(&shape, 0, kHeight, cell);
  for (const std::uint32_t pixel : cell) EXPECT_EQ(pixel, 0x00ABCDEFu);
}

}  // namespace
}  // namespace zephlet::gtk
