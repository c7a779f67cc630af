// The state the files of the GTK backend share. Only the main thread touches it.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/gtk/cell_cache.h"
#include "platform/gtk/double_click.h"
#include "platform/gtk/shape_store.h"
#include "platform/platform.h"

namespace zephlet::gtk {

// A counted reference to a cairo surface.
class SurfaceRef {
 public:
  SurfaceRef() = default;
  // Takes over the reference the caller holds.
  explicit SurfaceRef(cairo_surface_t* surface) : surface_(surface) {}
  SurfaceRef(const SurfaceRef& other) : surface_(other.surface_) {
    if (surface_ != nullptr) cairo_surface_reference(surface_);
  }
  SurfaceRef(SurfaceRef&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}
  SurfaceRef& operator=(SurfaceRef other) noexcept {
    std::swap(surface_, other.surface_);
    return *this;
  }
  ~SurfaceRef() {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
  }
  cairo_surface_t* get() const { return surface_; }

 private:
  cairo_surface_t* surface_ = nullptr;
};

// The pixels of the cells kept made up (the server keeps as much again).
inline constexpr std::size_t kCellBudgetBytes = 8u << 20;
// The shapes the X server keeps for the window, and their rectangles in all
// (8 bytes each in the server).
inline constexpr std::size_t kServerShapes = 256;
inline constexpr std::size_t kServerShapeRects = 1u << 20;

struct GtkState {
  // The caption of the character window.
  std::string title = "Zephlet";
  FormWindowEvents events;
  // The handlers of a destroyed window, kept alive until the next window is
  // made: the window may be destroyed from inside one of them.
  FormWindowEvents retired_events;

  // The loop RunMessageLoop runs; null when none runs.
  GMainLoop* loop = nullptr;
  // Quit was called before the loop ran: it returns at once.
  bool quit_requested = false;

  // The character window, a top-level GtkWindow, and whether it is shown.
  GtkWidget* form = nullptr;
  bool form_shown = false;
  // Where the window is: where the window manager reported it, or where it was
  // last asked to be while that is not reported yet (window.cpp).
  WindowBounds bounds = {0, 0, 150, 90};

  // What the character window shows: the window-sized area of `picture` whose
  // upper-left corner is at (source_x, source_y). Owned by the caller.
  const graphics::Bitmap* picture = nullptr;
  std::int32_t source_x = 0;
  std::int32_t source_y = 0;
  // The surfaces made for the cells shown so far (on X11 pixmaps in the
  // server), the one the window shows, and whether the picture, its cell, the
  // window's size or (with `cell_alpha`) its shape changed since it was
  // chosen. `cell_pixels` is where a cell is converted before it is looked up.
  CellCache<SurfaceRef> cells{kCellBudgetBytes};
  // The desktop's scale the cells were made for.
  int cell_scale = 1;
  // The window has an alpha channel: its cells are transparent outside the
  // shape they are shown with (paint.cpp).
  bool cell_alpha = false;
  SurfaceRef shown_cell;
  bool cell_stale = true;
  std::vector<std::uint32_t> cell_pixels;
  // The X server paints the window from its background, `server_background`.
  bool server_paints = false;
  SurfaceRef server_background;
  // The idle source that gives the window its waiting picture and shape at once
  // (0: none waiting).
  guint present_source = 0;

  // The shapes made from region data, and the one to give the window when it
  // next paints, so that shape and picture change together (null: none waiting).
  ShapeStore shapes;
  ShapeStore::ShapeHandle pending_shape;
  ShapeStore::ShapeHandle current_shape;
  // The shapes the X server holds on child windows of `server_shapes_parent`,
  // the form's X window.
  ServerShapeCache server_shapes{kServerShapes, kServerShapeRects};
  unsigned long server_shapes_parent = 0;

  // The pointer over the window.
  CursorKind cursor_kind = CursorKind::kArrow;

  // Mouse tracking. `pointer_inside`: on_mouse_enter was raised and
  // on_mouse_leave not yet. `left_pressed`: a left press on the window awaits
  // its release, which makes a click. `leave_pending`: the pointer left while a
  // button was held; the leave is decided when the last button is released.
  bool pointer_inside = false;
  bool left_pressed = false;
  bool leave_pending = false;
  unsigned buttons_held = 0;  // held::kLeft | held::kRight | held::kMiddle
  DoubleClickDetector double_click;

  // The balloon hint: its text and look (balloon_hint.cpp shows it).
  std::string hint_text;
  BalloonHintStyle hint_style;

  // Platform timers by number, with their GLib source ids.
  struct Timer {
    guint source = 0;
    std::function<void()> on_tick;
  };
  std::map<int, Timer> timers;
  int last_timer = 0;

  // The source that serves hand-overs from other threads.
  GSource* hand_over = nullptr;
};

GtkState& State();

}  // namespace zephlet::gtk
