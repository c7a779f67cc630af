// The balloon hint's shape and place: a rounded body around the text, a tail
// pointing at the pointer, and a shadow, above and to the right of the pointer.
// Pure maths, shared by the backends that draw the balloon.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zephlet {

struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;
  friend constexpr bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A balloon in window coordinates: a rounded body holding the text, a tail
// whose tip points at the pointer, and the shadow the window's size includes.
struct BalloonLayout {
  ScreenPoint origin;  // the window's upper-left corner on the screen
  PixelSize size;      // the window's size, shadow included
  ScreenRect body;
  ScreenPoint tail[3];  // two points on the body's edge, then the tip
  ScreenRect text;
};

// Width and height of the body's rounded corners.
constexpr int32_t kBalloonCorner = 10;
// The shadow's offset to the right and down.
constexpr int32_t kBalloonShadow = 3;
// Longest line before the text wraps, in pixels.
constexpr int32_t kHintTextWidth = 320;
// The largest character height a hint font gets.
constexpr int32_t kMaxHintFontHeight = 256;

// The balloon for text of `text_size` pixels: above and to the right of
// `pointer`, the tail pointing down and left at it; turned to the left or
// downwards where it would leave `screen`, and kept on it.
BalloonLayout LayoutBalloon(PixelSize text_size, ScreenPoint pointer, const ScreenRect& screen);

}  // namespace zephlet
