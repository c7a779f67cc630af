/*
 * Turns the player's popup items into GTK-free menu entries and rewrites each caption's "&" access
 * key as a GTK "_" mnemonic, converted to UTF-8. Entries walks the item tree recursively, skipping
 * hidden items and counting the depth, and calls MnemonicLabel for every non-separator caption.
 */
#include "platform/gtk/menu_model.h"

#include "platform/gtk/display_text.h"

namespace zephlet::gtk {
namespace {

// Depth starts at 0; once it reaches kMaxMenuDepth, an item with children becomes a command item
// instead of a submenu.
std::vector<MenuEntry> Entries(const std::vector<PopupMenuItem>& items, int depth) {
  std::vector<MenuEntry> entries;
  for (const PopupMenuItem& item : items) {
    if (!item.visible) continue;
    MenuEntry entry;
    // A separator keeps the defaults: an empty label and command 0.
    if (item.caption == "-") {
      entry.kind = MenuEntry::Kind::kSeparator;
      entries.push_back(std::move(entry));
      continue;
    }
    entry.label = MnemonicLabel(item.caption);
    entry.sensitive = item.enabled;
    entry.active = item.checked;
    if (!item.items.empty() && depth < kMaxMenuDepth) {
      entry.kind = MenuEntry::Kind::kSubmenu;
      entry.entries = Entries(item.items, depth + 1);
    } else {
      entry.command = item.command;
      // An unchecked item that is not a radio item stays kItem.
      if (item.radio)
        entry.kind = MenuEntry::Kind::kRadio;
      else if (item.checked)
        entry.kind = MenuEntry::Kind::kCheck;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::string MnemonicLabel(std::string_view caption) {
  std::string label;
  bool marked = false;
  // Example: "Save && _Quit &As" becomes "Save & __Quit _As".
  for (size_t at = 0; at < caption.size(); ++at) {
    const char c = caption[at];
    if (c == '_') {
      label += "__";
    } else if (c != '&') {
      label += c;
    } else if (at + 1 < caption.size() && caption[at + 1] == '&') {
      label += '&';
      ++at;
    } else if (at + 1 < caption.size() && !marked && caption[at + 1] != '_') {
      label += '_';
      marked = true;
    }
  }
  return ToUtf8(label);
}

std::vector<MenuEntry> MenuEntries(const std::vector<PopupMenuItem>& items) {
  return Entries(items, 0);
}

}  // namespace zephlet::gtk
