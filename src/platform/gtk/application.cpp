// Connecting to the desktop, and the termination signals.
#include <glib-unix.h>

#include <csignal>
#include <cstdlib>

#include "platform/gtk/files.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_program.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {
namespace {

gboolean OnTerminationSignal(gpointer) {
  // As the Exit command: the form's close handler deletes the temporary files
  // and ends the loop. Before the window exists the loop ends at once.
  const std::function<void()> on_close = State().events.on_close;
  if (on_close)
    on_close();
  else
    Quit();
  return G_SOURCE_CONTINUE;
}

}  // namespace

void WatchTerminationSignals() {
  g_unix_signal_add(SIGINT, &OnTerminationSignal, nullptr);
  g_unix_signal_add(SIGTERM, &OnTerminationSignal, nullptr);
}

bool OpenDesktop(const std::string& player_file, std::string& error) {
  // Window managers of Wayland sessions give a window neither a stacking layer
  // nor a place of its choosing: the character runs on XWayland there.
  setenv("GDK_BACKEND", "x11", 0);
  g_set_prgname("zephlet");
  if (!gtk_init_check(nullptr, nullptr)) {
    error = "cannot open the display";
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0')
      error += std::string(" ") + display;
    return false;
  }
  SetPlayedFile(player_file);
  WatchTerminationSignals();
  return true;
}

}  // namespace zephlet::gtk
