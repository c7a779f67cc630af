// The full-screen watch: whether the foreground window is another program's
// full-screen window on the character's monitor, followed by the system's window
// events rather than by asking again and again.
//
// One hook follows the foreground's changes in every process. Two more follow the
// foreground window's own process only, for the moves and resizes of its windows
// (a program leaving full screen, minimising) and for their hiding and destruction
// (a program closing while no other window takes the foreground). All three are out
// of context: the system delivers them as messages to this thread, so their
// callbacks run on the main thread, from whichever loop is retrieving messages.
//
// Wine (8.0) raises none of these events, only window creation, so that under it the
// foreground window is looked at twice a second instead, with a platform timer that
// runs on the main thread likewise. The decision is the same either way.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/full_screen.h"
#include "platform/win32/shell_window_class.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

struct Watch {
  bool started = false;
  HWINEVENTHOOK foreground_hook = nullptr;
  // The hooks on the foreground window's process, and that process.
  HWINEVENTHOOK location_hook = nullptr;
  HWINEVENTHOOK ending_hook = nullptr;
  DWORD watched_process = 0;
  // The foreground window when last decided, and whether it was a full-screen window of
  // another program on any monitor (the character may walk onto that monitor).
  HWND active = nullptr;
  bool active_full_screen = false;
  // What the form was last told.
  bool covered = false;
  // The timer that stands in for the events where the system raises none (0: none).
  int sampling_timer = 0;
  // A decision runs; a call from inside it (the form's handler hides the window, a
  // nested loop delivers another event) asks for one more round instead of nesting.
  bool deciding = false;
  bool decide_again = false;
};

Watch& TheWatch() {
  static Watch watch;
  return watch;
}

std::optional<ScreenRect> MonitorRect(HMONITOR monitor) {
  if (monitor == nullptr) return std::nullopt;
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info) == FALSE) return std::nullopt;
  return ScreenRect{info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right,
                    info.rcMonitor.bottom};
}

// What the decision needs of a window; nullopt when there is none or it has just gone.
// The system states no full-screen state: the window's rectangle tells.
std::optional<ActiveWindowFacts> FactsOf(HWND window) {
  if (window == nullptr) return std::nullopt;
  ActiveWindowFacts facts;
  RECT rect = {};
  if (GetWindowRect(window, &rect) == FALSE) return std::nullopt;
  facts.window = {rect.left, rect.top, rect.right, rect.bottom};
  if (const std::optional<ScreenRect> monitor =
          MonitorRect(MonitorFromWindow(window, MONITOR_DEFAULTTONULL))) {
    facts.monitor = *monitor;
  }
  char class_name[256] = {};
  GetClassNameA(window, class_name, sizeof class_name);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  facts.own = process == GetCurrentProcessId();
  facts.shell =
      window == GetDesktopWindow() || window == GetShellWindow() || IsShellWindowClass(class_name);
  facts.shown = IsWindowVisible(window) != FALSE && IsIconic(window) == FALSE;
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  facts.maximised_with_caption = IsZoomed(window) != FALSE && (style & WS_CAPTION) == WS_CAPTION;
  return facts;
}

void Unhook(HWINEVENTHOOK& hook) {
  if (hook != nullptr) UnhookWinEvent(hook);
  hook = nullptr;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child,
                         DWORD thread, DWORD time);

// Hooks the moves, hiding and destruction of the windows of the foreground window's
// process, unless that process is already followed or is this one.
void FollowProcess(HWND active) {
  Watch& watch = TheWatch();
  DWORD process = 0;
  if (active != nullptr) GetWindowThreadProcessId(active, &process);
  if (process == GetCurrentProcessId()) process = 0;
  if (process == watch.watched_process) return;
  Unhook(watch.location_hook);
  Unhook(watch.ending_hook);
  watch.watched_process = process;
  if (process == 0) return;
  watch.location_hook = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE,
                                        nullptr, &OnWinEvent, process, 0, WINEVENT_OUTOFCONTEXT);
  // EVENT_OBJECT_DESTROY, EVENT_OBJECT_SHOW and EVENT_OBJECT_HIDE.
  watch.ending_hook = SetWinEventHook(EVENT_OBJECT_DESTROY, EVENT_OBJECT_HIDE, nullptr, &OnWinEvent,
                                      process, 0, WINEVENT_OUTOFCONTEXT);
}

void Decide() {
  Watch& watch = TheWatch();
  if (!watch.started) return;
  if (watch.deciding) {
    watch.decide_again = true;
    return;
  }
  watch.deciding = true;
  do {
    watch.decide_again = false;
    Win32State& state = State();
    if (state.form == nullptr) break;
    HWND active = GetForegroundWindow();
    watch.active = active;
    FollowProcess(active);
    const std::optional<ActiveWindowFacts> facts = FactsOf(active);
    watch.active_full_screen = facts && IsOtherFullScreen(*facts);
    bool covered = false;
    if (watch.active_full_screen) {
      const std::optional<ScreenRect> character_monitor =
          MonitorRect(MonitorFromWindow(state.form, MONITOR_DEFAULTTONEAREST));
      covered = character_monitor && CoversCharacterMonitor(facts, *character_monitor);
    }
    if (covered == watch.covered) continue;
    watch.covered = covered;
    OutputDebugStringA(covered ? "zephlet: covered by a full-screen window\n"
                               : "zephlet: no longer covered by a full-screen window\n");
    // A copy: the handler may end the window, which retires the form's handlers.
    const auto handler = state.events.on_full_screen_change;
    if (handler) handler(covered);
  } while (watch.decide_again && watch.started);
  watch.deciding = false;
}

void CALLBACK OnWinEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND hwnd, LONG object, LONG child,
                         DWORD /*thread*/, DWORD /*time*/) {
  Watch& watch = TheWatch();
  if (event == EVENT_SYSTEM_FOREGROUND) {
    Decide();
    return;
  }
  // The other events come for every object of the followed process (its carets, its
  // controls): only those of the foreground window itself matter.
  if (hwnd == watch.active && object == OBJID_WINDOW && child == CHILDID_SELF) Decide();
}

// Whether the system is Wine, whose window events are not raised for other programs'
// windows: its ntdll names its version.
bool WithoutWindowEvents() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

constexpr std::uint32_t kSamplingInterval = 500;

}  // namespace

void StartFullScreenWatch() {
  Watch& watch = TheWatch();
  if (watch.started) return;
  watch.started = true;
  watch.covered = false;
  watch.foreground_hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                          &OnWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (WithoutWindowEvents()) watch.sampling_timer = StartTimer(kSamplingInterval, [] { Decide(); });
  Decide();
}

void StopFullScreenWatch() {
  Watch& watch = TheWatch();
  Unhook(watch.foreground_hook);
  Unhook(watch.location_hook);
  Unhook(watch.ending_hook);
  if (watch.sampling_timer != 0) StopTimer(watch.sampling_timer);
  watch = Watch{};
}

void RecheckFullScreen(bool only_when_full_screen) {
  if (only_when_full_screen && !TheWatch().active_full_screen) return;
  Decide();
}

}  // namespace zephlet::win32
