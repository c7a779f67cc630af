/*
 * MaskedStretchBlit draws a source rectangle through a monochrome mask, whose 1 bits keep the
 * destination pixel. It uses one MaskBlt when the copy is unscaled and single pass is requested,
 * and otherwise TwoPass, which combines raster operations and can stretch. The destination's
 * notification is silenced for the whole drawing, so the caller reports it. When the source
 * rectangle or the mask offset reaches past its bitmap, MaskWindow first builds a source-sized
 * mask that marks pixels outside the source as kept.
 */
#include "graphics/masked_blit.h"

#include <optional>

#include "graphics/blit_engine.h"
#include "graphics/graphics_error.h"
#include "graphics/pixel_convert.h"

namespace zephlet::graphics {

namespace {

// The mask as it applies to the source rectangle: a source-sized monochrome bitmap
// whose bit is 1 where the mask is 1 or the source pixel is outside the source.
Bitmap MaskWindow(const Bitmap& source, const Rect& s, const Bitmap& mask, std::int32_t mask_x,
                  std::int32_t mask_y) {
  // Reached only after MaskedStretchBlit has checked both sides against kMaxBitmapSide, so these
  // narrowing casts keep the value.
  const auto w = static_cast<std::int32_t>(s.Width());
  const auto h = static_cast<std::int32_t>(s.Height());
  Bitmap window(w, h, PixelFormat::k1Bit);
  for (std::int32_t y = 0; y < h; ++y) {
    std::uint8_t* row = window.Row(y);
    // The coordinates are summed in 64 bits because s.top + y or mask_y + y can exceed int32.
    const std::int64_t sy = std::int64_t{s.top} + y;
    const std::int64_t my = std::int64_t{mask_y} + y;
    const bool source_row = sy >= 0 && sy < source.Height();
    const std::uint8_t* mask_row =
        (my >= 0 && my < mask.Height()) ? mask.Row(static_cast<std::int32_t>(my)) : nullptr;
    for (std::int32_t x = 0; x < w; ++x) {
      const std::int64_t sx = std::int64_t{s.left} + x;
      const std::int64_t mx = std::int64_t{mask_x} + x;
      // A pixel outside the source gets 1, so the destination is kept. Inside the source, a mask
      // pixel outside the mask leaves the bit at 0, so the source is copied.
      bool bit = !source_row || sx < 0 || sx >= source.Width();
      if (!bit && mask_row && mx >= 0 && mx < mask.Width()) {
        bit = LoadValue(mask_row, PixelFormat::k1Bit, static_cast<std::int32_t>(mx)) != 0;
      }
      StoreValue(row, PixelFormat::k1Bit, x, bit ? 1u : 0u);
    }
  }
  return window;
}

void TwoPass(Canvas& dest, const Rect& d, const Bitmap& source, const Rect& s, const Bitmap& mask,
             std::int32_t mask_x, std::int32_t mask_y) {
  const auto sw = static_cast<std::int32_t>(s.Width());
  const auto sh = static_cast<std::int32_t>(s.Height());
  const auto dw = static_cast<std::int32_t>(d.Width());
  const auto dh = static_cast<std::int32_t>(d.Height());
  // Inverted mask: 1 marks opaque pixels.
  Bitmap inverted(sw, sh, PixelFormat::k1Bit);
  // A mono-to-mono copy moves bits, so kNotSrcCopy yields 1 where the mask is 0, that is, the
  // pixels to draw.
  inverted.GetCanvas().BitBlt(0, 0, sw, sh, mask.GetCanvas(), mask_x, mask_y, kNotSrcCopy);
  // Colour buffer in the destination's format: the source where opaque, black elsewhere.
  Bitmap buffer(sw, sh, dest.GetBitmap().GetPixelFormat(), dest.GetBitmap().GetPalette());
  // A monochrome source without a palette takes the buffer canvas's default colours, black text
  // for bit 0 and white background for bit 1. Opaque pixels become white and the rest black.
  buffer.GetCanvas().BitBlt(0, 0, sw, sh, inverted.GetCanvas(), 0, 0, kSrcCopy);
  // ANDing with the source keeps the source colour under white and leaves black elsewhere.
  buffer.GetCanvas().BitBlt(0, 0, sw, sh, source.GetCanvas(), s.left, s.top, kSrcAnd);
  // Clear the opaque pixels of the destination, then paint the buffer into them.
  const Color previous_text = dest.SetTextColor(kBlack);
  const Color previous_background = dest.SetBackgroundColor(kWhite);
  // With text black and background white, mask bit 1 turns white and bit 0 black. AND therefore
  // keeps transparent pixels and blackens opaque ones, and both passes scale sw x sh to dw x dh
  // alike.
  dest.StretchBlt(d.left, d.top, dw, dh, mask.GetCanvas(), mask_x, mask_y, sw, sh, kSrcAnd);
  // ORing black changes nothing, so only the blackened opaque pixels take the buffer's colours.
  dest.StretchBlt(d.left, d.top, dw, dh, buffer.GetCanvas(), 0, 0, sw, sh, kSrcPaint);
  dest.SetTextColor(previous_text);
  dest.SetBackgroundColor(previous_background);
}

}  // namespace

MaskedBlitMethod MaskedStretchBlit(Canvas& dest, const Rect& dest_rect, const Bitmap& source,
                                   const Rect& source_rect, const Bitmap& mask, std::int32_t mask_x,
                                   std::int32_t mask_y, MaskedBlitMethod method) {
  // The mask's format is checked before the empty-rectangle return, so a wrong format throws even
  // when nothing would be drawn.
  if (mask.GetPixelFormat() != PixelFormat::k1Bit)
    throw GraphicsError("Mask bitmap is not monochrome");
  const bool stretching =
      dest_rect.Width() != source_rect.Width() || dest_rect.Height() != source_rect.Height();
  // MaskBlt cannot scale, so any size difference forces the two-pass method whatever was
  // requested.
  const MaskedBlitMethod used = (method == MaskedBlitMethod::kTwoPass || stretching)
                                    ? MaskedBlitMethod::kTwoPass
                                    : MaskedBlitMethod::kSinglePass;
  // The scope is opened before the early return so that every path runs silenced. The method
  // returned is the one that would be used even when nothing is drawn.
  const Canvas::SilentScope silent(dest);
  if (dest_rect.Empty() || source_rect.Empty()) return used;
  // These limits let the int64 widths be cast to int32 below and in TwoPass without loss.
  if (dest_rect.Width() > kMaxBitmapSide || dest_rect.Height() > kMaxBitmapSide ||
      source_rect.Width() > kMaxBitmapSide || source_rect.Height() > kMaxBitmapSide) {
    throw GraphicsError("Transfer rectangle too large");
  }
  // When the source rectangle lies inside the source and the mask covers it, the mask
  // is used as it is; otherwise through a window that applies the rules above.
  const std::int64_t mask_right = std::int64_t{mask_x} + source_rect.Width();
  const std::int64_t mask_bottom = std::int64_t{mask_y} + source_rect.Height();
  const bool covered = source_rect.left >= 0 && source_rect.top >= 0 &&
                       source_rect.right <= source.Width() &&
                       source_rect.bottom <= source.Height() && mask_x >= 0 && mask_y >= 0 &&
                       mask_right <= mask.Width() && mask_bottom <= mask.Height();
  std::optional<Bitmap> window;
  // Built only when needed, since the window costs a full source-sized bitmap.
  if (!covered) window.emplace(MaskWindow(source, source_rect, mask, mask_x, mask_y));
  const Bitmap& m = covered ? mask : *window;
  const std::int32_t mx = covered ? mask_x : 0;
  const std::int32_t my = covered ? mask_y : 0;
  if (used == MaskedBlitMethod::kSinglePass) {
    dest.MaskBlt(dest_rect.left, dest_rect.top, static_cast<std::int32_t>(dest_rect.Width()),
                 static_cast<std::int32_t>(dest_rect.Height()), source.GetCanvas(),
                 source_rect.left, source_rect.top, m, mx, my, kDstCopy, kSrcCopy);
  } else {
    TwoPass(dest, dest_rect, source, source_rect, m, mx, my);
  }
  return used;
}

}  // namespace zephlet::graphics
