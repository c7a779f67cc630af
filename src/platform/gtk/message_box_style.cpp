/*
 * Decodes message box flags in three fields. The low nibble picks the buttons, the close answer
 * and whether a close button is offered. The next nibble picks the icon, and bits 8 to 11 give the
 * default button's index.
 */
#include "platform/gtk/message_box_style.h"

#include "platform/platform.h"

namespace zephlet::gtk {
namespace {

constexpr unsigned kButtonsMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kDefaultMask = 0xF00;

const MessageButton kOkButton{"_OK", answer::kOk};
const MessageButton kCancelButton{"_Cancel", answer::kCancel};
const MessageButton kYesButton{"_Yes", answer::kYes};
const MessageButton kNoButton{"_No", answer::kNo};

}  // namespace

MessageBoxStyle StyleOfMessageBox(unsigned flags) {
  MessageBoxStyle style;
  switch (flags & kButtonsMask) {
    case mb::kOkCancel:
      style.buttons = {kOkButton, kCancelButton};
      style.close_answer = answer::kCancel;
      break;
    case mb::kYesNoCancel:
      style.buttons = {kYesButton, kNoButton, kCancelButton};
      style.close_answer = answer::kCancel;
      break;
    case mb::kYesNo:
      style.buttons = {kYesButton, kNoButton};
      style.close_answer = answer::kNo;
      // Only a Yes/No box asks for no close button; closing it still answers No.
      style.closable = false;
      break;
    default:
      style.buttons = {kOkButton};
      style.close_answer = answer::kOk;
      break;
  }
  switch (flags & kIconMask) {
    case mb::kIconError:
      style.icon = MessageIcon::kError;
      break;
    case mb::kIconQuestion:
      style.icon = MessageIcon::kQuestion;
      break;
    case mb::kIconWarning:
      style.icon = MessageIcon::kWarning;
      break;
    case mb::kIconInformation:
      style.icon = MessageIcon::kInformation;
      break;
    default:
      break;
  }
  // For example, bits 8 to 11 holding 2 on a Yes/No box give index 2. That is past the two
  // buttons, so Yes, the first, becomes the default.
  const size_t default_index = (flags & kDefaultMask) >> 8;
  style.default_answer =
      style.buttons[default_index < style.buttons.size() ? default_index : 0].answer;
  return style;
}

}  // namespace zephlet::gtk
