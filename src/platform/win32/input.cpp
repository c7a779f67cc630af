// Mouse input on the character window: buttons, clicks, moves, the pointer's
// entering and leaving, and the cursor.
//
// The events follow the order of platform.h: a left click is down, click, up; a
// double click adds double click, down (held::kDouble), up; a right click is
// down, up, context menu. A press captures the mouse until no button is held,
// so a drag keeps reaching the window.
#include <windows.h>

#include <cstdint>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

constexpr WPARAM kButtonFlags = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
constexpr WORD kArrowCursor = 32512;
constexpr WORD kHandCursor = 32649;

// The buttons and keys held after the event, from the message's MK_ flags.
unsigned HeldFrom(WPARAM wparam) {
  unsigned set = 0;
  if ((wparam & MK_SHIFT) != 0) set |= held::kShift;
  if (GetKeyState(VK_MENU) < 0) set |= held::kAlt;
  if ((wparam & MK_CONTROL) != 0) set |= held::kCtrl;
  if ((wparam & MK_LBUTTON) != 0) set |= held::kLeft;
  if ((wparam & MK_RBUTTON) != 0) set |= held::kRight;
  if ((wparam & MK_MBUTTON) != 0) set |= held::kMiddle;
  return set;
}

// Client coordinates are signed 16-bit values: left of or above the window
// while the mouse is captured they are negative.
POINT PointFrom(LPARAM lparam) {
  return {static_cast<std::int16_t>(LOWORD(lparam)), static_cast<std::int16_t>(HIWORD(lparam))};
}

MouseEvent MakeEvent(MouseButton button, WPARAM wparam, LPARAM lparam, unsigned extra = 0) {
  const POINT point = PointFrom(lparam);
  return {button, HeldFrom(wparam) | extra, point.x, point.y};
}

void Raise(const std::function<void(const MouseEvent&)>& handler, const MouseEvent& event) {
  if (handler) handler(event);
}

void Raise(const std::function<void()>& handler) {
  if (handler) handler();
}

void TrackLeave(HWND hwnd) {
  TRACKMOUSEEVENT track = {};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = hwnd;
  TrackMouseEvent(&track);
}

void RaiseLeave() {
  Win32State& state = State();
  state.pointer_inside = false;
  state.leave_pending = false;
  HideBalloon();
  Raise(state.events.on_mouse_leave);
}

// The window no longer holds the mouse: a leave that waited for it happens now
// if the pointer is elsewhere; otherwise the leave is tracked again.
void OnCaptureEnded(HWND hwnd) {
  Win32State& state = State();
  if (!state.pointer_inside || GetCapture() == hwnd) return;
  if (!PointerOverForm()) {
    RaiseLeave();
    return;
  }
  state.leave_pending = false;
  TrackLeave(hwnd);
}

void OnMouseLeave(HWND hwnd) {
  Win32State& state = State();
  if (!state.pointer_inside) return;
  if (GetCapture() == hwnd) {
    state.leave_pending = true;
    return;
  }
  RaiseLeave();
}

void OnMouseMove(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  Win32State& state = State();
  // While the mouse is captured, moves arrive from anywhere on the screen.
  if (!state.pointer_inside && (GetCapture() != hwnd || PointerOverForm())) {
    state.pointer_inside = true;
    TrackLeave(hwnd);
    Raise(state.events.on_mouse_enter);
    if (!IsForm(hwnd)) return;
  }
  if ((wparam & kButtonFlags) == 0) RestartHintPause();
  Raise(state.events.on_mouse_move, MakeEvent(MouseButton::kLeft, wparam, lparam));
}

void OnButtonDown(HWND hwnd, MouseButton button, WPARAM wparam, LPARAM lparam, unsigned extra = 0) {
  Win32State& state = State();
  HideBalloon();
  SetCapture(hwnd);
  Raise(state.events.on_mouse_down, MakeEvent(button, wparam, lparam, extra));
}

void OnButtonUp(HWND hwnd, MouseButton button, WPARAM wparam, LPARAM lparam) {
  Win32State& state = State();
  const MouseEvent event = MakeEvent(button, wparam, lparam);
  if (button == MouseButton::kLeft) {
    RECT client = {};
    GetClientRect(hwnd, &client);
    const POINT point = {event.x, event.y};
    const bool click = state.left_pressed && PtInRect(&client, point) != FALSE;
    state.left_pressed = false;
    if (click) {
      Raise(state.events.on_click);
      if (!IsForm(hwnd)) return;
    }
  }
  Raise(state.events.on_mouse_up, event);
  if (!IsForm(hwnd)) return;
  if ((wparam & kButtonFlags) == 0 && GetCapture() == hwnd) ReleaseCapture();
  if (button == MouseButton::kRight && state.events.on_context_menu) {
    POINT screen = {event.x, event.y};
    ClientToScreen(hwnd, &screen);
    state.events.on_context_menu(screen.x, screen.y);
  }
}

}  // namespace

bool HandleFormMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Win32State& state = State();
  if (!IsForm(hwnd)) return false;
  switch (msg) {
    case WM_MOUSEMOVE:
      OnMouseMove(hwnd, wparam, lparam);
      return true;
    case WM_LBUTTONDOWN:
      state.left_pressed = true;
      OnButtonDown(hwnd, MouseButton::kLeft, wparam, lparam);
      return true;
    case WM_LBUTTONDBLCLK:
      // The second press of a double click makes no click of its own.
      state.left_pressed = false;
      HideBalloon();
      SetCapture(hwnd);
      Raise(state.events.on_double_click);
      if (!IsForm(hwnd)) return true;
      Raise(state.events.on_mouse_down,
            MakeEvent(MouseButton::kLeft, wparam, lparam, held::kDouble));
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      OnButtonDown(hwnd, MouseButton::kRight, wparam, lparam);
      return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      OnButtonDown(hwnd, MouseButton::kMiddle, wparam, lparam);
      return true;
    case WM_LBUTTONUP:
      OnButtonUp(hwnd, MouseButton::kLeft, wparam, lparam);
      return true;
    case WM_RBUTTONUP:
      OnButtonUp(hwnd, MouseButton::kRight, wparam, lparam);
      return true;
    case WM_MBUTTONUP:
      OnButtonUp(hwnd, MouseButton::kMiddle, wparam, lparam);
      return true;
    case WM_MOUSELEAVE:
      OnMouseLeave(hwnd);
      return true;
    case WM_CAPTURECHANGED:
      OnCaptureEnded(hwnd);
      return true;
    default:
      return false;
  }
}

void SetFormCursor(CursorKind cursor) {
  HCURSOR handle = nullptr;
  if (cursor == CursorKind::kHand) handle = LoadCursorA(nullptr, MAKEINTRESOURCEA(kHandCursor));
  if (handle == nullptr) handle = LoadCursorA(nullptr, MAKEINTRESOURCEA(kArrowCursor));
  State().cursor = handle;
}

bool ApplyFormCursor() {
  HCURSOR cursor = State().cursor;
  if (cursor == nullptr) return false;
  SetCursor(cursor);
  return true;
}

bool PointerOverForm() {
  const Win32State& state = State();
  if (state.form == nullptr) return false;
  POINT point = {};
  if (GetCursorPos(&point) == FALSE) return false;
  HWND under = WindowFromPoint(point);
  return under != nullptr && (under == state.form || under == state.balloon);
}

}  // namespace zephlet::win32
