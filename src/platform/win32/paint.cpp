// Painting the character window: the window-sized area of the picture, copied
// as a device-independent bitmap.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graphics/bitmap.h"
#include "graphics/palette.h"
#include "graphics/pixel_format.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

// A bitmap header with room for the largest colour table.
struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// The colour table of an indexed bitmap: its palette's colours, or grey
// levels (8 bits) and black and white (1 bit) without one.
void FillColorTable(const graphics::Bitmap& picture, DibInfo& info) {
  const int bits = picture.BitsPerPixel();
  const std::size_t count = std::size_t{1} << bits;
  const graphics::PaletteHandle& palette = picture.GetPalette();
  for (std::size_t i = 0; i < count; ++i) {
    RGBQUAD& entry = info.colors[i];
    if (palette) {
      const graphics::Color c = palette->GetColor(i);
      entry = {graphics::BlueOf(c), graphics::GreenOf(c), graphics::RedOf(c), 0};
    } else {
      const auto level = static_cast<BYTE>(bits == 1 ? (i == 0 ? 0 : 255) : i);
      entry = {level, level, level, 0};
    }
  }
  info.header.biClrUsed = static_cast<DWORD>(count);
}

// The header of `rows` rows of `picture`, stored top to bottom (a negative
// height), each row padded to 4 bytes as in the bitmap. False when the bitmap's
// rows do not have the layout a DIB has.
bool DescribeRows(const graphics::Bitmap& picture, std::int32_t rows, DibInfo& info) {
  const int bits = picture.BitsPerPixel();
  const std::uint64_t dib_stride = graphics::AlignedRowBytes(
      static_cast<std::uint64_t>(picture.Width()), static_cast<std::uint64_t>(bits), 32);
  if (dib_stride != picture.Stride()) return false;
  const std::uint64_t needed = dib_stride * static_cast<std::uint64_t>(picture.Height());
  if (picture.Pixels().size() < needed) return false;
  info = {};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = picture.Width();
  info.header.biHeight = -rows;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits);
  info.header.biCompression = BI_RGB;
  if (graphics::IsIndexed(picture.GetPixelFormat())) FillColorTable(picture, info);
  return true;
}

// Copies the part of the picture that falls into the client area; returns the
// client rectangle it covers (empty when none).
RECT DrawPicture(HDC dc, const RECT& client) {
  const Win32State& state = State();
  const graphics::Bitmap& picture = *state.picture;
  // The client area in picture coordinates, cut to the picture (64-bit: the
  // offsets may be anything).
  const std::int64_t sx = state.source_x;
  const std::int64_t sy = state.source_y;
  const std::int64_t left = std::max<std::int64_t>(sx, 0);
  const std::int64_t top = std::max<std::int64_t>(sy, 0);
  const std::int64_t right = std::min<std::int64_t>(sx + client.right, picture.Width());
  const std::int64_t bottom = std::min<std::int64_t>(sy + client.bottom, picture.Height());
  if (left >= right || top >= bottom) return {};
  const auto rows = static_cast<std::int32_t>(bottom - top);
  DibInfo info;
  if (!DescribeRows(picture, rows, info)) return {};
  // The DIB starts at the first row shown and holds exactly the rows shown, so
  // its first scan line is the top one whatever the source origin convention.
  const std::uint8_t* first_row = picture.Pixels().data() + picture.Stride() * top;
  const RECT target = {static_cast<LONG>(left - sx), static_cast<LONG>(top - sy),
                       static_cast<LONG>(right - sx), static_cast<LONG>(bottom - sy)};
  SetDIBitsToDevice(dc, target.left, target.top, static_cast<DWORD>(right - left),
                    static_cast<DWORD>(rows), static_cast<int>(left), 0, 0, static_cast<UINT>(rows),
                    first_row, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
  return target;
}

// The picture over the whole client area: where it does not reach, the window's
// background colour; nothing to fill when it covers the window, as the character's cell
// does at every frame.
void DrawForm(HWND hwnd, HDC dc) {
  if (State().picture == nullptr) return;
  RECT client = {};
  GetClientRect(hwnd, &client);
  const RECT covered = DrawPicture(dc, client);
  if (EqualRect(&covered, &client) == FALSE) {
    // The window's own DC keeps its clipping from use to use.
    const int saved = SaveDC(dc);
    if (!IsRectEmpty(&covered)) {
      ExcludeClipRect(dc, covered.left, covered.top, covered.right, covered.bottom);
    }
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RestoreDC(dc, saved);
  }
}

}  // namespace

void PaintForm(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  if (dc != nullptr) DrawForm(hwnd, dc);
  EndPaint(hwnd, &paint);
}

void PaintFormNow(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  DrawForm(hwnd, dc);
  ReleaseDC(hwnd, dc);
  // All of the window is painted: a paint that was due has nothing left to do.
  ValidateRect(hwnd, nullptr);
}

}  // namespace zephlet::win32
