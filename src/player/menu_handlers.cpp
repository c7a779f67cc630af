// The popup menu's handlers.
#include "player/form.h"

namespace zephlet {

void TFrmMain::HookScreenAreaItems() {
  for (TMenuItem* item : MenuItems())
    if (item->Tag >= 1000 && item->Tag <= 1999)
      item->OnClick = [this](TMenuItem& sender) { ScreenAreaClick(sender); };
}

// Display modes are not switched yet: no item is checked and a click does nothing.
void TFrmMain::CheckScreenAreaItem() {}
void TFrmMain::ScreenAreaClick(TMenuItem&) {}

// The registry's Run value is not read yet: the item starts unchecked.
void TFrmMain::CheckRunOnStartupItem() {}

// Opening the author's home page is not built yet.
void TFrmMain::MnuHomepageClick() {}

void TFrmMain::MnuZephletMoveSwitchClick() {
  MoveWorker.MoveEnabled = !MoveWorker.MoveEnabled;
  ZephletMoveSwitch(MoveWorker.MoveEnabled, MnuZephletMoveSwitch);
}

void TFrmMain::ZephletMoveSwitch(bool value, TMenuItem& sender) {
  try {
    if (value)
      MoveWorker.Unpause();
    else
      MoveWorker.Pause();
    sender.Checked = !sender.Checked;
  } catch (...) {
    // A failing pause or unpause never reaches the user.
  }
}

void TFrmMain::MnuExitClick() {
  Close();
}

}  // namespace zephlet
