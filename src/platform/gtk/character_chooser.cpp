/*
 * Runs two GTK dialogs outside any main loop of the program: a file chooser that picks a character
 * file and an error box. Each public function first connects to the display through InitDisplay
 * and gives up when that fails. It then builds the dialog, runs it modally with gtk_dialog_run,
 * destroys it and serves the events still pending, so the dialog leaves the screen before the
 * function returns. AddFilter turns null-ended arrays of MIME types and patterns into one named
 * filter.
 */
#include "platform/gtk/character_chooser.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

namespace zephlet::gtk {
namespace {

// Connects to the display as the player does (an X display; XWayland on a Wayland
// session unless GDK_BACKEND says otherwise), so that the player that follows shares
// the connection. The variable is not left for the programs the player starts.
bool InitDisplay() {
  const bool set_backend = std::getenv("GDK_BACKEND") == nullptr;
  // Set only when the user has not chosen a backend, so an existing GDK_BACKEND always stands.
  if (set_backend) setenv("GDK_BACKEND", "x11", 1);
  g_set_prgname("zephlet");
  const bool ok = gtk_init_check(nullptr, nullptr);
  // Removed only when it was set here, so the user's own value stays for child programs.
  if (set_backend) unsetenv("GDK_BACKEND");
  return ok;
}

void AddFilter(GtkFileChooser* chooser, const char* name, const char* const* types,
               const char* const* patterns) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, name);
  // `types` may be null, as for "All files"; `patterns` must not be, and must end with null.
  for (; types != nullptr && *types != nullptr; ++types)
    gtk_file_filter_add_mime_type(filter, *types);
  for (; *patterns != nullptr; ++patterns) gtk_file_filter_add_pattern(filter, *patterns);
  gtk_file_chooser_add_filter(chooser, filter);
}

}  // namespace

bool ChooseCharacterFile(std::string& path, std::string& error) {
  // Cleared first, so a cancel, or an accept that yields no file name, returns true with empty
  // text.
  path.clear();
  if (!InitDisplay()) {
    error = "cannot open the display";
    // With DISPLAY=":0" the error reads "cannot open the display :0"; an empty or unset DISPLAY
    // adds nothing.
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0')
      error += std::string(" ") + display;
    return false;
  }
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      "Choose a character", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
      "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  static const char* const kTypes[] = {
      "application/x-zephlet-character", "application/x-ms-dos-executable",
      "application/x-msdownload", "application/vnd.microsoft.portable-executable", nullptr};
  static const char* const kPatterns[] = {"*.zephlet", "*.exe", "*.EXE", nullptr};
  static const char* const kAll[] = {"*", nullptr};
  AddFilter(chooser, "Characters and player programs", kTypes, kPatterns);
  AddFilter(chooser, "All files", nullptr, kAll);
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    // The name is a new string owned here and freed with g_free; it is null when the choice has no
    // local path.
    if (gchar* name = gtk_file_chooser_get_filename(chooser); name != nullptr) {
      path = name;
      g_free(name);
    }
  }
  // The destroyed dialog is only unmapped once its events are served, which the loop below does.
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  return true;
}

void ShowProblemBox(const std::string& message) {
  if (!InitDisplay()) return;
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                          GTK_BUTTONS_OK, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(box), "Zephlet");
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  while (gtk_events_pending()) gtk_main_iteration();
}

}  // namespace zephlet::gtk
