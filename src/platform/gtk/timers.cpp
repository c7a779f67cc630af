// Platform timers: GLib timeout sources of the main context that may run
// recursively, so that they also tick inside the nested loops of menus and
// message boxes.
#include <algorithm>
#include <utility>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {
namespace {

// The shortest interval, as on the Windows desktop: shorter ones would keep the
// processor busy.
constexpr std::uint32_t kMinimumIntervalMs = 10;

// The next free number: never 0, never one that is still running.
int NextTimerNumber(GtkState& state) {
  do {
    state.last_timer = state.last_timer >= 0x7FFFFFFF ? 1 : state.last_timer + 1;
  } while (state.timers.count(state.last_timer) != 0);
  return state.last_timer;
}

gboolean OnTick(gpointer data) {
  const int number = GPOINTER_TO_INT(data);
  const auto found = State().timers.find(number);
  if (found == State().timers.end()) return G_SOURCE_REMOVE;
  // The callback may stop or start timers, which changes the map under it.
  const std::function<void()> on_tick = found->second.on_tick;
  if (on_tick) on_tick();
  return G_SOURCE_CONTINUE;
}

}  // namespace

int StartTimer(std::uint32_t interval_ms, std::function<void()> on_tick) {
  GtkState& state = State();
  const int number = NextTimerNumber(state);
  GSource* source = g_timeout_source_new(std::max(interval_ms, kMinimumIntervalMs));
  g_source_set_can_recurse(source, TRUE);
  g_source_set_callback(source, &OnTick, GINT_TO_POINTER(number), nullptr);
  const guint id = g_source_attach(source, nullptr);
  g_source_unref(source);
  state.timers[number] = {id, std::move(on_tick)};
  return number;
}

void StopTimer(int timer) {
  GtkState& state = State();
  const auto found = state.timers.find(timer);
  if (found == state.timers.end()) return;
  g_source_remove(found->second.source);
  state.timers.erase(found);
}

void StopAllTimers() {
  GtkState& state = State();
  for (const auto& entry : state.timers) g_source_remove(entry.second.source);
  state.timers.clear();
}

}  // namespace zephlet::gtk
