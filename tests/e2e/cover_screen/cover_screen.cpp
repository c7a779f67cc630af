// A stand-in for a full-screen program (a video, a game, a presentation), for the
// end-to-end tests under Wine: a window of a solid colour that covers the primary
// monitor and takes the foreground.
//
//   cover-screen.exe [SECONDS]   covers the screen until closed (WM_CLOSE, Escape) or
//                                for SECONDS at most (default 300); W makes it a small
//                                window (it leaves full screen), F covers the screen again
//   cover-screen.exe --window    tells the running one to leave full screen
//   cover-screen.exe --full      tells the running one to cover the screen again
//   cover-screen.exe --close     closes the running one
// Prints "covering X Y WIDTH HEIGHT" when it covers the screen.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kClass = "ZephletCoverScreen";
constexpr UINT kLeaveFullScreen = WM_APP + 1;
constexpr UINT kEnterFullScreen = WM_APP + 2;
constexpr UINT_PTR kEndTimer = 1;
constexpr COLORREF kColour = RGB(0xc0, 0x30, 0x80);

void CoverScreen(HWND hwnd) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  const RECT& r = info.rcMonitor;
  SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
  SetForegroundWindow(hwnd);
  std::printf("covering %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  std::fflush(stdout);
}

void LeaveFullScreen(HWND hwnd) {
  SetWindowPos(hwnd, HWND_TOP, 40, 40, 320, 240, SWP_SHOWWINDOW);
  std::printf("windowed\n");
  std::fflush(stdout);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      HBRUSH brush = CreateSolidBrush(kColour);
      FillRect(dc, &paint.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_KEYDOWN:
      if (wparam == VK_ESCAPE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      if (wparam == 'W') LeaveFullScreen(hwnd);
      if (wparam == 'F') CoverScreen(hwnd);
      return 0;
    case kLeaveFullScreen:
      LeaveFullScreen(hwnd);
      return 0;
    case kEnterFullScreen:
      CoverScreen(hwnd);
      return 0;
    case WM_TIMER:
      if (wparam == kEndTimer) PostMessageA(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

// Sends a request to the running window; 1 when there is none.
int Tell(UINT msg) {
  HWND running = FindWindowA(kClass, nullptr);
  if (running == nullptr) {
    std::fprintf(stderr, "cover-screen: no covering window runs\n");
    return 1;
  }
  PostMessageA(running, msg, 0, 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) return Tell(kLeaveFullScreen);
  if (argc > 1 && std::strcmp(argv[1], "--full") == 0) return Tell(kEnterFullScreen);
  if (argc > 1 && std::strcmp(argv[1], "--close") == 0) return Tell(WM_CLOSE);
  const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 300;

  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = &Proc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  window_class.lpszClassName = kClass;
  RegisterClassA(&window_class);
  // An ordinary pop-up, as full-screen programs make: not above other windows by itself,
  // and with a taskbar button.
  HWND hwnd = CreateWindowExA(WS_EX_APPWINDOW, kClass, "Cover screen", WS_POPUP, 0, 0, 100, 100,
                              nullptr, nullptr, instance, nullptr);
  if (hwnd == nullptr) return 1;
  // Covers the screen from the message loop, as a program does once it runs: Wine tells
  // a thread of the other programs' window-event hooks with the messages it retrieves,
  // and a foreground change made before the first one would be told to nobody.
  PostMessageA(hwnd, kEnterFullScreen, 0, 0);
  if (seconds > 0) SetTimer(hwnd, kEndTimer, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
