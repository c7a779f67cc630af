// The character window's picture: the window-sized cell of the picture, made
// into a surface like the window's once per distinct cell, and painted from it.
// On a window with an alpha channel the cell is transparent outside the shape
// it goes with, so a cell is made once per distinct picture and shape.
#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/gtk/cell_alpha.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"
#include "platform/gtk/picture_cell.h"

namespace zephlet::gtk {
namespace {

// cairo's largest surface side.
constexpr int kMaxCellSide = 32767;

// A surface like the form's window (on X11 a pixmap in the server) painted
// from `pixels`, width x height in cairo's RGB24, or in its ARGB32 for a window
// with an alpha channel; null when one cannot be made.
// On a desktop of scale N the surface has N x N screen pixels for each pixel, a
// block of its colour.
SurfaceRef MakeCellSurface(int width, int height, std::vector<std::uint32_t>& pixels) {
  GdkWindow* window = gtk_widget_get_window(State().form);
  const bool alpha = State().cell_alpha;
  const cairo_format_t format = alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
  const int stride = width * 4;
  if (window == nullptr || cairo_format_stride_for_width(format, width) != stride) return {};
  SurfaceRef surface(gdk_window_create_similar_surface(
      window, alpha ? CAIRO_CONTENT_COLOR_ALPHA : CAIRO_CONTENT_COLOR, width, height));
  if (surface.get() == nullptr || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return {};
  SurfaceRef image(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels.data()), format, width, height, stride));
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  const bool painted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (!painted) return {};
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace

void ChooseFormVisual(GtkWidget* form) {
  GtkState& state = State();
  GdkScreen* screen = gtk_widget_get_screen(form);
  GdkVisual* visual =
      gdk_screen_is_composited(screen) ? gdk_screen_get_rgba_visual(screen) : nullptr;
  state.cell_alpha = visual != nullptr;
  if (visual != nullptr) gtk_widget_set_visual(form, visual);
}

void RefreshCell() {
  GtkState& state = State();
  if (!state.cell_stale || state.form == nullptr || !gtk_widget_get_realized(state.form)) return;
  state.cell_stale = false;
  // Cells of another scale have the wrong size in the screen's pixels.
  if (const int scale = gtk_widget_get_scale_factor(state.form); scale != state.cell_scale) {
    state.cells.Clear();
    state.cell_scale = scale;
  }
  const int width = std::clamp(state.bounds.width, 1, kMaxCellSide);
  const int height = std::clamp(state.bounds.height, 1, kMaxCellSide);
  SurfaceRef cell;
  try {
    state.cell_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    FillPictureCell(state.picture, state.source_x, state.source_y, width, height,
                    state.cell_pixels);
    // The shape the window shows this cell with: the one waiting, if any.
    if (state.cell_alpha) {
      const ShapeStore::ShapeHandle& shape =
          state.pending_shape != nullptr ? state.pending_shape : state.current_shape;
      MaskCellToShape(shape.get(), width, height, state.cell_pixels);
    }
    if (const SurfaceRef* found = state.cells.Find(width, height, state.cell_pixels)) {
      cell = *found;
    } else if (SurfaceRef made = MakeCellSurface(width, height, state.cell_pixels);
               made.get() != nullptr) {
      cell = state.cells.Add(width, height, state.cell_pixels, std::move(made));
    }
  } catch (const std::bad_alloc&) {
    // A window too large to hold its picture shows the background colour.
    state.cell_pixels = {};
  }
  state.shown_cell = std::move(cell);
}

gboolean DrawForm(GtkWidget* widget, cairo_t* cr, gpointer) {
  if (!IsForm(widget)) return FALSE;
  // A shape still waiting (it is given before the paint begins) goes with this picture.
  ApplyPendingShape();
  RefreshCell();
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  if (cairo_surface_t* cell = State().shown_cell.get(); cell != nullptr) {
    cairo_set_source_surface(cr, cell, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  } else {
    cairo_set_source_rgb(cr, ((kCellBackground >> 16) & 0xFF) / 255.0,
                         ((kCellBackground >> 8) & 0xFF) / 255.0, (kCellBackground & 0xFF) / 255.0);
  }
  cairo_paint(cr);
  return TRUE;
}

void ReleaseCell() {
  GtkState& state = State();
  state.shown_cell = {};
  state.cells.Clear();
  state.cell_pixels = {};
  state.cell_stale = true;
  state.server_paints = false;
  state.server_background = {};
}

}  // namespace zephlet::gtk
