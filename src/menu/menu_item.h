// The popup menu's items as the form holds them, and the menu shown through the platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zephlet {

struct TMenuItem {
  std::string Name;
  std::string Caption;
  int Tag = 0;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
  bool RadioItem = false;
  std::function<void(TMenuItem& sender)> OnClick;
  std::vector<TMenuItem*> Items;  // submenu, in menu order

  void Click() {
    if (OnClick) OnClick(*this);
  }
};

// Every item below `root`, submenus included, in menu order.
std::vector<TMenuItem*> AllMenuItems(TMenuItem& root);

// Checks `item` and clears the other radio items of `parent`'s submenu.
void CheckRadioItem(TMenuItem& parent, TMenuItem& item);

// Shows the items of `root` as a popup menu at a point on the screen and clicks the
// item chosen, if any.
void PopupMenuAt(Platform& platform, TMenuItem& root, int32_t screen_x, int32_t screen_y);

}  // namespace zephlet
