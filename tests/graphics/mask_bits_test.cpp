/*
 * Checks MaskBits, a one-bit-per-pixel mask whose rows are padded to 16 bits. It covers sizing,
 * MarkRow marking the pixels equal to an index, bit order within bytes, bounds checks, and
 * conversion to a 1-bit Bitmap through MakeMonochromeBitmap.
 */
#include "graphics/mask_bits.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/graphics_error.h"

namespace zephlet::graphics {
namespace {

TEST(MaskBits, RowsArePaddedTo16Bits) {
  const std::pair<std::int32_t, std::size_t> cases[] = {
      {1, 2}, {16, 2}, {17, 4}, {186, 24}, {0, 0}};
  for (const auto& [width, stride] : cases) {
    const MaskBits m(width, 3);
    EXPECT_EQ(m.Stride(), stride) << width;
    EXPECT_EQ(m.Bytes().size(), stride * 3) << width;
  }
}

TEST(MaskBits, MarkRowSetsMostSignificantBitFirst) {
  MaskBits m(18, 2);
  // Row 1 has index 15 at x = 0, 8, 9 and 17, and an 18-pixel row has a 4-byte stride.
  const std::vector<std::uint8_t> row = {15, 0, 0, 0, 0, 0, 0, 0, 15, 15, 0, 0, 0, 0, 0, 0, 0, 15};
  EXPECT_TRUE(m.MarkRow(1, row, 15));
  // Row 0 has no index 7, so nothing is marked and MarkRow returns false.
  EXPECT_FALSE(m.MarkRow(0, row, 7));
  EXPECT_TRUE(m.Any());
  // Row 1 starts at byte 4: x = 0 gives 0x80, x = 8 and 9 give 0xC0 in byte 5, and x = 17 gives
  // 0x40 in byte 6.
  const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 0x80, 0xC0, 0x40, 0x00};
  EXPECT_EQ(std::vector<std::uint8_t>(m.Bytes().begin(), m.Bytes().end()), expected);
  EXPECT_TRUE(m.Test(17, 1));
  EXPECT_FALSE(m.Test(16, 1));
  EXPECT_THROW(m.Test(18, 0), GraphicsError);
  EXPECT_FALSE(MaskBits(5, 5).Any());
}

TEST(MaskBits, MonochromeBitmapFromPaddedRows) {
  MaskBits m(20, 2);
  m.Set(0, 0);
  m.Set(19, 1);
  const Bitmap b = MakeMonochromeBitmap(m);
  EXPECT_EQ(b.GetPixelFormat(), PixelFormat::k1Bit);
  EXPECT_FALSE(b.GetPalette());
  for (std::int32_t y = 0; y < 2; ++y) {
    for (std::int32_t x = 0; x < 20; ++x) {
      EXPECT_EQ(b.PixelValue(x, y), m.Test(x, y) ? 1u : 0u) << x << "," << y;
    }
  }
  const std::vector<std::uint8_t> short_bits(7, 0);  // 2 rows of 20 pixels need 8 bytes
  EXPECT_THROW(MakeMonochromeBitmap(20, 2, short_bits), GraphicsError);
  // A negative width is rejected.
  EXPECT_THROW(MaskBits(-1, 1), GraphicsError);
}

}  // namespace
}  // namespace zephlet::graphics
