// The balloon hint's look: its shape around the text, its place by the pointer,
// its font and colours. No window of its own; balloon_hint.cpp shows it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/platform.h"

namespace zephlet::win32 {

// A balloon in window coordinates: a rounded body holding the text, a tail
// whose tip points at the pointer, and the shadow the window's size includes.
struct BalloonLayout {
  POINT origin = {};  // the window's upper-left corner on the screen
  SIZE size = {};     // the window's size, shadow included
  RECT body = {};
  POINT tail[3] = {};  // two points on the body's edge, then the tip
  RECT text = {};
};

// The balloon for text of `text_size` pixels: above and to the right of
// `pointer`, the tail pointing down and left at it; turned to the left or
// downwards where it would leave `screen`, and kept on it.
BalloonLayout LayoutBalloon(SIZE text_size, POINT pointer, const RECT& screen);

// The body with its tail, as a new region (nullptr on failure).
HRGN MakeBalloonShape(const BalloonLayout& layout);
// `shape` moved down and to the right by the shadow's offset, as a new region.
HRGN MakeBalloonShadow(HRGN shape);

// The hint font: the style's face, bold or not, with the style's character
// height and character set; the face of the default GUI font, with the same
// height and weight, where the system lacks that face.
HFONT CreateHintFont(HDC dc, const BalloonHintStyle& style);

// A colour value of the style: 0x00BBGGRR, or a system colour number with the
// top bit set.
COLORREF ResolveColor(std::uint32_t color);

// The flags with which the text is measured and drawn.
constexpr UINT kHintTextFlags = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
// Longest line before the text wraps, in pixels.
constexpr int kHintTextWidth = 320;

}  // namespace zephlet::win32
