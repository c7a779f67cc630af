// The message loop on GLib's main context, and the source that runs hand-overs
// from other threads on the main thread.
//
// The hand-over source and the platform timers are sources of the default main
// context that may run recursively, so every loop that iterates the context
// serves them: the loop below and the nested loops of menus and message boxes
// alike. Waking it is a flag and a wake-up of the context: no polling.
#include <atomic>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"
#include "runtime/synchronize.h"

namespace zephlet::gtk {
namespace {

// Set by the wake handler from any thread. Not kept in the source: a worker
// may call the handler it copied just after the source was destroyed.
std::atomic<bool> woken{false};

gboolean Prepare(GSource*, gint* timeout) {
  *timeout = -1;
  return woken.load();
}

gboolean Check(GSource*) {
  return woken.load();
}

gboolean Dispatch(GSource*, GSourceFunc, gpointer) {
  // Cleared first: a step queued while these run wakes the source again.
  woken.store(false);
  runtime::ServeHandOvers();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs kHandOverFuncs = {&Prepare, &Check, &Dispatch, nullptr, nullptr, nullptr};

}  // namespace

void EnsureHandOverSource() {
  GtkState& state = State();
  if (state.hand_over != nullptr) return;
  GSource* source = g_source_new(&kHandOverFuncs, sizeof(GSource));
  g_source_set_can_recurse(source, TRUE);
  g_source_set_name(source, "zephlet hand-over");
  g_source_attach(source, nullptr);
  state.hand_over = source;
  runtime::SetWakeHandler([] {
    woken.store(true);
    g_main_context_wakeup(nullptr);
  });
}

void DestroyHandOverSource() {
  GtkState& state = State();
  runtime::SetWakeHandler(nullptr);
  if (state.hand_over == nullptr) return;
  g_source_destroy(state.hand_over);
  g_source_unref(state.hand_over);
  state.hand_over = nullptr;
}

void RunMessageLoop() {
  GtkState& state = State();
  EnsureHandOverSource();
  // Steps queued before the wake handler was installed woke nothing.
  runtime::ServeHandOvers();
  if (state.quit_requested) return;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  state.loop = loop;
  g_main_loop_run(loop);
  state.loop = nullptr;
  g_main_loop_unref(loop);
}

void Quit() {
  GtkState& state = State();
  state.quit_requested = true;
  if (state.loop != nullptr) g_main_loop_quit(state.loop);
  CloseMenus();
  CloseMessageBoxes();
}

}  // namespace zephlet::gtk
