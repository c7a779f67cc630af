// The mouse: the pointer, presses and releases, enter and leave, and the hint's rest.
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

// The event's position is relative to the window's top left corner, and held_ carries the mask of
// buttons now held. For example, a cursor at (110, 45) over a window whose left is 100 and top is
// 40 gives (10, 5). While the capture holds, the position can be negative or lie beyond the
// window's size.
MouseEvent HeadlessPlatform::EventFor(MouseButton button) const {
  return {button, held_, cursor_x_ - form.bounds.left, cursor_y_ - form.bounds.top};
}

void HeadlessPlatform::MoveMouse(int32_t screen_x, int32_t screen_y) {
  cursor_x_ = screen_x;
  cursor_y_ = screen_y;
  // A move is reported over a shown part of the window, or anywhere while a press holds the
  // capture, so a drag that leaves the window still reports its moves.
  const bool reaches = captured_ || FormShowsAt(screen_x, screen_y);
  if (reaches && events_.on_mouse_move) events_.on_mouse_move(EventFor(MouseButton::kLeft));
  TrackPointer();
  // Every move over the window starts the hint's rest afresh.
  if (pointer_inside_ && !form.hint_text.empty() && held_ == 0) {
    HideHint();
    // The timer fires once, because its tick stops itself. It shows the hint only if the pointer
    // is still inside and the hint text is still set when the pause ends.
    hint_timer_ = StartTimer(form.hint_style.pause_ms, [this] {
      StopTimer(hint_timer_);
      hint_timer_ = 0;
      form.hint_showing = pointer_inside_ && !form.hint_text.empty();
    });
  }
}

void HeadlessPlatform::PressMouse(MouseButton button) {
  // A press where the window does not show is dropped, unless a button already holds the capture.
  // That covers a hidden window, a point outside the bounds and a point cut out by the region.
  if (!captured_ && !FormShowsAt(cursor_x_, cursor_y_)) return;
  HideHint();
  held_ |= held::Button(button);
  captured_ = true;
  // Only a left press arms a click, and any other press disarms it.
  click_pending_ = button == MouseButton::kLeft;
  if (events_.on_mouse_down) events_.on_mouse_down(EventFor(button));
}

void HeadlessPlatform::ReleaseMouse(MouseButton button) {
  // A release without capture, or of a button that is not held, is ignored.
  if (!captured_ || (held_ & held::Button(button)) == 0) return;
  held_ &= ~held::Button(button);
  const MouseEvent event = EventFor(button);
  // This tests the bounding rectangle, not the region. A left release over a cut-out part of the
  // rectangle still counts as a click.
  const bool inside_rect =
      event.x >= 0 && event.y >= 0 && event.x < form.bounds.width && event.y < form.bounds.height;
  if (button == MouseButton::kLeft && click_pending_ && inside_rect && events_.on_click)
    events_.on_click();
  click_pending_ = false;
  if (events_.on_mouse_up) events_.on_mouse_up(event);
  // The capture lasts while any button is still held. Only then can TrackPointer report a leave
  // that was put off during the drag.
  captured_ = held_ != 0;
  if (button == MouseButton::kRight && events_.on_context_menu)
    events_.on_context_menu(cursor_x_, cursor_y_);
  TrackPointer();
}

void HeadlessPlatform::ClickMouse(MouseButton button) {
  PressMouse(button);
  ReleaseMouse(button);
}

void HeadlessPlatform::DoubleClickMouse() {
  ClickMouse(MouseButton::kLeft);
  // If the first click leaves the pointer where the window does not show, there is no double click
  // and no second press.
  if (!FormShowsAt(cursor_x_, cursor_y_)) return;
  if (events_.on_double_click) events_.on_double_click();
  held_ |= held::kLeft;
  captured_ = true;
  click_pending_ = false;  // the second press of a double click makes no click
  MouseEvent event = EventFor(MouseButton::kLeft);
  // The kDouble flag marks this press as the second of a double click.
  event.held |= held::kDouble;
  if (events_.on_mouse_down) events_.on_mouse_down(event);
  ReleaseMouse(MouseButton::kLeft);
}

void HeadlessPlatform::TrackPointer() {
  const bool inside = FormShowsAt(cursor_x_, cursor_y_);
  if (inside && !pointer_inside_) {
    pointer_inside_ = true;
    if (events_.on_mouse_enter) events_.on_mouse_enter();
  } else if (!inside && pointer_inside_ && !captured_) {
    pointer_inside_ = false;
    HideHint();
    if (events_.on_mouse_leave) events_.on_mouse_leave();
  }
}

void HeadlessPlatform::HideHint() {
  form.hint_showing = false;
  if (hint_timer_ != 0) StopTimer(hint_timer_);
  hint_timer_ = 0;
}

}  // namespace zephlet::headless
