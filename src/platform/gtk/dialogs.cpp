// Message boxes: a modal GtkMessageDialog with the buttons, icon and default of
// the flags (message_box_style.h), kept above the character. gtk_dialog_run runs
// a nested main loop, so hand-overs and timers keep being served meanwhile.
// With ZEPHLET_TRACE=1 each box is first written to standard error as one JSON
// line (trace_line.h).
#include <gtk/gtk.h>

#include <vector>

#include "platform/gtk/display_text.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"
#include "platform/gtk/message_box_style.h"
#include "platform/gtk/trace_line.h"

namespace zephlet::gtk {
namespace {

GtkMessageType MessageTypeOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kError:
      return GTK_MESSAGE_ERROR;
    case MessageIcon::kQuestion:
      return GTK_MESSAGE_QUESTION;
    case MessageIcon::kWarning:
      return GTK_MESSAGE_WARNING;
    case MessageIcon::kInformation:
      return GTK_MESSAGE_INFO;
    case MessageIcon::kNone:
      break;
  }
  return GTK_MESSAGE_OTHER;
}

// The message boxes open now, the innermost last: a timer's message may open
// while another one is shown.
std::vector<GtkDialog*>& OpenBoxes() {
  static std::vector<GtkDialog*> boxes;
  return boxes;
}

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // The texts end at their first NUL, as the system's message box reads them.
  const std::string shown_text = text.substr(0, text.find('\0'));
  const std::string shown_caption = caption.substr(0, caption.find('\0'));
  WriteTraceLine(MessageBoxTraceLine(shown_text, shown_caption, flags));

  const MessageBoxStyle style = StyleOfMessageBox(flags);
  GtkWidget* form = State().form;
  GtkWindow* parent = form != nullptr ? GTK_WINDOW(form) : nullptr;
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, MessageTypeOf(style.icon), GTK_BUTTONS_NONE,
                             "%s", ToUtf8(UnixLineBreaks(shown_text)).c_str());
  GtkWindow* window = GTK_WINDOW(dialog);
  gtk_window_set_title(window, ToUtf8(shown_caption).c_str());
  for (const MessageButton& button : style.buttons)
    gtk_dialog_add_button(GTK_DIALOG(dialog), button.label.c_str(), button.answer);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), style.default_answer);
  if (GtkWidget* chosen =
          gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), style.default_answer))
    gtk_widget_grab_focus(chosen);
  // Above the character, which stays above other windows; centred on the screen
  // rather than on the small character.
  gtk_window_set_keep_above(window, TRUE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_deletable(window, style.closable ? TRUE : FALSE);
  gtk_window_set_destroy_with_parent(window, TRUE);

  // The dialog is destroyed with the character window when that goes meanwhile.
  g_object_ref_sink(dialog);
  OpenBoxes().push_back(GTK_DIALOG(dialog));
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  std::erase(OpenBoxes(), GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  g_object_unref(dialog);
  for (const MessageButton& button : style.buttons)
    if (response == button.answer) return button.answer;
  // Closed by the window manager, by Escape, with the character window or at the end.
  return style.close_answer;
}

void CloseMessageBoxes() {
  // Each answers when its nested loop returns, the innermost first.
  for (GtkDialog* box : OpenBoxes()) gtk_dialog_response(box, GTK_RESPONSE_NONE);
}

}  // namespace zephlet::gtk
