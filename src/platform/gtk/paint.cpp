// Painting the character window: the window-sized cell of the picture,
// converted once per change into a cairo surface and painted from it.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics/bitmap.h"
#include "graphics/color.h"
#include "graphics/pixel_format.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {
namespace {

// Where the picture does not reach: the face colour of buttons, as the
// Windows window's background.
constexpr std::uint32_t kBackground = 0xF0F0F0;

std::uint32_t ToPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

// One row of the cell from picture row `y`, columns [left, right) of the
// picture to cell columns starting at `to`.
void ConvertRow(const graphics::Bitmap& picture, std::int32_t y, std::int32_t left,
                std::int32_t right, std::uint32_t* to) {
  switch (picture.GetPixelFormat()) {
    case graphics::PixelFormat::k24Bit: {
      const std::uint8_t* from = picture.Row(y) + static_cast<std::size_t>(left) * 3;
      for (std::int32_t x = left; x < right; ++x, from += 3)
        *to++ = ToPixel(from[2], from[1], from[0]);
      break;
    }
    case graphics::PixelFormat::k32Bit: {
      const std::uint8_t* from = picture.Row(y) + static_cast<std::size_t>(left) * 4;
      for (std::int32_t x = left; x < right; ++x, from += 4)
        *to++ = ToPixel(from[2], from[1], from[0]);
      break;
    }
    default:
      for (std::int32_t x = left; x < right; ++x) {
        const graphics::Color c = picture.Pixel(x, y);
        *to++ = ToPixel(graphics::RedOf(c), graphics::GreenOf(c), graphics::BlueOf(c));
      }
      break;
  }
}

// Fills the cell surface from the picture's area at the source offset.
void FillCell(cairo_surface_t* cell) {
  const GtkState& state = State();
  cairo_surface_flush(cell);
  const int width = cairo_image_surface_get_width(cell);
  const int height = cairo_image_surface_get_height(cell);
  const int stride = cairo_image_surface_get_stride(cell);
  unsigned char* data = cairo_image_surface_get_data(cell);
  for (int row = 0; row < height; ++row) {
    auto* line = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(stride) * row);
    std::fill(line, line + width, kBackground);
  }
  const graphics::Bitmap* picture = state.picture;
  if (picture != nullptr) {
    // The cell in picture coordinates, cut to the picture (64-bit: the offsets
    // may be anything).
    const std::int64_t sx = state.source_x;
    const std::int64_t sy = state.source_y;
    const std::int64_t left = std::max<std::int64_t>(sx, 0);
    const std::int64_t top = std::max<std::int64_t>(sy, 0);
    const std::int64_t right = std::min<std::int64_t>(sx + width, picture->Width());
    const std::int64_t bottom = std::min<std::int64_t>(sy + height, picture->Height());
    for (std::int64_t y = top; y < bottom && left < right; ++y) {
      auto* line = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(stride) *
                                                               static_cast<std::size_t>(y - sy));
      ConvertRow(*picture, static_cast<std::int32_t>(y), static_cast<std::int32_t>(left),
                 static_cast<std::int32_t>(right), line + (left - sx));
    }
  }
  cairo_surface_mark_dirty(cell);
}

// The cell in the window's size, made afresh when that changed.
cairo_surface_t* EnsureCell(int width, int height) {
  GtkState& state = State();
  if (state.cell != nullptr && (cairo_image_surface_get_width(state.cell) != width ||
                                cairo_image_surface_get_height(state.cell) != height)) {
    ReleaseCell();
  }
  if (state.cell == nullptr) {
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(cell) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(cell);
      return nullptr;
    }
    state.cell = cell;
    state.cell_stale = true;
  }
  if (state.cell_stale) {
    FillCell(state.cell);
    state.cell_stale = false;
  }
  return state.cell;
}

}  // namespace

gboolean DrawForm(GtkWidget* widget, cairo_t* cr, gpointer) {
  if (!IsForm(widget)) return FALSE;
  // A shape still waiting (it is given before the paint begins) goes with this picture.
  ApplyPendingShape();
  const WindowBounds& bounds = State().bounds;
  cairo_surface_t* cell = EnsureCell(std::max(bounds.width, 1), std::max(bounds.height, 1));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (cell != nullptr) {
    cairo_set_source_surface(cr, cell, 0, 0);
  } else {
    cairo_set_source_rgb(cr, 0xF0 / 255.0, 0xF0 / 255.0, 0xF0 / 255.0);
  }
  cairo_paint(cr);
  return TRUE;
}

void ReleaseCell() {
  GtkState& state = State();
  if (state.cell != nullptr) cairo_surface_destroy(state.cell);
  state.cell = nullptr;
  state.cell_stale = true;
}

}  // namespace zephlet::gtk
