// The balloon hint in GDI terms: the regions of its shape and shadow, its font and
// colours. The layout itself is platform/balloon_layout.h; balloon_hint.cpp shows it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/balloon_layout.h"
#include "platform/platform.h"

namespace zephlet::win32 {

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

}  // namespace zephlet::win32
