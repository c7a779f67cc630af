// The paint option set: 16 bits, bit n is member n. An image's PaintOptions, every
// painter's Options and the unit's DefaultPaintOptions have this type.
//
// A set is made only of the named options below, so no bare number reaches it. A new
// option is one more line here with the next free bit.
#pragma once

#include <cstdint>

namespace zephlet {

class TGIFPaintOptions {
 public:
  constexpr TGIFPaintOptions() = default;

  // The set whose one member is `bit` (0 to 15).
  static consteval TGIFPaintOptions Member(int bit) {
    if (bit < 0 || bit > 15) throw "a paint option is one of 16 bits";
    return TGIFPaintOptions(static_cast<uint16_t>(1u << bit));
  }

  // The 16 bits of the set, for logs and checks.
  constexpr uint16_t Bits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  // True when any member of `options` is in the set.
  constexpr bool Has(TGIFPaintOptions options) const { return (bits_ & options.bits_) != 0; }
  // The set without the members of `options`.
  constexpr TGIFPaintOptions Without(TGIFPaintOptions options) const {
    return TGIFPaintOptions(static_cast<uint16_t>(bits_ & ~options.bits_));
  }

  constexpr TGIFPaintOptions& operator|=(TGIFPaintOptions options) {
    bits_ = static_cast<uint16_t>(bits_ | options.bits_);
    return *this;
  }
  friend constexpr TGIFPaintOptions operator|(TGIFPaintOptions a, TGIFPaintOptions b) {
    return a |= b;
  }
  friend constexpr bool operator==(TGIFPaintOptions, TGIFPaintOptions) = default;

 private:
  explicit constexpr TGIFPaintOptions(uint16_t bits) : bits_(bits) {}
  uint16_t bits_ = 0;
};

// Runs on a thread of its own; drawing and events are handed to the main thread.
inline constexpr TGIFPaintOptions ThreadedOption = TGIFPaintOptions::Member(0);
// Frames are drawn through their masks; restores copy from the backdrop.
inline constexpr TGIFPaintOptions TransparentOption = TGIFPaintOptions::Member(1);
// Every frame is painted in turn; without it a pass paints one frame.
inline constexpr TGIFPaintOptions AnimateOption = TGIFPaintOptions::Member(2);
// Passes repeat while the loop count allows.
inline constexpr TGIFPaintOptions LoopOption = TGIFPaintOptions::Member(3);
// With AnimateOption and LoopOption: passes repeat without end.
inline constexpr TGIFPaintOptions LoopForeverOption = TGIFPaintOptions::Member(4);
// The painter ends itself once its target has no drawing surface any more.
inline constexpr TGIFPaintOptions CheckTargetOption = TGIFPaintOptions::Member(5);
// The image's Draw paints straight onto the caller's canvas instead of its draw cache.
inline constexpr TGIFPaintOptions DirectOption = TGIFPaintOptions::Member(6);
// Frame 0's area is restored to the background before frame 0 is drawn.
inline constexpr TGIFPaintOptions ClearAtStartOption = TGIFPaintOptions::Member(7);
// Frames, restores and the draw cache repeat at the image's size instead of scaling.
inline constexpr TGIFPaintOptions TileOption = TGIFPaintOptions::Member(8);
// Frame bitmaps are rendered dithered (read from the image's PaintOptions only).
inline constexpr TGIFPaintOptions DitherOption = TGIFPaintOptions::Member(9);
// With DitherOption: dither only on a paletted display.
inline constexpr TGIFPaintOptions AutoDitherOption = TGIFPaintOptions::Member(10);

// What a new image starts with, until the program adds to it (DefaultPaintOptions).
inline constexpr TGIFPaintOptions kInitialPaintOptions = ThreadedOption | TransparentOption |
                                                         AnimateOption | LoopOption | DitherOption |
                                                         AutoDitherOption;

// The player's capture options.
inline constexpr TGIFPaintOptions kCapturePaintOptions =
    ThreadedOption | TransparentOption | AnimateOption | LoopOption | LoopForeverOption |
    DirectOption | DitherOption | AutoDitherOption;

constexpr bool HasOption(TGIFPaintOptions options, TGIFPaintOptions option) {
  return options.Has(option);
}

}  // namespace zephlet
