// Message boxes and popup menus, answered from the test's script.
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {
namespace {

// The command of the visible, enabled item with `caption`, searched depth first; 0 when
// there is none.
int FindCommand(const std::vector<PopupMenuItem>& items, const std::string& caption) {
  for (const PopupMenuItem& item : items) {
    if (!item.visible || !item.enabled) continue;
    if (item.caption == caption && item.command != 0) return item.command;
    if (const int found = FindCommand(item.items, caption); found != 0) return found;
  }
  return 0;
}

}  // namespace

int HeadlessPlatform::ShowMessageBox(const std::string& text, const std::string& caption,
                                     unsigned flags) {
  message_boxes.push_back({text, caption, flags});
  if (while_modal_open) while_modal_open();
  if (message_box_answers.empty()) return answer::kOk;
  const int result = message_box_answers.front();
  message_box_answers.pop_front();
  return result;
}

int HeadlessPlatform::TrackPopupMenu(const std::vector<PopupMenuItem>& items, int32_t screen_x,
                                     int32_t screen_y) {
  popup_menus.push_back({items, screen_x, screen_y});
  if (while_modal_open) while_modal_open();
  if (popup_menu_picks.empty()) return 0;
  const std::string pick = popup_menu_picks.front();
  popup_menu_picks.pop_front();
  return FindCommand(items, pick);
}

}  // namespace zephlet::headless
