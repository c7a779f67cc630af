// Mouse input on the character window: buttons, clicks, moves, the pointer's
// entering and leaving, and the cursor.
//
// The events follow the order of platform.h: a left click is down, click, up; a
// double click adds double click, down (held::kDouble), up; a right click is
// down, up, context menu. While a button is held the server's implicit grab
// sends the moves and the release to this window wherever the pointer is.
//
// The server reports a double click as a plain press followed by a second
// press event; the second press of a double click is found here instead, by
// the desktop's double-click time and distance, and the server's own double
// and triple press events are ignored.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {
namespace {

// The pointer's look over the window, made once per display.
GdkCursor* FormCursor() {
  static GdkCursor* hand = nullptr;
  static bool looked_up = false;
  if (!looked_up) {
    looked_up = true;
    hand = gdk_cursor_new_from_name(gdk_display_get_default(), "pointer");
  }
  return State().cursor_kind == CursorKind::kHand ? hand : nullptr;
}

bool ButtonOf(guint number, MouseButton& button) {
  switch (number) {
    case GDK_BUTTON_PRIMARY:
      button = MouseButton::kLeft;
      return true;
    case GDK_BUTTON_MIDDLE:
      button = MouseButton::kMiddle;
      return true;
    case GDK_BUTTON_SECONDARY:
      button = MouseButton::kRight;
      return true;
    default:
      return false;  // wheels and extra buttons
  }
}

// The buttons and keys of an event's state, which is the state before the event.
unsigned HeldFrom(guint modifiers) {
  unsigned set = 0;
  if ((modifiers & GDK_SHIFT_MASK) != 0) set |= held::kShift;
  if ((modifiers & GDK_MOD1_MASK) != 0) set |= held::kAlt;
  if ((modifiers & GDK_CONTROL_MASK) != 0) set |= held::kCtrl;
  if ((modifiers & GDK_BUTTON1_MASK) != 0) set |= held::kLeft;
  if ((modifiers & GDK_BUTTON3_MASK) != 0) set |= held::kRight;
  if ((modifiers & GDK_BUTTON2_MASK) != 0) set |= held::kMiddle;
  return set;
}

std::int32_t Coordinate(double value) {
  return static_cast<std::int32_t>(std::floor(value));
}

// A point of the screen relative to where the window was put last. Not the
// event's own window coordinates: a move is carried out by the window manager
// later, and the moves of a drag reported meanwhile would be relative to the
// old place, so that the window would jump back and forth.
ScreenPoint WindowPoint(double x_root, double y_root) {
  const WindowBounds& bounds = State().bounds;
  return {static_cast<std::int32_t>(Coordinate(x_root) - static_cast<std::int64_t>(bounds.left)),
          static_cast<std::int32_t>(Coordinate(y_root) - static_cast<std::int64_t>(bounds.top))};
}

void Raise(const std::function<void(const MouseEvent&)>& handler, const MouseEvent& event) {
  if (handler) handler(event);
}

void Raise(const std::function<void()>& handler) {
  if (handler) handler();
}

void RaiseEnter() {
  GtkState& state = State();
  state.pointer_inside = true;
  state.leave_pending = false;
  Raise(state.events.on_mouse_enter);
}

void RaiseLeave() {
  GtkState& state = State();
  state.pointer_inside = false;
  state.leave_pending = false;
  HideBalloon();
  Raise(state.events.on_mouse_leave);
}

// Brings the entered state in line with where the pointer is: after a grab of
// another window (a menu) ended, or the last button was released.
void Reconcile() {
  GtkState& state = State();
  const bool over = PointerOverForm();
  if (over && !state.pointer_inside) {
    RaiseEnter();
  } else if (!over && state.pointer_inside) {
    RaiseLeave();
  } else {
    state.leave_pending = false;
  }
}

gboolean OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer) {
  GtkState& state = State();
  MouseButton button = MouseButton::kLeft;
  if (!IsForm(widget) || event->type != GDK_BUTTON_PRESS || !ButtonOf(event->button, button))
    return TRUE;
  const bool second = state.double_click.Press(button, event->time, Coordinate(event->x_root),
                                               Coordinate(event->y_root));
  HideBalloon();
  state.buttons_held |= held::Button(button);
  const ScreenPoint at = WindowPoint(event->x_root, event->y_root);
  const MouseEvent down = {
      button, HeldFrom(event->state) | held::Button(button) | (second ? held::kDouble : 0u), at.x,
      at.y};
  if (second) {
    // The second press of a double click makes no click of its own.
    state.left_pressed = false;
    Raise(state.events.on_double_click);
    if (!IsForm(widget)) return TRUE;
  } else if (button == MouseButton::kLeft) {
    state.left_pressed = true;
  }
  Raise(state.events.on_mouse_down, down);
  return TRUE;
}

gboolean OnButtonRelease(GtkWidget* widget, GdkEventButton* event, gpointer) {
  GtkState& state = State();
  MouseButton button = MouseButton::kLeft;
  if (!IsForm(widget) || !ButtonOf(event->button, button)) return TRUE;
  state.buttons_held &= ~held::Button(button);
  const ScreenPoint at = WindowPoint(event->x_root, event->y_root);
  const MouseEvent up = {button, HeldFrom(event->state) & ~held::Button(button), at.x, at.y};
  if (button == MouseButton::kLeft) {
    const WindowBounds& bounds = state.bounds;
    const bool inside = up.x >= 0 && up.y >= 0 && up.x < bounds.width && up.y < bounds.height;
    const bool click = state.left_pressed && inside;
    state.left_pressed = false;
    if (click) {
      Raise(state.events.on_click);
      if (!IsForm(widget)) return TRUE;
    }
  }
  Raise(state.events.on_mouse_up, up);
  if (!IsForm(widget)) return TRUE;
  if (state.buttons_held == 0 && state.leave_pending) {
    Reconcile();
    if (!IsForm(widget)) return TRUE;
  }
  if (button == MouseButton::kRight && state.events.on_context_menu) {
    const std::function<void(std::int32_t, std::int32_t)> on_context_menu =
        state.events.on_context_menu;
    on_context_menu(Coordinate(event->x_root), Coordinate(event->y_root));
  }
  return TRUE;
}

gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer) {
  GtkState& state = State();
  if (!IsForm(widget)) return TRUE;
  // While a button is held, moves arrive from anywhere on the screen.
  if (!state.pointer_inside && (state.buttons_held == 0 || PointerOverForm())) {
    RaiseEnter();
    if (!IsForm(widget)) return TRUE;
  }
  const unsigned now_held = HeldFrom(event->state);
  if ((now_held & (held::kLeft | held::kRight | held::kMiddle)) == 0) RestartHintPause();
  const ScreenPoint at = WindowPoint(event->x_root, event->y_root);
  Raise(state.events.on_mouse_move, {MouseButton::kLeft, now_held, at.x, at.y});
  return TRUE;
}

// Crossings that grabs make: one of another window (a menu) is not a move of the
// pointer, and its end brings the state in line with where the pointer is.
// True when the crossing is handled so.
bool HandleGrabCrossing(GtkWidget* widget, const GdkEventCrossing* event) {
  if (!IsForm(widget) || event->detail == GDK_NOTIFY_INFERIOR) return true;
  switch (event->mode) {
    case GDK_CROSSING_GRAB:
    case GDK_CROSSING_GTK_GRAB:
    case GDK_CROSSING_STATE_CHANGED:
      return true;
    case GDK_CROSSING_UNGRAB:
    case GDK_CROSSING_GTK_UNGRAB:
      Reconcile();
      return true;
    default:
      return false;
  }
}

gboolean OnEnter(GtkWidget* widget, GdkEventCrossing* event, gpointer) {
  GtkState& state = State();
  if (HandleGrabCrossing(widget, event)) return TRUE;
  if (state.pointer_inside) {
    state.leave_pending = false;
    return TRUE;
  }
  RaiseEnter();
  return TRUE;
}

gboolean OnLeave(GtkWidget* widget, GdkEventCrossing* event, gpointer) {
  GtkState& state = State();
  if (HandleGrabCrossing(widget, event) || !state.pointer_inside) return TRUE;
  // While a button is held the window keeps the pointer: the leave is decided
  // at the release.
  if (state.buttons_held != 0) {
    state.leave_pending = true;
    return TRUE;
  }
  RaiseLeave();
  return TRUE;
}

}  // namespace

void ConnectFormInput(GtkWidget* form) {
  gtk_widget_add_events(form, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                  GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                  GDK_LEAVE_NOTIFY_MASK);
  g_signal_connect(form, "button-press-event", G_CALLBACK(&OnButtonPress), nullptr);
  g_signal_connect(form, "button-release-event", G_CALLBACK(&OnButtonRelease), nullptr);
  g_signal_connect(form, "motion-notify-event", G_CALLBACK(&OnMotion), nullptr);
  g_signal_connect(form, "enter-notify-event", G_CALLBACK(&OnEnter), nullptr);
  g_signal_connect(form, "leave-notify-event", G_CALLBACK(&OnLeave), nullptr);
  gint time_ms = 400;
  gint distance = 5;
  g_object_get(gtk_widget_get_settings(form), "gtk-double-click-time", &time_ms,
               "gtk-double-click-distance", &distance, nullptr);
  State().double_click.SetLimits(static_cast<std::uint32_t>(std::max(time_ms, 0)), distance);
}

void ApplyFormCursor() {
  GtkWidget* form = State().form;
  if (form == nullptr) return;
  GdkWindow* window = gtk_widget_get_window(form);
  if (window != nullptr) gdk_window_set_cursor(window, FormCursor());
}

void SetFormCursor(CursorKind cursor) {
  State().cursor_kind = cursor;
  ApplyFormCursor();
}

bool PointerOverForm() {
  GtkWidget* form = State().form;
  if (form == nullptr) return false;
  GdkWindow* window = gtk_widget_get_window(form);
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(form));
  GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  if (window == nullptr || pointer == nullptr) return false;
  // The window under the pointer, by the input shapes of the windows on top.
  return gdk_device_get_window_at_position(pointer, nullptr, nullptr) == window;
}

void ResetFormInput() {
  GtkState& state = State();
  state.pointer_inside = false;
  state.left_pressed = false;
  state.leave_pending = false;
  state.buttons_held = 0;
  state.double_click.Reset();
}

}  // namespace zephlet::gtk
