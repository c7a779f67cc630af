// The window-sized cell of a picture: the picture's pixels in cairo's RGB24 where
// the cell lies on the picture, the background elsewhere, whatever the offset.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "platform/gtk/picture_cell.h"

namespace zephlet::gtk {
namespace {

// A 4 x 3 picture whose pixel (x, y) has red x + 1, green y + 1 and blue 7.
graphics::Bitmap Picture(graphics::PixelFormat format) {
  graphics::Bitmap picture(4, 3, graphics::PixelFormat::k24Bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      picture.SetPixel(x, y,
                       graphics::RgbColor(static_cast<std::uint8_t>(x + 1),
                                          static_cast<std::uint8_t>(y + 1), 7));
  picture.SetPixelFormat(format);
  return picture;
}

std::uint32_t Expected(std::int64_t x, std::int64_t y) {
  if (x < 0 || x >= 4 || y < 0 || y >= 3) return kCellBackground;
  return static_cast<std::uint32_t>(((x + 1) << 16) | ((y + 1) << 8) | 7);
}

TEST(PictureCell, ThePicturesPixelsWhereTheCellLiesOnItTheBackgroundElsewhere) {
  struct Case {
    std::int32_t source_x, source_y;
    int width, height;
  };
  const Case cases[] = {
      {0, 0, 4, 3},     // the whole picture
      {1, 1, 2, 2},     // inside
      {-2, -1, 4, 3},   // hanging over the upper left
      {2, 1, 5, 4},     // hanging over the lower right
      {-3, -3, 10, 9},  // larger than the picture on every side
      {4, 0, 2, 2},     // just right of it
      {0, 3, 2, 2},     // just below it
      {INT32_MAX, INT32_MIN, 3, 2},
      {INT32_MIN, INT32_MAX, 3, 2},
  };
  for (const graphics::PixelFormat format :
       {graphics::PixelFormat::k24Bit, graphics::PixelFormat::k32Bit}) {
    const graphics::Bitmap picture = Picture(format);
    for (const Case& c : cases) {
      std::vector<std::uint32_t> cell(static_cast<std::size_t>(c.width) * c.height, 0xDEAD);
      FillPictureCell(&picture, c.source_x, c.source_y, c.width, c.height, cell);
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
          ASSERT_EQ(cell[static_cast<std::size_t>(y) * c.width + x],
                    Expected(std::int64_t{c.source_x} + x, std::int64_t{c.source_y} + y))
              << "format " << static_cast<int>(format) << ", offset " << c.source_x << ","
              << c.source_y << ", cell " << c.width << "x" << c.height << ", at " << x << "," << y;
    }
  }
}

TEST(PictureCell, AnIndexedPictureShowsItsPalettesColours) {
  graphics::Bitmap picture(2, 1, graphics::PixelFormat::k24Bit);
  picture.SetPixel(0, 0, graphics::RgbColor(200, 10, 30));
  picture.SetPixel(1, 0, graphics::kBlack);
  picture.SetPixelFormat(graphics::PixelFormat::k8Bit);
  std::vector<std::uint32_t> cell(2);
  FillPictureCell(&picture, 0, 0, 2, 1, cell);
  EXPECT_EQ(cell[0], (graphics::RedOf(picture.Pixel(0, 0)) << 16) |
                         (graphics::GreenOf(picture.Pixel(0, 0)) << 8) |
                         graphics::BlueOf(picture.Pixel(0, 0)));
  EXPECT_EQ(cell[1], 0x000000u);
}

TEST(PictureCell, NoPictureIsBackgroundAndAWrongSizedCellIsLeftAlone) {
  std::vector<std::uint32_t> cell(6, 0xDEAD);
  FillPictureCell(nullptr, 0, 0, 3, 2, cell);
  EXPECT_EQ(cell, std::vector<std::uint32_t>(6, kCellBackground));

  const graphics::Bitmap picture = Picture(graphics::PixelFormat::k24Bit);
  std::vector<std::uint32_t> small(5, 0xDEAD);
  FillPictureCell(&picture, 0, 0, 3, 2, small);
  FillPictureCell(&picture, 0, 0, 0, 2, small);
  FillPictureCell(&picture, 0, 0, -1, -5, small);
  EXPECT_EQ(small, std::vector<std::uint32_t>(5, 0xDEAD));
}

}  // namespace
}  // namespace zephlet::gtk
