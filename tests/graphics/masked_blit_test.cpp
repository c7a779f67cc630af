/*
 * Checks MaskedStretchBlit, which draws a paletted frame onto a canvas except where a 1-bit mask
 * is set, by a single-pass or a two-pass method. Frame builds a 3 x 2 8-bit image of indices 0 to
 * 5 with a mask over indices 1 and 5. Destination fills a 32-bit bitmap with kDest, so kept pixels
 * are easy to tell. The tests check which method was used, that the canvas text and background
 * colours come back unchanged, and that the call raises no change itself, leaving Changed to the
 * caller.
 */
#include "graphics/masked_blit.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/mask_bits.h"

namespace zephlet::graphics {
namespace {

constexpr Color kDest = RgbColor(0x11, 0x22, 0x33);

// A 3 x 2 frame of palette indices 0..5 and a mask marking indices 1 and 5 transparent.
struct Frame {
  PaletteHandle palette = MakePalette(std::vector<Rgb>{
      {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}});
  // Declared after palette, so the palette already exists when the bitmap is built.
  Bitmap bitmap{3, 2, PixelFormat::k8Bit, palette};
  Bitmap mask;

  Frame() {
    MaskBits bits(3, 2);
    for (std::int32_t y = 0; y < 2; ++y) {
      std::vector<std::uint8_t> indices;
      for (std::int32_t x = 0; x < 3; ++x) indices.push_back(static_cast<std::uint8_t>(3 * y + x));
      std::copy(indices.begin(), indices.end(), bitmap.Row(y));
      // MarkRow adds to earlier marks, so the two calls together mark both index 1 and index 5.
      bits.MarkRow(y, indices, 1);
      bits.MarkRow(y, indices, 5);
    }
    mask = MakeMonochromeBitmap(bits);
  }
  Color GetColor(std::int32_t index) const {
    return palette->GetColor(static_cast<std::size_t>(index));
  }
};

Bitmap Destination(std::int32_t w, std::int32_t h) {
  Bitmap b(w, h, PixelFormat::k32Bit);
  b.GetCanvas().SetBrushColor(kDest);
  b.GetCanvas().FillRect({0, 0, w, h});
  return b;
}

std::vector<Color> PixelsOf(const Bitmap& b) {
  std::vector<Color> out;
  for (std::int32_t y = 0; y < b.Height(); ++y) {
    for (std::int32_t x = 0; x < b.Width(); ++x) out.push_back(b.Pixel(x, y));
  }
  return out;
}

TEST(MaskedStretchBlit, BothMethodsKeepTheDestinationWhereTheMaskIsSet) {
  const Frame f;
  const Color d = kDest;
  // The destination rectangle covers x 1 to 3 and rows 1 to 2 of a 5 x 3 bitmap: indices 1 and 5
  // keep kDest, as do row 0 and columns 0 and 4.
  const std::vector<Color> expected = {d,
                                       d,
                                       d,
                                       d,
                                       d,  //
                                       d,
                                       f.GetColor(0),
                                       d,
                                       f.GetColor(2),
                                       d,  //
                                       d,
                                       f.GetColor(3),
                                       f.GetColor(4),
                                       d,
                                       d};
  for (const MaskedBlitMethod method :
       {MaskedBlitMethod::kAuto, MaskedBlitMethod::kSinglePass, MaskedBlitMethod::kTwoPass}) {
    Bitmap dst = Destination(5, 3);
    dst.GetCanvas().SetTextColor(RgbColor(1, 2, 3));
    dst.GetCanvas().SetBackgroundColor(RgbColor(4, 5, 6));
    int changes = 0;
    dst.SetOnChange([&](Bitmap&) { ++changes; });
    const MaskedBlitMethod used = MaskedStretchBlit(dst.GetCanvas(), {1, 1, 4, 3}, f.bitmap,
                                                    {0, 0, 3, 2}, f.mask, 0, 0, method);
    // kAuto resolves to single pass for an unstretched copy.
    EXPECT_EQ(used, method == MaskedBlitMethod::kTwoPass ? MaskedBlitMethod::kTwoPass
                                                         : MaskedBlitMethod::kSinglePass);
    EXPECT_EQ(PixelsOf(dst), expected) << static_cast<int>(method);
    EXPECT_EQ(changes, 0);  // the calling drawing step reports the change
    EXPECT_EQ(dst.GetCanvas().TextColor(), RgbColor(1, 2, 3));
    EXPECT_EQ(dst.GetCanvas().BackgroundColor(), RgbColor(4, 5, 6));
  }
}

TEST(MaskedStretchBlit, StretchingUsesTheTwoPassMethodWithTheSamePixelMapping) {
  const Frame f;
  Bitmap dst = Destination(6, 2);
  // Stretching 3 columns to 6 uses the two-pass method even when single pass is asked for.
  EXPECT_EQ(MaskedStretchBlit(dst.GetCanvas(), {0, 0, 6, 2}, f.bitmap, {0, 0, 3, 2}, f.mask, 0, 0,
                              MaskedBlitMethod::kSinglePass),
            MaskedBlitMethod::kTwoPass);
  // Each source column fills two destination columns (x * 3 / 6).
  const std::vector<Color> expected = {f.GetColor(0), f.GetColor(0), kDest,         kDest,
                                       f.GetColor(2), f.GetColor(2), f.GetColor(3), f.GetColor(3),
                                       f.GetColor(4), f.GetColor(4), kDest,         kDest};
  EXPECT_EQ(PixelsOf(dst), expected);
}

TEST(MaskedStretchBlit, MaskOffsetAndPixelsOutsideSourceOrMask) {
  const Frame f;
  // Source rectangle (1, 0, 3, 2) with the mask read from (1, 0); the last column of the
  // source rectangle lies outside the source and keeps the destination.
  for (const MaskedBlitMethod method :
       {MaskedBlitMethod::kSinglePass, MaskedBlitMethod::kTwoPass}) {
    Bitmap dst = Destination(3, 2);
    // The source rectangle runs to column 4, one past the 3-wide frame; mask offset 1 lines the
    // mask up with source column 1.
    MaskedStretchBlit(dst.GetCanvas(), {0, 0, 3, 2}, f.bitmap, {1, 0, 4, 2}, f.mask, 1, 0, method);
    EXPECT_EQ(PixelsOf(dst),
              (std::vector<Color>{kDest, f.GetColor(2), kDest, f.GetColor(4), kDest, kDest}))
        << static_cast<int>(method);
  }
  // A mask smaller than the source: the pixels it does not cover are opaque.
  const Bitmap small_mask(1, 1, PixelFormat::k1Bit);  // one transparent pixel
  for (const MaskedBlitMethod method :
       {MaskedBlitMethod::kSinglePass, MaskedBlitMethod::kTwoPass}) {
    Bitmap dst = Destination(3, 2);
    MaskedStretchBlit(dst.GetCanvas(), {0, 0, 3, 2}, f.bitmap, {0, 0, 3, 2}, small_mask, 0, 0,
                      method);
    // Only (0, 0) lies inside the 1 x 1 mask and keeps kDest; indices 1 and 5 are drawn because
    // the frame's own mask is not used here.
    EXPECT_EQ(PixelsOf(dst), (std::vector<Color>{kDest, f.GetColor(1), f.GetColor(2), f.GetColor(3),
                                                 f.GetColor(4), f.GetColor(5)}));
  }
}

TEST(MaskedStretchBlit, TiledStepReportsOneChangeAndKeepsOtherPendingChanges) {
  const Frame f;
  Bitmap dst = Destination(6, 2);
  int changes = 0;
  dst.SetOnChange([&](Bitmap&) { ++changes; });
  // A drawing step of two tiles, then its one report.
  for (const std::int32_t left : {0, 3}) {
    // Two tiles at x = 0 and x = 3, each drawn without a notification; the explicit Changed then
    // reports them once.
    MaskedStretchBlit(dst.GetCanvas(), {left, 0, left + 3, 2}, f.bitmap, {0, 0, 3, 2}, f.mask, 0,
                      0);
  }
  dst.GetCanvas().Changed();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dst.Pixel(3, 0), f.GetColor(0));
  // Destination x = 4 maps to source column 1, index 1, which is masked.
  EXPECT_EQ(dst.Pixel(4, 0), kDest);
  // Inside an open update, a change made before the transfer is still reported.
  dst.GetCanvas().BeginUpdate();
  dst.GetCanvas().FillRect({0, 0, 1, 1});
  // A zero-width rectangle draws nothing, yet the change FillRect left pending still reaches
  // EndUpdate.
  MaskedStretchBlit(dst.GetCanvas(), {0, 0, 0, 2}, f.bitmap, {0, 0, 3, 2}, f.mask, 0, 0);
  dst.GetCanvas().EndUpdate();
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace zephlet::graphics
