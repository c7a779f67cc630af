// The character window: its class, creation and end, place, visibility, shape,
// picture, and the window procedure that hands each message to its file.
#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "graphics/region_boxes.h"
#include "graphics/region_data.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

constexpr const char* kFormClass = "TFrmMain";
constexpr int kCreateWidth = 150;
constexpr int kCreateHeight = 90;

// Keeps the cached bounds true for every change of place or size, the player's own and
// any other (a window manager's, the system's).
void NoteFormPosition(const WINDOWPOS& pos) {
  Win32State& state = State();
  if (pos.hwnd != state.form || !state.form_bounds) return;
  WindowBounds& bounds = *state.form_bounds;
  if ((pos.flags & SWP_NOMOVE) == 0) {
    bounds.left = pos.x;
    bounds.top = pos.y;
  }
  if ((pos.flags & SWP_NOSIZE) == 0) {
    bounds.width = pos.cx;
    bounds.height = pos.cy;
  }
}

LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (HandleFormMouse(hwnd, msg, wparam, lparam)) return 0;
  Win32State& state = State();
  switch (msg) {
    case WM_PAINT:
      PaintForm(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Answered by the form, so that nothing flickers under the picture.
      if (state.events.on_erase_background && state.events.on_erase_background()) return 1;
      break;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT && ApplyFormCursor()) return TRUE;
      break;
    case WM_DISPLAYCHANGE:
      OnDisplayChange(wparam, lparam);
      // The monitors' rectangles changed: a game's own display mode, for one.
      RecheckFullScreen(false);
      return 1;
    case WM_SETTINGCHANGE:
      OnSettingChange(wparam);
      break;
    case WM_NCCALCSIZE:
      // No border, caption or menu: the client area is the whole window, as the default
      // answer would find after looking up the system's frame metrics at every change of
      // shape.
      return 0;
    case WM_NCPAINT:
      // Nothing outside the client area to paint: the default would still take a
      // device context for the frame at every change of shape.
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS& pos = *reinterpret_cast<const WINDOWPOS*>(lparam);
      NoteFormPosition(pos);
      // The character may have walked onto, or off, the monitor of a full-screen window.
      if ((pos.flags & SWP_NOMOVE) == 0) RecheckFullScreen(true);
      break;
    }
    case WM_TIMER:
      if (OnHintTimer(wparam)) return 0;
      break;
    case WM_CLOSE:
      // The form decides whether the program ends.
      if (state.events.on_close) state.events.on_close();
      return 0;
    case WM_QUERYENDSESSION:
      // The player never holds up a logoff or a shutdown.
      return TRUE;
    case WM_ENDSESSION:
      // The session ends: the system ends the program once this returns, without the
      // message loop. The form closes as by its Exit command, which deletes the
      // temporary files now.
      if (wparam != FALSE && state.events.on_close) state.events.on_close();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

void RegisterFormClass(HINSTANCE instance) {
  WNDCLASSA window_class = {};
  // A DC of its own: painted at every frame, the window keeps one device context instead
  // of taking one from the shared cache, which is set up anew (its font among the rest)
  // each time.
  window_class.style = CS_DBLCLKS | CS_OWNDC;
  window_class.lpfnWndProc = &FormProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  // Only seen where the picture does not reach and the form does not erase.
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = kFormClass;
  RegisterClassA(&window_class);  // fails harmlessly when already registered
}

}  // namespace

bool IsForm(HWND hwnd) {
  return hwnd != nullptr && State().form == hwnd;
}

void CreateFormWindow(const FormWindowEvents& events) {
  Win32State& state = State();
  state.events = events;
  state.retired_events = {};
  if (state.instance == nullptr) state.instance = GetModuleHandleA(nullptr);
  EnsureHandOverWindow();
  if (state.form != nullptr) return;
  RegisterFormClass(state.instance);
  // A borderless pop-up above all other windows, without owner or taskbar
  // button, created hidden.
  state.form =
      CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kFormClass, state.title.c_str(), WS_POPUP,
                      0, 0, kCreateWidth, kCreateHeight, nullptr, nullptr, state.instance, nullptr);
}

void DestroyFormWindow() {
  Win32State& state = State();
  // Nothing is reported while the window goes.
  StopFullScreenWatch();
  state.retired_events = std::exchange(state.events, {});
  DestroyBalloon();
  StopAllTimers();
  if (state.form != nullptr) {
    HWND form = state.form;
    state.form = nullptr;
    DestroyWindow(form);
  }
  state.form_region = 0;
  state.form_bounds.reset();
  ForgetDisplay();
  state.picture = nullptr;
  state.pointer_inside = false;
  state.left_pressed = false;
  state.leave_pending = false;
  DestroyHandOverWindow();
}

WindowBounds FormBounds() {
  Win32State& state = State();
  // Before the window exists: where it will be made.
  if (state.form == nullptr) return {0, 0, kCreateWidth, kCreateHeight};
  if (!state.form_bounds) {
    RECT rect = {};
    GetWindowRect(state.form, &rect);
    state.form_bounds =
        WindowBounds{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  }
  return *state.form_bounds;
}

void SetFormBounds(const WindowBounds& bounds) {
  Win32State& state = State();
  if (state.form == nullptr) return;
  // A move to where the window is already changes nothing.
  if (FormBounds() == bounds) return;
  SetWindowPos(state.form, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
               SWP_NOACTIVATE | SWP_NOZORDER);
}

void ShowForm() {
  Win32State& state = State();
  if (state.form == nullptr) return;
  // A visible window is left where it is in the z-order: raising it on every frame
  // would restack the desktop ten times a second and make two characters on one spot
  // take turns on top.
  if (IsWindowVisible(state.form) != FALSE) return;
  ShowWindow(state.form, SW_SHOWNOACTIVATE);
  SetWindowPos(state.form, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (state.events.on_show) state.events.on_show();
  // Once the character is seen, it makes way for full-screen programs; the first
  // decision tells the form at once when one is active already.
  if (IsForm(state.form)) StartFullScreenWatch();
}

bool FormVisible() {
  HWND form = State().form;
  return form != nullptr && IsWindowVisible(form) != FALSE;
}

void HideForm() {
  HWND form = State().form;
  if (form == nullptr || IsWindowVisible(form) == FALSE) return;
  ShowWindow(form, SW_HIDE);
}

int MakeFormRegion(std::span<const std::uint8_t> region_data) {
  // The bytes are untrusted: the header is checked against their size, the
  // rectangles are cut to the window, and a region of more boxes than the budget
  // is refused before the system sees any of it.
  const WindowBounds frame = FormBounds();
  const graphics::FrameRegion shape =
      graphics::ReadFrameRegion(region_data, frame.width, frame.height);
  if (shape.fault != graphics::FrameRegion::Fault::kNone) return 0;
  // The system gets region data of our own making: the region's banded boxes,
  // as the system keeps them, with a header that counts exactly them and their
  // true bounds.
  const std::vector<std::uint8_t> clean = graphics::MakeRegionData(shape.boxes);
  HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(clean.size()),
                                reinterpret_cast<const RGNDATA*>(clean.data()));
  if (region == nullptr) return 0;
  Win32State& state = State();
  const int number = ++state.last_region;
  state.regions.emplace(number, region);
  return number;
}

bool SetFormRegion(int region) {
  Win32State& state = State();
  const auto made = state.regions.find(region);
  if (state.form == nullptr || made == state.regions.end()) return false;
  if (state.form_region == region) return true;
  // The window takes ownership of the region it is given: it gets a copy, and the
  // made shape stays ours for the next time.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  if (copy == nullptr) return false;
  if (CombineRgn(copy, made->second, nullptr, RGN_COPY) == ERROR ||
      SetWindowRgn(state.form, copy, TRUE) == 0) {
    DeleteObject(copy);
    return false;
  }
  // Redrawn (TRUE): on a desktop without composition, what the old shape covered
  // and the new one does not is only repainted by the windows below when the
  // change is redrawn, and would otherwise keep the character's old pixels. The
  // window's own part costs little: erasing is answered without drawing, there is
  // no frame to paint, and the frame's picture, painted right after, validates it.
  state.form_region = region;
  return true;
}

void FreeFormRegion(int region) {
  Win32State& state = State();
  const auto made = state.regions.find(region);
  if (made == state.regions.end()) return;
  DeleteObject(made->second);
  state.regions.erase(made);
  // The window keeps its copy; should the number come back, it would be another shape.
  if (state.form_region == region) state.form_region = 0;
}

void SetFormPicture(const graphics::Bitmap* picture, std::int32_t source_x, std::int32_t source_y) {
  Win32State& state = State();
  state.picture = picture;
  state.source_x = source_x;
  state.source_y = source_y;
  if (state.form == nullptr) return;
  // Painted at once, with a window DC: the frame's shape and picture change together,
  // without the round of invalidating, a paint message and its paint bracket.
  PaintFormNow(state.form);
}

}  // namespace zephlet::win32
