#include "platform/win32/balloon_layout.h"

#include <algorithm>
#include <string>

namespace zephlet::win32 {
namespace {

constexpr int kPadX = 6;         // text to the body's side edges
constexpr int kPadY = 4;         // text to the body's top and bottom edges
constexpr int kCorner = 10;      // width and height of the rounded corners
constexpr int kTailHeight = 10;  // the tail below (or above) the body
constexpr int kTailStart = 10;   // the tail's base from the body's side
constexpr int kTailBase = 10;    // the width of the tail's base
constexpr int kTipInset = 2;     // the tip from the body's side
constexpr int kShadow = 3;       // the shadow's offset to the right and down
constexpr int kTipGap = 2;       // the tip's distance from the pointer
constexpr int kCursorDrop = 20;  // below the cursor's picture when turned downwards
constexpr int kMinBodyWidth = kTailStart + kTailBase + kCorner;
constexpr int kMaxFontHeight = 256;

BalloonLayout Shape(SIZE text_size, bool to_left, bool downwards) {
  BalloonLayout layout;
  const int width = std::max<int>(text_size.cx + 2 * kPadX, kMinBodyWidth);
  const int height = std::max<int>(text_size.cy + 2 * kPadY, 2 * kPadY);
  const int total = height + kTailHeight;
  layout.size = {width + kShadow, total + kShadow};
  layout.body = {0, downwards ? kTailHeight : 0, width, downwards ? total : height};
  // Drawn for a balloon above and to the right of the pointer; mirrored for the
  // other directions. The base overlaps the body by a row, so the two join.
  POINT tail[3] = {
      {kTailStart + kTailBase, height - 2}, {kTailStart, height - 2}, {kTipInset, total - 1}};
  for (int i = 0; i < 3; ++i) {
    if (to_left) tail[i].x = width - 1 - tail[i].x;
    if (downwards) tail[i].y = total - 1 - tail[i].y;
    layout.tail[i] = tail[i];
  }
  layout.text = {layout.body.left + kPadX, layout.body.top + kPadY,
                 layout.body.left + kPadX + static_cast<int>(text_size.cx),
                 layout.body.top + kPadY + static_cast<int>(text_size.cy)};
  return layout;
}

// Puts the tip next to the pointer: above it, or below the cursor's picture.
void Place(BalloonLayout& layout, POINT pointer, bool to_left, bool downwards) {
  const POINT tip = layout.tail[2];
  layout.origin.x = pointer.x + (to_left ? -kTipGap : kTipGap) - tip.x;
  layout.origin.y = pointer.y + (downwards ? kCursorDrop : -kTipGap) - tip.y;
}

bool FaceIs(HDC dc, HFONT font, const char* face) {
  HGDIOBJ old = SelectObject(dc, font);
  char actual[LF_FACESIZE] = {};
  const int length = GetTextFaceA(dc, LF_FACESIZE, actual);
  SelectObject(dc, old);
  return length > 0 && lstrcmpiA(actual, face) == 0;
}

HFONT MakeFont(const char* face, int height, int weight, int charset) {
  return CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, static_cast<DWORD>(charset),
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace

BalloonLayout LayoutBalloon(SIZE text_size, POINT pointer, const RECT& screen) {
  bool to_left = false;
  bool downwards = false;
  BalloonLayout layout = Shape(text_size, to_left, downwards);
  Place(layout, pointer, to_left, downwards);
  to_left = layout.origin.x + layout.size.cx > screen.right;
  downwards = layout.origin.y < screen.top;
  if (to_left || downwards) {
    layout = Shape(text_size, to_left, downwards);
    Place(layout, pointer, to_left, downwards);
  }
  // Still too large for the screen: kept on it, the upper-left corner first.
  layout.origin.x =
      std::max<LONG>(std::min<LONG>(layout.origin.x, screen.right - layout.size.cx), screen.left);
  layout.origin.y =
      std::max<LONG>(std::min<LONG>(layout.origin.y, screen.bottom - layout.size.cy), screen.top);
  return layout;
}

HRGN MakeBalloonShape(const BalloonLayout& layout) {
  const RECT& body = layout.body;
  HRGN shape = CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, kCorner, kCorner);
  HRGN tail = CreatePolygonRgn(layout.tail, 3, WINDING);
  if (shape != nullptr && tail != nullptr) CombineRgn(shape, shape, tail, RGN_OR);
  if (tail != nullptr) DeleteObject(tail);
  return shape;
}

HRGN MakeBalloonShadow(HRGN shape) {
  HRGN shadow = CreateRectRgn(0, 0, 0, 0);
  if (shadow == nullptr) return nullptr;
  CombineRgn(shadow, shape, nullptr, RGN_COPY);
  OffsetRgn(shadow, kShadow, kShadow);
  return shadow;
}

HFONT CreateHintFont(HDC dc, const BalloonHintStyle& style) {
  const int height = std::clamp<std::int32_t>(style.font_height, 1, kMaxFontHeight);
  const int weight = style.font_bold ? FW_BOLD : FW_NORMAL;
  const int charset = std::clamp(style.font_charset, 0, 255);
  // A face name is at most LF_FACESIZE - 1 characters.
  const std::string face = style.font_name.substr(0, LF_FACESIZE - 1);
  HFONT font = MakeFont(face.c_str(), height, weight, charset);
  // The system gives another face when it lacks the one asked for.
  if (font != nullptr && FaceIs(dc, font, face.c_str())) return font;
  if (font != nullptr) DeleteObject(font);
  LOGFONTA gui = {};
  if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui) == 0) return nullptr;
  return MakeFont(gui.lfFaceName, height, weight, charset);
}

COLORREF ResolveColor(std::uint32_t color) {
  if ((color & 0x80000000u) != 0) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFFu;
}

}  // namespace zephlet::win32
