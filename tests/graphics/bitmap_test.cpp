/*
 * Tests Bitmap's construction, row layout, size limits, resizing, format changes and change
 * notification. Each test builds small bitmaps and reads them back through PixelValue, the stored
 * raw value, and Pixel, the colour. The last test also checks how copying, moving and assigning
 * treat the attached Canvas and change handler.
 */
#include "graphics/bitmap.h"

#include <gtest/gtest.h>

#include "graphics/canvas.h"
#include "graphics/graphics_error.h"

namespace zephlet::graphics {
namespace {

TEST(Bitmap, NewBitmapsAreWhiteInEveryFormat) {
  const auto grey_palette = std::make_shared<const Palette>(
      std::vector<PaletteEntry>{{0, 0, 0, 0}, {250, 250, 250, 0}, {255, 0, 0, 0}});
  struct Case {
    PixelFormat format;
    PaletteHandle palette;
    std::uint32_t value;
    Color color;
  };
  // Without a palette, white is the all-ones value of the format: 1 for one bit, 255 for eight,
  // 0xFFFFFF for 24 and 32 bits.
  const Case cases[] = {
      {PixelFormat::k1Bit, nullptr, 1, kWhite},
      {PixelFormat::k8Bit, nullptr, 255, kWhite},
      {PixelFormat::k8Bit, grey_palette, 1, RgbColor(250, 250, 250)},  // nearest entry to white
      {PixelFormat::k24Bit, nullptr, 0xFFFFFF, kWhite},
      {PixelFormat::k32Bit, nullptr, 0xFFFFFF, kWhite},
  };
  for (const Case& c : cases) {
    // 13 pixels wide, so 1-bit rows end partway through a byte and 24-bit rows need padding (39
    // bytes to 40).
    const Bitmap b(13, 3, c.format, c.palette);
    for (std::int32_t y = 0; y < 3; ++y) {
      for (std::int32_t x = 0; x < 13; ++x) {
        ASSERT_EQ(b.PixelValue(x, y), c.value) << BitsPerPixel(c.format);
        ASSERT_EQ(b.Pixel(x, y), c.color);
      }
    }
  }
  // The unused byte of a 32-bit pixel is 0.
  EXPECT_EQ(Bitmap(1, 1, PixelFormat::k32Bit).Row(0)[3], 0);
  // No width but some height (the strip of a GIF without frames): rows without pixels.
  for (const Case& c : cases) EXPECT_TRUE(Bitmap(0, 3, c.format, c.palette).Empty());
}

TEST(Bitmap, RowsAreFourByteAlignedAndChecked) {
  // Stride rounds a row up to a multiple of 4 bytes: 1 bit needs 1 byte, giving 4; 33 bits need 5
  // bytes, giving 8; 5 at 8 bits is 5, giving 8; 5×3 = 15 gives 16; 5×4 = 20 stays 20.
  EXPECT_EQ(Bitmap(1, 1, PixelFormat::k1Bit).Stride(), 4u);
  EXPECT_EQ(Bitmap(33, 1, PixelFormat::k1Bit).Stride(), 8u);
  EXPECT_EQ(Bitmap(5, 1, PixelFormat::k8Bit).Stride(), 8u);
  EXPECT_EQ(Bitmap(5, 1, PixelFormat::k24Bit).Stride(), 16u);
  EXPECT_EQ(Bitmap(5, 1, PixelFormat::k32Bit).Stride(), 20u);
  Bitmap b(4, 2, PixelFormat::k8Bit);
  // Four 8-bit pixels are already 4 bytes, so the rows are adjacent with no padding.
  EXPECT_EQ(b.Row(1) - b.Row(0), 4);
  EXPECT_THROW(b.Row(2), GraphicsError);
  EXPECT_THROW(b.Row(-1), GraphicsError);
  EXPECT_THROW(b.Pixel(4, 0), GraphicsError);
}

TEST(Bitmap, AlignedRowBytes) {
  // The third argument is the alignment in bits: 186×8 = 1488 bits rounds to 1504, or 188 bytes;
  // 186×24 = 4464 rounds to 4480, or 560 bytes; 186 bits at 16-bit alignment round to 192, or 24
  // bytes.
  EXPECT_EQ(AlignedRowBytes(186, 8, 32), 188u);
  EXPECT_EQ(AlignedRowBytes(186, 24, 32), 560u);
  EXPECT_EQ(AlignedRowBytes(186, 1, 16), 24u);
  EXPECT_EQ(AlignedRowBytes(0, 8, 32), 0u);
}

TEST(Bitmap, UntrustedSizesFailClearly) {
  EXPECT_THROW(Bitmap(-1, 1, PixelFormat::k8Bit), GraphicsError);
  // 65535×65535 pixels at 4 bytes is over 17 billion bytes; construction must throw instead of
  // trying to allocate.
  EXPECT_THROW(Bitmap(65535, 65535, PixelFormat::k32Bit), GraphicsError);
  EXPECT_THROW(Bitmap(kMaxBitmapSide + 1, 1, PixelFormat::k1Bit), GraphicsError);
  Bitmap b(2, 2, PixelFormat::k24Bit);
  EXPECT_THROW(b.SetSize(40000, 40000), GraphicsError);
  EXPECT_EQ(b.Width(), 2);  // unchanged after the failure
}

TEST(Bitmap, ResizeKeepsTheOverlapAndWhitensTheRest) {
  for (const PixelFormat f :
       {PixelFormat::k1Bit, PixelFormat::k8Bit, PixelFormat::k24Bit, PixelFormat::k32Bit}) {
    Bitmap b(11, 3, f);
    for (std::int32_t y = 0; y < 3; ++y) {
      for (std::int32_t x = 0; x < 11; ++x) b.SetPixel(x, y, kBlack);
    }
    // Width shrinks from 11 to 9 and height grows from 3 to 5: the 9×3 overlap stays black, and
    // rows 3 and 4 are new and white.
    b.SetSize(9, 5);
    ASSERT_EQ(b.Width(), 9);
    ASSERT_EQ(b.Height(), 5);
    for (std::int32_t y = 0; y < 5; ++y) {
      for (std::int32_t x = 0; x < 9; ++x) {
        ASSERT_EQ(b.Pixel(x, y), y < 3 ? kBlack : kWhite)
            << BitsPerPixel(f) << " " << x << "," << y;
      }
    }
    b.SetSize(20, 5);
    // Column 8 was inside the 9-wide bitmap, so it keeps its black.
    EXPECT_EQ(b.Pixel(8, 0), kBlack);
    EXPECT_EQ(b.Pixel(9, 0), kWhite);  // was cut off, comes back white
  }
}

TEST(Bitmap, PixelFormatChangeConvertsColours) {
  Bitmap b(3, 1, PixelFormat::k24Bit);
  b.SetPixel(0, 0, RgbColor(10, 20, 30));
  b.SetPixel(1, 0, RgbColor(200, 200, 200));
  b.SetPixelFormat(PixelFormat::k32Bit);
  EXPECT_EQ(b.Pixel(0, 0), RgbColor(10, 20, 30));
  // At one bit each colour becomes black or white: (10,20,30) gives 0, and (200,200,200) and the
  // untouched white pixel give 1.
  b.SetPixelFormat(PixelFormat::k1Bit);
  EXPECT_EQ(b.PixelValue(0, 0), 0u);
  EXPECT_EQ(b.PixelValue(1, 0), 1u);
  EXPECT_EQ(b.PixelValue(2, 0), 1u);
}

TEST(Bitmap, PropertyChangesNotifyAndCopiesDropTheHandler) {
  Bitmap b(2, 2, PixelFormat::k8Bit);
  int changes = 0;
  b.SetOnChange([&](Bitmap&) { ++changes; });
  b.SetSize(3, 2);
  // The count reaches 3 from the first resize, the format change and the palette change, even
  // though the palette was already null.
  b.SetSize(3, 2);  // same size: no change
  b.SetPixelFormat(PixelFormat::k32Bit);
  b.SetPalette(nullptr);
  EXPECT_EQ(changes, 3);
  // The copy has no handler, so drawing on it leaves the count at 3.
  Bitmap copy(b);
  copy.GetCanvas().FillRect({0, 0, 1, 1});
  EXPECT_EQ(changes, 3);
  // A moved bitmap keeps its canvas and handler.
  Bitmap moved(std::move(b));
  // Drawing through the canvas counts as a change, so the handler that moved with the bitmap
  // fires.
  moved.GetCanvas().FillRect({0, 0, 1, 1});
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(&moved.GetCanvas().GetBitmap(), &moved);
  // Assignment replaces the content only: same canvas, same handler, no notification.
  Canvas* canvas = &moved.GetCanvas();
  moved.GetCanvas().SetCopyMode(kSrcAnd);
  moved = Bitmap(5, 1, PixelFormat::k8Bit);
  moved = copy;
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(&moved.GetCanvas(), canvas);
  EXPECT_EQ(moved.GetCanvas().CopyMode(), kSrcAnd);
  // Width 3 comes from copy, which took b's size after SetSize(3, 2); the 5-wide temporary
  // assigned before it left no trace.
  EXPECT_EQ(moved.Width(), 3);
  moved.GetCanvas().FillRect({0, 0, 1, 1});
  EXPECT_EQ(changes, 5);
}

}  // namespace
}  // namespace zephlet::graphics
