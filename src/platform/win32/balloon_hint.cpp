// The balloon hint: a small topmost window of our own that never takes the
// focus or the mouse. It shows when the pointer has rested on the character
// window for the style's pause, above and to the right of the pointer.
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/balloon_gdi.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

constexpr UINT_PTR kHintTimer = 1;  // on the character window
constexpr const char* kBalloonClass = "ZephletBalloon";
// Longer texts are cut: a hint is a line or two.
constexpr std::size_t kMaxHintLength = 1024;

int HintLength(const std::string& text) {
  return static_cast<int>(std::min(text.size(), kMaxHintLength));
}

void PaintBalloon(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  const Win32State& state = State();
  if (dc != nullptr && state.balloon_visible) {
    const BalloonLayout& layout = state.balloon_layout;
    HRGN shape = MakeBalloonShape(layout);
    HRGN shadow = shape != nullptr ? MakeBalloonShadow(shape) : nullptr;
    HBRUSH shadow_brush = CreateSolidBrush(ResolveColor(state.hint_style.shadow_color));
    HBRUSH body_brush = CreateSolidBrush(ResolveColor(state.hint_style.color));
    if (shadow != nullptr && shadow_brush != nullptr) FillRgn(dc, shadow, shadow_brush);
    if (shape != nullptr && body_brush != nullptr) FillRgn(dc, shape, body_brush);
    if (shape != nullptr)
      FrameRgn(dc, shape, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    HGDIOBJ old_font =
        state.balloon_font != nullptr ? SelectObject(dc, state.balloon_font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColor(state.hint_style.font_color));
    RECT text = {layout.text.left, layout.text.top, layout.text.right, layout.text.bottom};
    DrawTextA(dc, state.hint_text.c_str(), HintLength(state.hint_text), &text, kHintTextFlags);
    if (old_font != nullptr) SelectObject(dc, old_font);
    if (body_brush != nullptr) DeleteObject(body_brush);
    if (shadow_brush != nullptr) DeleteObject(shadow_brush);
    if (shadow != nullptr) DeleteObject(shadow);
    if (shape != nullptr) DeleteObject(shape);
  }
  EndPaint(hwnd, &paint);
}

LRESULT CALLBACK BalloonProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT:
      PaintBalloon(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // the mouse goes to the window below
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_DESTROY:
      if (State().balloon == hwnd) {
        State().balloon = nullptr;
        State().balloon_visible = false;
      }
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

HWND EnsureBalloonWindow() {
  Win32State& state = State();
  if (state.balloon != nullptr) return state.balloon;
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = &BalloonProc;
  window_class.hInstance = state.instance;
  window_class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  window_class.lpszClassName = kBalloonClass;
  RegisterClassA(&window_class);  // fails harmlessly when already registered
  // Owned by the character window, so it stays above it.
  state.balloon =
      CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kBalloonClass, "",
                      WS_POPUP, 0, 0, 0, 0, state.form, nullptr, state.instance, nullptr);
  return state.balloon;
}

void StopHintPause() {
  Win32State& state = State();
  if (state.hint_pause && state.form != nullptr) KillTimer(state.form, kHintTimer);
  state.hint_pause = false;
}

ScreenRect ScreenOf(POINT point) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info) != FALSE)
    return {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// The size of the text in the hint font, which becomes the balloon's font.
PixelSize MeasureText(HWND balloon) {
  Win32State& state = State();
  HDC dc = GetDC(balloon);
  if (dc == nullptr) return {};
  if (state.balloon_font != nullptr) DeleteObject(state.balloon_font);
  state.balloon_font = CreateHintFont(dc, state.hint_style);
  HGDIOBJ old = state.balloon_font != nullptr ? SelectObject(dc, state.balloon_font) : nullptr;
  RECT bounds = {0, 0, kHintTextWidth, 0};
  DrawTextA(dc, state.hint_text.c_str(), HintLength(state.hint_text), &bounds,
            kHintTextFlags | DT_CALCRECT);
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(balloon, dc);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void ShowBalloon() {
  Win32State& state = State();
  HWND balloon = EnsureBalloonWindow();
  if (balloon == nullptr) return;
  POINT pointer = {};
  GetCursorPos(&pointer);
  const PixelSize text_size = MeasureText(balloon);
  state.balloon_layout = LayoutBalloon(text_size, {pointer.x, pointer.y}, ScreenOf(pointer));
  const BalloonLayout& layout = state.balloon_layout;
  // The window is the body, the tail and their shadow.
  HRGN shape = MakeBalloonShape(layout);
  HRGN shadow = shape != nullptr ? MakeBalloonShadow(shape) : nullptr;
  if (shape == nullptr || shadow == nullptr) {
    if (shape != nullptr) DeleteObject(shape);
    return;
  }
  CombineRgn(shape, shape, shadow, RGN_OR);
  DeleteObject(shadow);
  // From here on the window owns the region.
  if (SetWindowRgn(balloon, shape, FALSE) == 0) DeleteObject(shape);
  state.balloon_visible = true;
  SetWindowPos(balloon, HWND_TOPMOST, layout.origin.x, layout.origin.y, layout.size.width,
               layout.size.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(balloon, nullptr, FALSE);
  UpdateWindow(balloon);
}

}  // namespace

void SetFormHint(const std::string& text, const BalloonHintStyle& style) {
  Win32State& state = State();
  HideBalloon();
  state.hint_text = text;
  state.hint_style = style;
}

void RestartHintPause() {
  Win32State& state = State();
  if (state.hint_text.empty() || state.form == nullptr || state.balloon_visible) return;
  // Setting the same timer again starts its pause afresh.
  const UINT pause = std::max<UINT>(state.hint_style.pause_ms, USER_TIMER_MINIMUM);
  state.hint_pause = SetTimer(state.form, kHintTimer, pause, nullptr) != 0;
}

bool OnHintTimer(UINT_PTR id) {
  if (id != kHintTimer) return false;
  StopHintPause();
  Win32State& state = State();
  // Not while a button is held (the window then has the mouse).
  if (!state.hint_text.empty() && GetCapture() != state.form && PointerOverForm()) ShowBalloon();
  return true;
}

void HideBalloon() {
  Win32State& state = State();
  StopHintPause();
  if (state.balloon != nullptr && state.balloon_visible) ShowWindow(state.balloon, SW_HIDE);
  state.balloon_visible = false;
  if (state.balloon_font != nullptr) DeleteObject(state.balloon_font);
  state.balloon_font = nullptr;
}

void DestroyBalloon() {
  Win32State& state = State();
  HideBalloon();
  if (state.balloon != nullptr) DestroyWindow(state.balloon);
  state.balloon = nullptr;
}

}  // namespace zephlet::win32
