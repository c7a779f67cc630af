// The popup menu and the message box: modal loops in which hand-overs and
// timers keep being served (see message_loop.cpp).
#include <windows.h>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_state.h"

namespace zephlet::win32 {
namespace {

// Menus nested deeper than this are left out; the menus of the player are two
// levels deep.
constexpr int kMaxMenuDepth = 16;

HMENU BuildMenu(const std::vector<PopupMenuItem>& items, int depth) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return nullptr;
  UINT position = 0;
  for (const PopupMenuItem& item : items) {
    if (!item.visible) continue;
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    if (item.caption == "-") {
      info.fMask = MIIM_FTYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
      info.fType = item.radio ? MFT_RADIOCHECK : MFT_STRING;
      info.fState =
          (item.enabled ? MFS_ENABLED : MFS_GRAYED) | (item.checked ? MFS_CHECKED : MFS_UNCHECKED);
      info.wID = static_cast<UINT>(item.command);
      // The system copies the text; it never writes to it.
      info.dwTypeData = const_cast<char*>(item.caption.c_str());
      if (!item.items.empty() && depth < kMaxMenuDepth) {
        info.hSubMenu = BuildMenu(item.items, depth + 1);
        if (info.hSubMenu != nullptr) {
          info.fMask |= MIIM_SUBMENU;
          info.wID = 0;
        }
      }
    }
    if (InsertMenuItemA(menu, position, TRUE, &info) != FALSE) {
      ++position;
    } else if (info.hSubMenu != nullptr) {
      DestroyMenu(info.hSubMenu);
    }
  }
  return menu;
}

}  // namespace

int TrackFormMenu(const std::vector<PopupMenuItem>& items, std::int32_t screen_x,
                  std::int32_t screen_y) {
  HWND form = State().form;
  if (form == nullptr) return 0;
  HMENU menu = BuildMenu(items, 0);
  if (menu == nullptr) return 0;
  // The menu closes when the user clicks elsewhere only if its owner is the
  // foreground window; the posted message lets the menu end cleanly.
  SetForegroundWindow(form);
  const BOOL chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen_x, screen_y, 0, form, nullptr);
  if (IsWindow(form) != FALSE) PostMessageA(form, WM_NULL, 0, 0);
  DestroyMenu(menu);  // and its submenus
  return static_cast<int>(chosen);
}

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return MessageBoxA(State().form, text.c_str(), caption.c_str(), flags);
}

}  // namespace zephlet::win32
