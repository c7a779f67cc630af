// Message box flags as a dialog's buttons, icon, default and close answer.
#include <gtest/gtest.h>

#include "platform/gtk/message_box_style.h"
#include "platform/platform.h"

namespace zephlet::gtk {
namespace {

// The answers of the style's buttons in the order they are shown.
std::vector<int> Answers(const MessageBoxStyle& style) {
  std::vector<int> answers;
  for (const MessageButton& button : style.buttons) answers.push_back(button.answer);
  return answers;
}

// Each case gives a flag value and the dialog it should yield. The close answer is Cancel when
// that button exists, OK for a lone OK and No for Yes/No. Only Yes/No cannot be closed. 0x200 with
// Yes/No/Cancel makes the third button the default. Unknown button sets fall back to OK, and
// unknown icons show none.
TEST(MessageBoxStyleTest, FlagsGiveButtonsIconDefaultAndCloseAnswer) {
  using answer::kCancel, answer::kNo, answer::kOk, answer::kYes;
  const struct {
    unsigned flags;
    std::vector<int> buttons;
    MessageIcon icon;
    int default_answer;
    int close_answer;
    bool closable;
  } cases[] = {
      {mb::kOk, {kOk}, MessageIcon::kNone, kOk, kOk, true},
      {mb::kOk | mb::kTopmost | mb::kSetForeground, {kOk}, MessageIcon::kNone, kOk, kOk, true},
      {mb::kOkCancel | mb::kIconError, {kOk, kCancel}, MessageIcon::kError, kOk, kCancel, true},
      {mb::kYesNoCancel | mb::kIconQuestion | mb::kDefButton2,
       {kYes, kNo, kCancel},
       MessageIcon::kQuestion,
       kNo,
       kCancel,
       true},
      {mb::kYesNoCancel | 0x200, {kYes, kNo, kCancel}, MessageIcon::kNone, kCancel, kCancel, true},
      {mb::kYesNo | mb::kIconWarning, {kYes, kNo}, MessageIcon::kWarning, kYes, kNo, false},
      {mb::kYesNo | mb::kIconQuestion | mb::kDefButton2,
       {kYes, kNo},
       MessageIcon::kQuestion,
       kNo,
       kNo,
       false},
      {mb::kOk | mb::kIconInformation | mb::kTopmost,
       {kOk},
       MessageIcon::kInformation,
       kOk,
       kOk,
       true},
      // A default beyond the buttons falls back to the first.
      {mb::kOk | mb::kDefButton2, {kOk}, MessageIcon::kNone, kOk, kOk, true},
      {mb::kYesNo | 0x300, {kYes, kNo}, MessageIcon::kNone, kYes, kNo, false},
      // Button sets and icons the player never asks for.
      {0x02 | 0x50, {kOk}, MessageIcon::kNone, kOk, kOk, true},
      {0x0F | 0xF0, {kOk}, MessageIcon::kNone, kOk, kOk, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags);
    const MessageBoxStyle style = StyleOfMessageBox(c.flags);
    EXPECT_EQ(Answers(style), c.buttons);
    EXPECT_EQ(style.icon, c.icon);
    EXPECT_EQ(style.default_answer, c.default_answer);
    EXPECT_EQ(style.close_answer, c.close_answer);
    EXPECT_EQ(style.closable, c.closable);
  }
}

// Each button label carries an underscore mnemonic on its first letter.
TEST(MessageBoxStyleTest, ButtonsHaveMnemonicLabels) {
  const MessageBoxStyle style = StyleOfMessageBox(mb::kYesNoCancel);
  ASSERT_EQ(style.buttons.size(), 3u);
  EXPECT_EQ(style.buttons[0].label, "_Yes");
  EXPECT_EQ(style.buttons[1].label, "_No");
  EXPECT_EQ(style.buttons[2].label, "_Cancel");
  EXPECT_EQ(StyleOfMessageBox(mb::kOk).buttons.at(0).label, "_OK");
}

}  // namespace
}  // namespace zephlet::gtk
