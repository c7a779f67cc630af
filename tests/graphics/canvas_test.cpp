/*
 * Checks Canvas drawing on bitmaps. It covers raster operation codes through ApplyRop and the
 * RopUses queries, BitBlt between colour, paletted and 1-bit formats, and StretchDraw pixel
 * mapping. It also covers clipping, overlapping copies, FillRect, MaskBlt, and the grouping of
 * change notifications. RowOf and ColorsOfRow build and read single-row bitmaps, so expected
 * results can be written as colour lists. Pixels left untouched compare to kWhite, because new
 * bitmaps start white.
 */
#include "graphics/canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/raster_op.h"

namespace zephlet::graphics {
namespace {

// A one-row 32-bit bitmap of the given colours.
Bitmap RowOf(std::vector<Color> colors, PixelFormat f = PixelFormat::k32Bit) {
  // Pixels go through SetPixel, so it converts each colour into the chosen format.
  Bitmap b(static_cast<std::int32_t>(colors.size()), 1, f);
  for (std::size_t x = 0; x < colors.size(); ++x)
    b.SetPixel(static_cast<std::int32_t>(x), 0, colors[x]);
  return b;
}

// Reads through Pixel, which gives colours whatever the storage format.
std::vector<Color> ColorsOfRow(const Bitmap& b, std::int32_t y = 0) {
  std::vector<Color> out;
  for (std::int32_t x = 0; x < b.Width(); ++x) out.push_back(b.Pixel(x, y));
  return out;
}

TEST(RasterOp, NamedCodesMatchTheirTruthTables) {
  // p, s and d overlap in different bit positions, so AND, OR, XOR and NOT each give a distinct
  // value.
  const std::uint32_t p = 0x00F0F0, s = 0x0F0FF0, d = 0x3C3CCC;
  struct Case {
    RasterOp op;
    std::uint32_t expected;
    bool uses_s, uses_d, uses_p;
  };
  // Each entry holds the expected bitwise result and which operands the code reads; kBlackness and
  // kWhiteness read none.
  const Case cases[] = {
      {kSrcCopy, s, true, false, false},        {kSrcAnd, s & d, true, true, false},
      {kSrcPaint, s | d, true, true, false},    {kSrcInvert, s ^ d, true, true, false},
      {kNotSrcCopy, ~s, true, false, false},    {kSrcErase, s & ~d, true, true, false},
      {kMergePaint, ~s | d, true, true, false}, {kDstCopy, d, false, true, false},
      {kDstInvert, ~d, false, true, false},     {kPatCopy, p, false, false, true},
      {kBlackness, 0, false, false, false},     {kWhiteness, 0xFFFFFFFF, false, false, false},
  };
  for (const Case& c : cases) {
    // ApplyRop works on whole 32-bit values, so ~s and ~d set the high byte as well.
    EXPECT_EQ(ApplyRop(c.op, p, s, d), c.expected) << std::hex << c.op;
    EXPECT_EQ(RopUsesSource(c.op), c.uses_s) << std::hex << c.op;
    EXPECT_EQ(RopUsesDestination(c.op), c.uses_d) << std::hex << c.op;
    EXPECT_EQ(RopUsesBrush(c.op), c.uses_p) << std::hex << c.op;
  }
}

TEST(Canvas, BlitRulesOnColourPixels) {
  const Color s = RgbColor(0x0F, 0xF0, 0x33), d = RgbColor(0xFF, 0x0F, 0x55),
              p = RgbColor(0x80, 0x80, 0x80);
  struct Case {
    RasterOp op;
    Color expected;
  };
  // Per channel: kSrcAnd gives 0x0F & 0xFF = 0x0F, 0xF0 & 0x0F = 0x00 and 0x33 & 0x55 = 0x11,
  // while P | S gives 0x80 | 0x0F = 0x8F, 0xF0 and 0xB3.
  const Case cases[] = {
      {kSrcCopy, s},
      {kSrcAnd, RgbColor(0x0F, 0x00, 0x11)},
      {kSrcPaint, RgbColor(0xFF, 0xFF, 0x77)},
      {kSrcInvert, RgbColor(0xF0, 0xFF, 0x66)},
      {kNotSrcCopy, RgbColor(0xF0, 0x0F, 0xCC)},
      {kDstCopy, d},
      {kDstInvert, RgbColor(0x00, 0xF0, 0xAA)},
      {kBlackness, kBlack},
      {kWhiteness, kWhite},
      {0x00FC008A /* P | S */, RgbColor(0x8F, 0xF0, 0xB3)},
  };
  // Every case is run into both a 24-bit and a 32-bit destination.
  for (const PixelFormat df : {PixelFormat::k24Bit, PixelFormat::k32Bit}) {
    for (const Case& c : cases) {
      Bitmap src = RowOf({s});
      Bitmap dst = RowOf({d}, df);
      // The destination's brush is the P operand; only the P | S code reads it.
      dst.GetCanvas().SetBrushColor(p);
      dst.GetCanvas().BitBlt(0, 0, 1, 1, src.GetCanvas(), 0, 0, c.op);
      EXPECT_EQ(dst.Pixel(0, 0), c.expected) << std::hex << c.op;
      if (df == PixelFormat::k32Bit) {
        EXPECT_EQ(dst.Row(0)[3], 0);  // the unused byte stays 0
      }
    }
  }
}

// From a 1-bit source, 0 bits take the destination's text colour and 1 bits its background colour.
TEST(Canvas, MonochromeSourceTakesTheDestinationTextAndBackgroundColours) {
  Bitmap mono(4, 1, PixelFormat::k1Bit);
  mono.SetPixel(0, 0, kBlack);
  mono.SetPixel(2, 0, kBlack);  // bits 0 1 0 1
  Bitmap dst = RowOf({kBlack, kBlack, kBlack, kBlack});
  // The setters return the previous colour: text starts black and background starts white.
  EXPECT_EQ(dst.GetCanvas().SetTextColor(RgbColor(1, 2, 3)), kBlack);
  EXPECT_EQ(dst.GetCanvas().SetBackgroundColor(RgbColor(4, 5, 6)), kWhite);
  dst.GetCanvas().BitBlt(0, 0, 4, 1, mono.GetCanvas(), 0, 0, kSrcCopy);
  EXPECT_EQ(ColorsOfRow(dst), (std::vector<Color>{RgbColor(1, 2, 3), RgbColor(4, 5, 6),
                                                  RgbColor(1, 2, 3), RgbColor(4, 5, 6)}));
}

// Going from colour to mono, pixels equal to the source canvas's background colour become 1 and
// all others 0.
TEST(Canvas, ColourSourceToMonochromeMarksTheSourceBackgroundColour) {
  Bitmap src = RowOf({RgbColor(9, 9, 9), kWhite, RgbColor(9, 9, 9), kBlack});
  src.GetCanvas().SetBackgroundColor(RgbColor(9, 9, 9));
  Bitmap mono(4, 1, PixelFormat::k1Bit);
  mono.GetCanvas().BitBlt(0, 0, 4, 1, src.GetCanvas(), 0, 0, kSrcCopy);
  std::vector<std::uint32_t> bits;
  for (std::int32_t x = 0; x < 4; ++x) bits.push_back(mono.PixelValue(x, 0));
  EXPECT_EQ(bits, (std::vector<std::uint32_t>{1, 0, 1, 0}));
  // Mono to mono copies bits, whatever the colours.
  Bitmap mono2(4, 1, PixelFormat::k1Bit);
  mono2.GetCanvas().SetTextColor(kWhite);
  // kNotSrcCopy inverts the bits, so source bit 1 at x = 0 becomes 0 even though the text colour
  // is white.
  mono2.GetCanvas().BitBlt(0, 0, 4, 1, mono.GetCanvas(), 0, 0, kNotSrcCopy);
  EXPECT_EQ(mono2.PixelValue(0, 0), 0u);
  EXPECT_EQ(mono2.PixelValue(1, 0), 1u);
}

TEST(Canvas, PalettedSourceDrawsItsColoursOrCopiesIndicesUnderTheSamePalette) {
  const PaletteHandle palette =
      MakePalette(std::vector<Rgb>{{255, 0, 0}, {0, 0, 255}, {0, 255, 0}});
  Bitmap src(3, 1, PixelFormat::k8Bit, palette);
  // Writes indices 2, 1, 0, that is green, blue, red.
  for (std::int32_t x = 0; x < 3; ++x) src.Row(0)[x] = static_cast<std::uint8_t>(2 - x);
  Bitmap colour(3, 1, PixelFormat::k32Bit);
  // A 32-bit destination receives the colours looked up in the source palette.
  colour.GetCanvas().Draw(0, 0, src);
  EXPECT_EQ(ColorsOfRow(colour),
            (std::vector<Color>{RgbColor(0, 255, 0), RgbColor(0, 0, 255), RgbColor(255, 0, 0)}));
  Bitmap same(3, 1, PixelFormat::k8Bit, palette);
  // The destination shares the source's palette, so the indices are copied as they are.
  same.GetCanvas().Draw(0, 0, src);
  EXPECT_EQ(same.Row(0)[0], 2);
  // Another palette with the colours in another order: colours are kept.
  Bitmap other(3, 1, PixelFormat::k8Bit,
               MakePalette(std::vector<Rgb>{{0, 255, 0}, {255, 0, 0}, {0, 0, 255}}));
  other.GetCanvas().Draw(0, 0, src);
  EXPECT_EQ(ColorsOfRow(other), ColorsOfRow(colour));
  // Green is entry 0 of the other palette, so the green pixel is stored as index 0.
  EXPECT_EQ(other.Row(0)[0], 0);
}

// Destination pixel i reads source pixel i * source_width / dest_width, truncated.
TEST(Canvas, StretchDrawMapsPixelsByRoundingDown) {
  const Color a = RgbColor(1, 0, 0), b = RgbColor(2, 0, 0), c = RgbColor(3, 0, 0);
  struct Case {
    std::vector<Color> source;
    std::int32_t dest_width;
    std::vector<Color> expected;
  };
  // For example, 4 pixels into 2: 0 * 4 / 2 = 0 and 1 * 4 / 2 = 2 pick a and c.
  const Case cases[] = {
      {{a, b}, 4, {a, a, b, b}},
      {{a, b, c}, 2, {a, b}},           // 0*3/2 = 0, 1*3/2 = 1
      {{a, b, c}, 5, {a, a, b, b, c}},  // i * 3 / 5 = 0 0 1 1 2
      {{a, b, c, a}, 2, {a, c}},
  };
  for (const Case& k : cases) {
    Bitmap src = RowOf(k.source);
    Bitmap dst(k.dest_width, 1, PixelFormat::k24Bit);
    dst.GetCanvas().StretchDraw({0, 0, k.dest_width, 1}, src);
    EXPECT_EQ(ColorsOfRow(dst), k.expected);
  }
  // Vertically: a 1 x 2 source into 1 x 4.
  Bitmap tall(1, 2, PixelFormat::k32Bit);
  // Only row 1 is set; row 0 stays white, and rows 0 and 1 of the destination map to source row 0.
  tall.SetPixel(0, 1, a);
  Bitmap dst(1, 4, PixelFormat::k32Bit);
  dst.GetCanvas().StretchDraw({0, 0, 1, 4}, tall);
  EXPECT_EQ(dst.Pixel(0, 0), kWhite);
  EXPECT_EQ(dst.Pixel(0, 1), kWhite);
  EXPECT_EQ(dst.Pixel(0, 2), a);
  EXPECT_EQ(dst.Pixel(0, 3), a);
}

TEST(Canvas, StretchDrawUsesTheCopyMode) {
  Bitmap src = RowOf({RgbColor(0x0F, 0x0F, 0x0F)});
  Bitmap dst = RowOf({RgbColor(0x33, 0x33, 0x33)});
  // StretchDraw combines pixels with the copy mode: 0x0F | 0x33 = 0x3F.
  dst.GetCanvas().SetCopyMode(kSrcPaint);
  dst.GetCanvas().StretchDraw({0, 0, 1, 1}, src);
  EXPECT_EQ(dst.Pixel(0, 0), RgbColor(0x3F, 0x3F, 0x3F));
}

TEST(Canvas, TransfersClipToBothBitmaps) {
  const Color s = RgbColor(7, 7, 7);
  Bitmap src(2, 2, PixelFormat::k32Bit);
  src.GetCanvas().SetBrushColor(s);
  // Fills the whole 2 x 2 source with s.
  src.GetCanvas().FillRect({0, 0, 2, 2});
  Bitmap dst(4, 1, PixelFormat::k24Bit);
  // Destination partly off the left edge: columns -1 and 0 from source 0 and 1.
  dst.GetCanvas().BitBlt(-1, 0, 2, 1, src.GetCanvas(), 0, 0, kSrcCopy);
  // Only column 0 is visible; the part at x = -1 is dropped, not shifted right.
  EXPECT_EQ(ColorsOfRow(dst), (std::vector<Color>{s, kWhite, kWhite, kWhite}));
  // Source partly outside its bitmap: those destination pixels stay as they were.
  dst.GetCanvas().BitBlt(1, 0, 3, 1, src.GetCanvas(), 1, 0, kSrcCopy);
  // Source columns 2 and 3 lie past the 2-wide source, so destination pixels 2 and 3 stay white.
  EXPECT_EQ(ColorsOfRow(dst), (std::vector<Color>{s, s, kWhite, kWhite}));
  // Empty and negative sizes draw nothing.
  dst.GetCanvas().BitBlt(0, 0, 0, 1, src.GetCanvas(), 0, 0, kBlackness);
  dst.GetCanvas().StretchBlt(0, 0, -2, 1, src.GetCanvas(), 0, 0, 1, 1, kBlackness);
  // Had either call drawn, kBlackness would have turned pixel 2 black.
  EXPECT_EQ(dst.Pixel(2, 0), kWhite);
}

TEST(Canvas, OverlappingCopyWithinOneBitmap) {
  Bitmap b = RowOf({RgbColor(1, 0, 0), RgbColor(2, 0, 0), RgbColor(3, 0, 0), RgbColor(4, 0, 0)});
  // Copying one pixel right within the same row must act as if all source pixels were read first;
  // 1 must not be smeared across the row.
  b.GetCanvas().BitBlt(1, 0, 3, 1, b.GetCanvas(), 0, 0, kSrcCopy);
  EXPECT_EQ(ColorsOfRow(b), (std::vector<Color>{RgbColor(1, 0, 0), RgbColor(1, 0, 0),
                                                RgbColor(2, 0, 0), RgbColor(3, 0, 0)}));
}

TEST(Canvas, FillRectUsesTheBrushAndClips) {
  Bitmap b(3, 2, PixelFormat::k8Bit,
           MakePalette(std::vector<Rgb>{{0, 0, 0}, {255, 255, 255}, {200, 0, 0}}));
  b.GetCanvas().SetBrushColor(RgbColor(190, 10, 10));
  // The rectangle runs far past the 3 x 2 bitmap and is clipped down to the single pixel (2, 1).
  b.GetCanvas().FillRect({2, 1, 10, 10});
  EXPECT_EQ(b.Row(1)[2], 2);  // nearest palette entry
  EXPECT_EQ(b.Row(0)[2], 1);  // white
  // A pixel beside the rectangle keeps index 1 too.
  EXPECT_EQ(b.Row(1)[1], 1);
}

// The first operation applies where the mask bit is 1, the second where it is 0, and pixels past
// the mask's width count as 0.
TEST(Canvas, MaskBltChoosesTheOperationPerMaskBit) {
  Bitmap src = RowOf({RgbColor(1, 1, 1), RgbColor(2, 2, 2), RgbColor(3, 3, 3), RgbColor(4, 4, 4)});
  Bitmap dst = RowOf({RgbColor(9, 9, 9), RgbColor(9, 9, 9), RgbColor(9, 9, 9), RgbColor(9, 9, 9)});
  Bitmap mask(3, 1, PixelFormat::k1Bit);  // white: all 1
  mask.SetPixel(1, 0, kBlack);            // mask bits 1 0 1, then outside (0)
  dst.GetCanvas().MaskBlt(0, 0, 4, 1, src.GetCanvas(), 0, 0, mask, 0, 0, kDstCopy, kSrcCopy);
  EXPECT_EQ(ColorsOfRow(dst), (std::vector<Color>{RgbColor(9, 9, 9), RgbColor(2, 2, 2),
                                                  RgbColor(9, 9, 9), RgbColor(4, 4, 4)}));
}

TEST(Canvas, EachOperationNotifiesOnceAndUpdatesGroupThem) {
  Bitmap src(2, 2, PixelFormat::k32Bit);
  Bitmap dst(2, 2, PixelFormat::k32Bit);
  int changes = 0;
  dst.SetOnChange([&](Bitmap& b) {
    EXPECT_EQ(&b, &dst);
    ++changes;
  });
  dst.GetCanvas().FillRect({0, 0, 1, 1});
  // Each drawing call raises one change on the destination.
  dst.GetCanvas().CopyRect({0, 0, 2, 2}, src.GetCanvas(), {0, 0, 2, 2});
  EXPECT_EQ(changes, 2);
  // The source of a copy is only read.
  int source_changes = 0;
  src.SetOnChange([&](Bitmap&) { ++source_changes; });
  // Reading from src raises nothing on it.
  dst.GetCanvas().Draw(0, 0, src);
  EXPECT_EQ(source_changes, 0);
  changes = 0;
  {
    // Inside the scope, nested Begin/EndUpdate pairs and an explicit Changed only mark a pending
    // change; closing the outer scope raises exactly one.
    Canvas::UpdateScope scope(dst.GetCanvas());
    dst.GetCanvas().FillRect({0, 0, 1, 1});
    dst.GetCanvas().BeginUpdate();
    dst.GetCanvas().Draw(0, 0, src);
    dst.GetCanvas().EndUpdate();
    dst.GetCanvas().Changed();
    EXPECT_EQ(changes, 0);
  }
  EXPECT_EQ(changes, 1);
  // An update without any change raises nothing.
  dst.GetCanvas().BeginUpdate();
  dst.GetCanvas().EndUpdate();
  EXPECT_EQ(changes, 1);
  // Left by an exception: the grouped notification is dropped.
  try {
    Canvas::UpdateScope scope(dst.GetCanvas());
    dst.GetCanvas().FillRect({0, 0, 1, 1});
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(dst.GetCanvas().Updating());
}

}  // namespace
}  // namespace zephlet::graphics
