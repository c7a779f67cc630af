// The ends that the X connection forces on the program: the connection is lost,
// or the server reports an error that no one expected. GDK ends the program in
// both cases, at once; before that the form deletes its temporary files.
//
// GDK's own handlers stay in charge: GDK expects some errors (it traps them
// around requests that may fail) and keeps them from ending the program, so an
// error is passed on to GDK, and only when GDK reports it as unexpected, just
// before it ends the program, does the form clean up.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {
namespace {

XIOErrorHandler gdk_io_error_handler = nullptr;
XErrorHandler gdk_error_handler = nullptr;
// GDK is deciding about an X error.
bool in_x_error = false;
// What GDK's report of an unexpected X error says.
constexpr const char* kUnexpectedXError = "received an X Window System error";

// Raises on_abrupt_end once. The display may be gone: nothing here talks to it.
void EndAbruptly() {
  static bool ended = false;
  if (ended) return;
  ended = true;
  const GtkState& state = State();
  const std::function<void()>& handler =
      state.events.on_abrupt_end ? state.events.on_abrupt_end : state.retired_events.on_abrupt_end;
  if (handler) handler();
}

int OnIoError(Display* display) {
  EndAbruptly();
  if (gdk_io_error_handler != nullptr) gdk_io_error_handler(display);
  _exit(1);
}

int OnError(Display* display, XErrorEvent* error) {
  in_x_error = true;
  const int answer = gdk_error_handler != nullptr ? gdk_error_handler(display, error) : 0;
  in_x_error = false;
  return answer;
}

// Whether a message says that GDK met an X error it did not expect.
bool ReportsUnexpectedXError(const GLogField* fields, gsize count) {
  for (gsize i = 0; i < count; ++i) {
    if (std::strcmp(fields[i].key, "MESSAGE") != 0 || fields[i].value == nullptr) continue;
    return g_strstr_len(static_cast<const gchar*>(fields[i].value), fields[i].length,
                        kUnexpectedXError) != nullptr;
  }
  return false;
}

// Every message of the program passes here on its way out. GDK reports an X error it
// did not expect in a message, then ends the program. The error reaches GDK through
// OnError, or, when it arrives while GDK has a trap of its own set, which puts GDK's
// handler in place of OnError, directly: then only the message's text tells.
GLogWriterOutput OnLogMessage(GLogLevelFlags level, const GLogField* fields, gsize count,
                              gpointer) {
  if (in_x_error || ReportsUnexpectedXError(fields, count)) EndAbruptly();
  return g_log_writer_default(level, fields, count, nullptr);
}

}  // namespace

void WatchXConnection() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return;
  // Set after GDK's own, which opening the display installed.
  gdk_io_error_handler = XSetIOErrorHandler(&OnIoError);
  gdk_error_handler = XSetErrorHandler(&OnError);
  g_log_set_writer_func(&OnLogMessage, nullptr, nullptr);
}

}  // namespace zephlet::gtk
