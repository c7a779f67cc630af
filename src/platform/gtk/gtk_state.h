// The state the files of the GTK backend share. Only the main thread touches it.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "graphics/bitmap.h"
#include "platform/gtk/double_click.h"
#include "platform/gtk/shape_store.h"
#include "platform/platform.h"

namespace zephlet::gtk {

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
  // Where the window is, as last placed: the window manager reports moves later.
  WindowBounds bounds = {0, 0, 150, 90};

  // What the character window shows: the window-sized area of `picture` whose
  // upper-left corner is at (source_x, source_y). Owned by the caller.
  const graphics::Bitmap* picture = nullptr;
  std::int32_t source_x = 0;
  std::int32_t source_y = 0;
  // The picture's cell in the window's size, converted for cairo; rebuilt when
  // the picture, its cell or the window's size changes.
  cairo_surface_t* cell = nullptr;
  bool cell_stale = true;

  // The shapes made from region data, and the one to give the window when it
  // next paints, so that shape and picture change together (null: none waiting).
  ShapeStore shapes;
  ShapeStore::ShapeHandle pending_shape;
  ShapeStore::ShapeHandle current_shape;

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
