/*
 * Converts between one bitmap's pixel values and colours. The rule is chosen by pixel format and
 * by whether a palette exists; the colour formats use the 0x00RRGGBB packing.
 */
#include "graphics/pixel_convert.h"

namespace zephlet::graphics {

Color ColorOfValue(const Bitmap& b, std::uint32_t value) {
  switch (b.GetPixelFormat()) {
    case PixelFormat::k1Bit:
      // Only the low bit counts; an index the palette lacks reads as black through GetColor.
      if (b.GetPalette()) return b.GetPalette()->GetColor(value & 1u);
      return (value & 1u) ? kWhite : kBlack;
    case PixelFormat::k8Bit: {
      const std::uint32_t i = value & 0xFFu;
      if (b.GetPalette()) return b.GetPalette()->GetColor(i);
      const auto g = static_cast<std::uint8_t>(i);
      return RgbColor(g, g, g);
    }
    default:
      return ColorFromValue(value);
  }
}

std::uint32_t ValueOfColor(const Bitmap& b, Color c) {
  switch (b.GetPixelFormat()) {
    case PixelFormat::k1Bit:
      if (b.GetPalette() && b.GetPalette()->EntryCount() > 0) {
        // Only entries 0 and 1 are reachable in a 1-bit bitmap.
        const Palette& p = *b.GetPalette();
        // With a single entry, index 0 is the only possible answer.
        if (p.EntryCount() < 2) return 0;
        // A two-entry copy keeps the search to indices a 1-bit pixel can hold. For example,
        // entries black and white with c = (200, 200, 200) give 1.
        const Palette two({p.Entries()[0], p.Entries()[1]});
        return static_cast<std::uint32_t>(two.NearestIndex(c));
      }
      // For example, (128, 128, 127) sums to 383 and gives 1, while (127, 127, 128) sums to 382
      // and gives 0.
      return (RedOf(c) + GreenOf(c) + BlueOf(c) > 382) ? 1u : 0u;
    // Without a palette, for example (10, 20, 31) gives (61 + 1) / 3 = 20.
    case PixelFormat::k8Bit:
      if (b.GetPalette() && b.GetPalette()->EntryCount() > 0) {
        const Palette& p = *b.GetPalette();
        // A byte holds only indices 0 to 255, so larger palettes are searched in their first 256
        // entries only.
        if (p.EntryCount() <= 256) return static_cast<std::uint32_t>(p.NearestIndex(c));
        const Palette first(
            std::vector<PaletteEntry>(p.Entries().begin(), p.Entries().begin() + 256));
        return static_cast<std::uint32_t>(first.NearestIndex(c));
      }
      // Nearest grey: the rounded mean of the channels.
      return static_cast<std::uint32_t>((RedOf(c) + GreenOf(c) + BlueOf(c) + 1) / 3);
    default:
      return ValueFromColor(c);
  }
}

}  // namespace zephlet::graphics
