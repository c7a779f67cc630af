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

// A variable of the environment that GTK reads as it starts, set for that start
// when the user has not set it, and taken away again: the programs the player
// starts get the environment as it was.
class StartVariable {
 public:
  StartVariable(const char* name, const char* value)
      : name_(name), ours_(std::getenv(name) == nullptr) {
    if (ours_) setenv(name, value, 1);
  }
  StartVariable(const StartVariable&) = delete;
  StartVariable& operator=(const StartVariable&) = delete;
  ~StartVariable() {
    if (ours_) unsetenv(name_);
  }

 private:
  const char* name_;
  bool ours_;
};

}  // namespace

void WatchTerminationSignals() {
  g_unix_signal_add(SIGINT, &OnTerminationSignal, nullptr);
  g_unix_signal_add(SIGTERM, &OnTerminationSignal, nullptr);
  // A closed terminal or the end of the session.
  g_unix_signal_add(SIGHUP, &OnTerminationSignal, nullptr);
}

bool OpenDesktop(const std::string& player_file, std::string& error) {
  // Window managers of Wayland sessions give a window neither a stacking layer
  // nor a place of its choosing: the character runs on XWayland there.
  const StartVariable backend("GDK_BACKEND", "x11");
  // The player draws nothing with OpenGL. Without this, the first GTK program
  // on a display loads the GL drivers to choose its visuals: some 50 MB.
  const StartVariable no_gl("GDK_GL", "disable");
  g_set_prgname("zephlet");
  if (!gtk_init_check(nullptr, nullptr)) {
    error = "cannot open the display";
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0')
      error += std::string(" ") + display;
    return false;
  }
  SetPlayedFile(player_file);
  WatchTerminationSignals();
  WatchXConnection();
  return true;
}

}  // namespace zephlet::gtk
