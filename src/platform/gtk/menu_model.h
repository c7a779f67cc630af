// The popup menu as GTK shows it, worked out from the player's items without GTK:
// which entries there are, their labels with GTK's mnemonic marks, their marks and
// states. menu.cpp turns the entries into GtkMenuItems.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace zephlet::gtk {

// A caption's "&" access key as GTK's "_" mnemonic: "&x" marks x (the first one
// only; a later "&" before a character is dropped, as is a lone "&" at the end),
// "&&" is a literal "&", and a "_" of the caption stays a literal "_" ("__"; GTK
// cannot mark an underscore, so "&_" is a plain "_").
// The result is UTF-8 (see display_text.h).
std::string MnemonicLabel(std::string_view caption);

struct MenuEntry {
  enum class Kind {
    kSeparator,
    kItem,
    kCheck,    // a check mark, shown when `active`
    kRadio,    // a dot, shown when `active`
    kSubmenu,  // opens `entries`
  };
  Kind kind = Kind::kItem;
  std::string label;  // GTK mnemonic label; empty for a separator
  int command = 0;    // what choosing it answers (0 for separators and submenus)
  bool sensitive = true;
  bool active = false;
  std::vector<MenuEntry> entries;
};

// Menus nested deeper than this are left out (their item shows without them).
constexpr int kMaxMenuDepth = 16;

// The entries of a popup menu, in order. Hidden items are left out. A caption "-"
// is a separator. An item with a submenu opens it; a radio item gets a dot and a
// checked item a check mark; an unchecked item that is not a radio item shows no
// mark at all, as on Windows, where such items look like plain ones.
std::vector<MenuEntry> MenuEntries(const std::vector<PopupMenuItem>& items);

}  // namespace zephlet::gtk
