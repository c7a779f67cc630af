// A message box's flags (mb::k...) as a dialog shows them, worked out without GTK:
// the buttons with their answers, the icon, the default button, and the answer
// when the dialog is closed without a button.
#pragma once

#include <string>
#include <vector>

namespace zephlet::gtk {

enum class MessageIcon { kNone, kError, kQuestion, kWarning, kInformation };

struct MessageButton {
  std::string label;  // GTK mnemonic label
  int answer = 0;     // answer::k...
};

struct MessageBoxStyle {
  std::vector<MessageButton> buttons;  // left to right
  MessageIcon icon = MessageIcon::kNone;
  int default_answer = 0;  // the answer of the default button
  // What closing the dialog by the window manager (or Escape) answers. Windows
  // lets a box be closed so only where it has a Cancel button, or an OK button
  // alone; a Yes/No box cannot be closed there, and answers No here, the answer
  // that changes nothing.
  int close_answer = 0;
  bool closable = true;  // whether the window manager is asked for a close button
};

// The style of a message box with `flags`. Button sets other than OK, OK/Cancel,
// Yes/No/Cancel and Yes/No show an OK button alone; an icon value other than the
// four shows none; a default button beyond the last one makes the first the
// default, as on Windows.
MessageBoxStyle StyleOfMessageBox(unsigned flags);

}  // namespace zephlet::gtk
