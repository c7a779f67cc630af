// The message loop, and the message-only window that runs hand-overs from other
// threads and the platform timers on the main thread.
//
// Both arrive as messages to that window, a posted kServeHandOvers and WM_TIMER,
// as do the music's completion notices (MM_MCINOTIFY), so every loop that dispatches the thread's
// messages serves them: the loop below and the modal loops of menus and message boxes alike.
#include <windows.h>

// MM_MCINOTIFY.
#include <mmsystem.h>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"
#include "runtime/synchronize.h"

namespace zephlet::win32 {
namespace {

constexpr UINT kServeHandOvers = WM_APP + 1;
constexpr const char* kHandOverClass = "ZephletHandOver";

LRESULT CALLBACK HandOverProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case kServeHandOvers:
      runtime::ServeHandOvers();
      return 0;
    case WM_TIMER:
      OnTimer(wparam);
      return 0;
    case MM_MCINOTIFY:
      OnMediaNotify(wparam, lparam);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

void EnsureHandOverWindow() {
  Win32State& state = State();
  if (state.hand_over != nullptr) return;
  if (state.instance == nullptr) state.instance = GetModuleHandleA(nullptr);
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = &HandOverProc;
  window_class.hInstance = state.instance;
  window_class.lpszClassName = kHandOverClass;
  RegisterClassA(&window_class);  // fails harmlessly when already registered
  state.hand_over = CreateWindowExA(0, kHandOverClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    state.instance, nullptr);
  if (state.hand_over == nullptr) return;
  HWND target = state.hand_over;
  runtime::SetWakeHandler([target] { PostMessageA(target, kServeHandOvers, 0, 0); });
}

void DestroyHandOverWindow() {
  Win32State& state = State();
  runtime::SetWakeHandler(nullptr);
  if (state.hand_over != nullptr) DestroyWindow(state.hand_over);
  state.hand_over = nullptr;
}

void RunMessageLoop() {
  EnsureHandOverWindow();
  // Steps queued before the wake handler was installed posted nothing.
  runtime::ServeHandOvers();
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Quit() {
  PostQuitMessage(0);
}

}  // namespace zephlet::win32
