// The state the files of the Win32 backend share. Only the main thread touches it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "graphics/bitmap.h"
#include "platform/platform.h"
#include "platform/win32/balloon_layout.h"

namespace zephlet::win32 {

struct Win32State {
  HINSTANCE instance = nullptr;
  // The caption of the character window.
  std::string title = "Zephlet";
  FormWindowEvents events;
  // The handlers of a destroyed window, kept alive until the next window is
  // made: the window may be destroyed from inside one of them.
  FormWindowEvents retired_events;

  // The character window and the message-only window that serves hand-overs
  // and platform timers.
  HWND form = nullptr;
  HWND hand_over = nullptr;

  // What the character window shows: the window-sized area of `picture` whose
  // upper-left corner is at (source_x, source_y). Owned by the caller.
  const graphics::Bitmap* picture = nullptr;
  std::int32_t source_x = 0;
  std::int32_t source_y = 0;
  // The pointer over the client area; the arrow when null.
  HCURSOR cursor = nullptr;

  // Mouse tracking. `pointer_inside`: on_mouse_enter was raised and
  // on_mouse_leave not yet. `left_pressed`: a left press on the window awaits
  // its release, which makes a click. `leave_pending`: the pointer left while
  // the window held the mouse; the leave is decided when the capture ends.
  bool pointer_inside = false;
  bool left_pressed = false;
  bool leave_pending = false;

  // The balloon hint: its text and look, its window (made on first show), and
  // while it shows, its font and layout. `hint_pause`: the pause timer runs.
  std::string hint_text;
  BalloonHintStyle hint_style;
  HWND balloon = nullptr;
  bool balloon_visible = false;
  HFONT balloon_font = nullptr;
  BalloonLayout balloon_layout;
  bool hint_pause = false;

  // Platform timers by number; the number is also the Win32 timer id on the
  // hand-over window.
  std::map<int, std::function<void()>> timers;
  int last_timer = 0;

  // The window shapes made from region data, by number (numbers are not used twice),
  // and the one whose copy the window has (0: none of them).
  std::map<int, HRGN> regions;
  int last_region = 0;
  int form_region = 0;

  // What the system last reported of the display and of the character window, kept
  // while the window exists, since the window is told of every change: the display's
  // size and work area are dropped on WM_DISPLAYCHANGE and WM_SETTINGCHANGE, and the
  // window's bounds follow every WM_WINDOWPOSCHANGED, whoever moved it.
  std::optional<ScreenSize> screen_size;
  std::optional<ScreenRect> work_area;
  std::optional<WindowBounds> form_bounds;

  // The completion handlers of the plays whose notices are awaited, by media
  // device number, in the order of the plays.
  std::map<std::uint32_t, std::deque<std::function<void(unsigned)>>> media_notices;
};

Win32State& State();

}  // namespace zephlet::win32
