/*
 * Builds the GDI pieces of the balloon hint: the body-and-tail region, its shadow as a shifted
 * copy, the hint font falling back to the default GUI font's face, and style colours as COLORREFs.
 * Returned regions and fonts are new objects that the caller deletes.
 */
#include "platform/win32/balloon_gdi.h"

#include <algorithm>
#include <string>

namespace zephlet::win32 {
namespace {

// Selects the font just long enough to read the face the system actually matched, then puts the
// previous object back so the device context is left as it was.
bool FaceIs(HDC dc, HFONT font, const char* face) {
  HGDIOBJ old = SelectObject(dc, font);
  char actual[LF_FACESIZE] = {};
  const int length = GetTextFaceA(dc, LF_FACESIZE, actual);
  SelectObject(dc, old);
  return length > 0 && lstrcmpiA(actual, face) == 0;
}

// A negative height asks GDI for the character height rather than the cell height.
HFONT MakeFont(const char* face, int height, int weight, int charset) {
  return CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, static_cast<DWORD>(charset),
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace

HRGN MakeBalloonShape(const BalloonLayout& layout) {
  const ScreenRect& body = layout.body;
  HRGN shape = CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, kBalloonCorner,
                                  kBalloonCorner);
  POINT tail[3];
  for (int i = 0; i < 3; ++i) tail[i] = {layout.tail[i].x, layout.tail[i].y};
  HRGN tail_region = CreatePolygonRgn(tail, 3, WINDING);
  if (shape != nullptr && tail_region != nullptr) CombineRgn(shape, shape, tail_region, RGN_OR);
  if (tail_region != nullptr) DeleteObject(tail_region);
  return shape;
}

HRGN MakeBalloonShadow(HRGN shape) {
  HRGN shadow = CreateRectRgn(0, 0, 0, 0);
  if (shadow == nullptr) return nullptr;
  CombineRgn(shadow, shape, nullptr, RGN_COPY);
  OffsetRgn(shadow, kBalloonShadow, kBalloonShadow);
  return shadow;
}

HFONT CreateHintFont(HDC dc, const BalloonHintStyle& style) {
  // Clamped to 1 through kMaxHintFontHeight, so a zero or negative style height still gives a
  // font.
  const int height = std::clamp<std::int32_t>(style.font_height, 1, kMaxHintFontHeight);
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
  // With the top bit set, the low byte is a system colour number, so 0x80000005 gives
  // GetSysColor(5); otherwise the top byte is dropped, so 0x0100FF00 gives 0x0000FF00.
  if ((color & 0x80000000u) != 0) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFFu;
}

}  // namespace zephlet::win32
