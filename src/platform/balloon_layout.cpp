#include "platform/balloon_layout.h"

#include <algorithm>

namespace zephlet {
namespace {

constexpr int32_t kPadX = 6;         // text to the body's side edges
constexpr int32_t kPadY = 4;         // text to the body's top and bottom edges
constexpr int32_t kTailHeight = 10;  // the tail below (or above) the body
constexpr int32_t kTailStart = 10;   // the tail's base from the body's side
constexpr int32_t kTailBase = 10;    // the width of the tail's base
constexpr int32_t kTipInset = 2;     // the tip from the body's side
constexpr int32_t kTipGap = 2;       // the tip's distance from the pointer
constexpr int32_t kCursorDrop = 20;  // below the cursor's picture when turned downwards
constexpr int32_t kMinBodyWidth = kTailStart + kTailBase + kBalloonCorner;
// Text larger than this is measured as this large: a hint is a line or two.
constexpr int32_t kMaxTextExtent = 1 << 16;

BalloonLayout Shape(PixelSize text_size, bool to_left, bool downwards) {
  BalloonLayout layout;
  const int32_t width = std::max(text_size.width + 2 * kPadX, kMinBodyWidth);
  const int32_t height = std::max(text_size.height + 2 * kPadY, 2 * kPadY);
  const int32_t total = height + kTailHeight;
  layout.size = {width + kBalloonShadow, total + kBalloonShadow};
  layout.body = {0, downwards ? kTailHeight : 0, width, downwards ? total : height};
  // Drawn for a balloon above and to the right of the pointer; mirrored for the
  // other directions. The base overlaps the body by a row, so the two join.
  ScreenPoint tail[3] = {
      {kTailStart + kTailBase, height - 2}, {kTailStart, height - 2}, {kTipInset, total - 1}};
  for (int i = 0; i < 3; ++i) {
    if (to_left) tail[i].x = width - 1 - tail[i].x;
    if (downwards) tail[i].y = total - 1 - tail[i].y;
    layout.tail[i] = tail[i];
  }
  layout.text = {layout.body.left + kPadX, layout.body.top + kPadY,
                 layout.body.left + kPadX + text_size.width,
                 layout.body.top + kPadY + text_size.height};
  return layout;
}

// Puts the tip next to the pointer: above it, or below the cursor's picture.
void Place(BalloonLayout& layout, ScreenPoint pointer, bool to_left, bool downwards) {
  const ScreenPoint tip = layout.tail[2];
  layout.origin.x = pointer.x + (to_left ? -kTipGap : kTipGap) - tip.x;
  layout.origin.y = pointer.y + (downwards ? kCursorDrop : -kTipGap) - tip.y;
}

}  // namespace

BalloonLayout LayoutBalloon(PixelSize text_size, ScreenPoint pointer, const ScreenRect& screen) {
  text_size.width = std::clamp(text_size.width, 0, kMaxTextExtent);
  text_size.height = std::clamp(text_size.height, 0, kMaxTextExtent);
  bool to_left = false;
  bool downwards = false;
  BalloonLayout layout = Shape(text_size, to_left, downwards);
  Place(layout, pointer, to_left, downwards);
  to_left = layout.origin.x + layout.size.width > screen.right;
  downwards = layout.origin.y < screen.top;
  if (to_left || downwards) {
    layout = Shape(text_size, to_left, downwards);
    Place(layout, pointer, to_left, downwards);
  }
  // Still too large for the screen: kept on it, the upper-left corner first.
  layout.origin.x =
      std::max(std::min(layout.origin.x, screen.right - layout.size.width), screen.left);
  layout.origin.y =
      std::max(std::min(layout.origin.y, screen.bottom - layout.size.height), screen.top);
  return layout;
}

}  // namespace zephlet
