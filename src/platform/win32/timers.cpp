// Platform timers: Win32 timers on the hand-over window, so that they also tick
// inside modal loops.
#include <windows.h>

#include <utility>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

// The next free number: never 0, never one that is still running.
int NextTimerNumber(Win32State& state) {
  do {
    state.last_timer = state.last_timer >= 0x7FFFFFFF ? 1 : state.last_timer + 1;
  } while (state.timers.count(state.last_timer) != 0);
  return state.last_timer;
}

}  // namespace

int StartTimer(std::uint32_t interval_ms, std::function<void()> on_tick) {
  EnsureHandOverWindow();
  Win32State& state = State();
  const int number = NextTimerNumber(state);
  // SetTimer keeps the interval between its minimum and maximum.
  if (state.hand_over != nullptr &&
      SetTimer(state.hand_over, static_cast<UINT_PTR>(number), interval_ms, nullptr) != 0) {
    state.timers[number] = std::move(on_tick);
  }
  // A timer the system refused never ticks; stopping it does nothing.
  return number;
}

void StopTimer(int timer) {
  Win32State& state = State();
  const auto found = state.timers.find(timer);
  if (found == state.timers.end()) return;
  if (state.hand_over != nullptr) KillTimer(state.hand_over, static_cast<UINT_PTR>(timer));
  state.timers.erase(found);
}

void StopAllTimers() {
  Win32State& state = State();
  if (state.hand_over != nullptr) {
    for (const auto& entry : state.timers)
      KillTimer(state.hand_over, static_cast<UINT_PTR>(entry.first));
  }
  state.timers.clear();
}

void OnTimer(UINT_PTR id) {
  Win32State& state = State();
  if (id > 0x7FFFFFFF) return;
  const auto found = state.timers.find(static_cast<int>(id));
  if (found == state.timers.end() || !found->second) return;
  // The callback may stop or start timers, which changes the map under it.
  const std::function<void()> on_tick = found->second;
  on_tick();
}

}  // namespace zephlet::win32
