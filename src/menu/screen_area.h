// The "Screen Area" submenu: switching the display among five fixed sizes, asking twice
// before enlarging it, switching back to the mode used before the last switch, and the
// radio marks that follow the current size.
#pragma once

#include <optional>
#include <vector>

#include "menu/menu_item.h"
#include "platform/platform.h"

namespace zephlet {

// The size of a size item's Tag (1010 to 1050); none for other tags.
std::optional<ScreenSize> ScreenAreaSize(int tag);

// 1 when the item's size is larger than `screen` in at least one direction, 0 when it is
// the same, -1 otherwise.
int CompareScreenArea(int tag, ScreenSize screen);

// Sets the radio marks of the size items (Tags above 1000 and below 1100) among `items`:
// the one named "Mnu" + width + "x" + height of `screen` is checked, the others cleared.
void CheckScreenAreaItem(const std::vector<TMenuItem*>& items, ScreenSize screen);

class ScreenArea {
 public:
  explicit ScreenArea(Platform& platform) : platform_(platform) {}

  // The mode current before the latest switch; nothing saved while its fields are 0.
  DisplayMode SavedDisplayMode;

  int CompareScreenArea(int tag);
  // Saves the current mode and switches to the first mode of the item's size, keeping
  // the refresh rate; false, after telling the user, when the display has none.
  bool ChangeScreenArea(int tag);
  // Switches back to the saved mode; nothing before the first switch.
  void RestoreScreenArea();
  // A click on a size item: asks before enlarging, switches, and asks whether to keep a
  // larger size. Answers whether the item is now to be checked.
  bool ScreenAreaClick(int tag);

 private:
  Platform& platform_;
};

}  // namespace zephlet
