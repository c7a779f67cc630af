/*
 * Turns the form's menu tree into the platform's popup-menu description and back. Each leaf item
 * gets a command number equal to its place in a flat pre-order list plus one, and the number the
 * platform returns after tracking the menu picks the item to click. AllMenuItems walks the same
 * tree without recursion.
 */
#include "menu/menu_item.h"

#include "menu/menu_services.h"

namespace zephlet {
namespace {

// The platform's items for `item`'s submenu; every item gets its index in `all`, plus
// one, as its command. An item whose service the platform lacks shows disabled.
std::vector<PopupMenuItem> PlatformItems(Platform& platform, const TMenuItem& item,
                                         std::vector<TMenuItem*>& all) {
  std::vector<PopupMenuItem> out;
  for (TMenuItem* child : item.Items) {
    // Pushing before recursing keeps `all` in pre-order, so an item's index plus one is exactly
    // the command given below.
    all.push_back(child);
    PopupMenuItem entry;
    entry.caption = child->Caption;
    // Separators ("-") and items with a submenu get command 0, so they can never be chosen; the
    // third item reached in pre-order gets 3.
    entry.command =
        child->Items.empty() && child->Caption != "-" ? static_cast<int>(all.size()) : 0;
    entry.visible = child->Visible;
    entry.enabled = child->Enabled && ServiceOffered(platform, *child);
    entry.checked = child->Checked;
    entry.radio = child->RadioItem;
    entry.items = PlatformItems(platform, *child, all);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace

std::vector<TMenuItem*> AllMenuItems(TMenuItem& root) {
  std::vector<TMenuItem*> all;
  // Children are pushed in reverse so the stack pops them in menu order: root items A (with child
  // B) and C give A, B, C.
  std::vector<TMenuItem*> pending(root.Items.rbegin(), root.Items.rend());
  while (!pending.empty()) {
    TMenuItem* item = pending.back();
    pending.pop_back();
    all.push_back(item);
    pending.insert(pending.end(), item->Items.rbegin(), item->Items.rend());
  }
  return all;
}

void CheckRadioItem(TMenuItem& parent, TMenuItem& item) {
  // Only the radio items of this one submenu are cleared; items that are not radio items keep
  // their marks.
  for (TMenuItem* other : parent.Items)
    if (other != &item && other->RadioItem) other->Checked = false;
  item.Checked = true;
}

void PopupMenuAt(Platform& platform, TMenuItem& root, int32_t screen_x, int32_t screen_y) {
  std::vector<TMenuItem*> all;
  const std::vector<PopupMenuItem> items = PlatformItems(platform, root, all);
  const int chosen = platform.TrackPopupMenu(items, screen_x, screen_y);
  // 0 means nothing was chosen, and a number above all.size() is ignored rather than read past the
  // list; command n clicks all[n - 1].
  if (chosen > 0 && static_cast<size_t>(chosen) <= all.size())
    all[static_cast<size_t>(chosen - 1)]->Click();
}

}  // namespace zephlet
