// The "Screen Area" submenu's handlers: the five sizes, the restore, and the radio marks
// that follow the display's size.
#include "menu/screen_area.h"
#include "player/form.h"

namespace zephlet {

void TFrmMain::HookScreenAreaItems() {
  for (TMenuItem* item : MenuItems())
    if (item->Tag >= 1000 && item->Tag <= 1999)
      item->OnClick = [this](TMenuItem& sender) { ScreenAreaClick(sender); };
}

void TFrmMain::CheckScreenAreaItem() {
  zephlet::CheckScreenAreaItem(MenuItems(), platform_.PrimaryScreenPixels());
}

void TFrmMain::ScreenAreaClick(TMenuItem& sender) {
  try {
    if (ScreenAreaSwitch.ScreenAreaClick(sender.Tag)) CheckRadioItem(Screen1, sender);
  } catch (...) {
    // A failed switch leaves the display and the marks as they were.
  }
}

void TFrmMain::MnuRestoreScrSettingClick() {
  try {
    ScreenAreaSwitch.RestoreScreenArea();
  } catch (...) {
    // As above.
  }
}

}  // namespace zephlet
