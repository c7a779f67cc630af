// The popup menu as GTK shows it: mnemonic labels, marks, states and nesting.
#include <gtest/gtest.h>

#include "platform/gtk/menu_model.h"

namespace zephlet::gtk {
namespace {

// A single & marks the next character as the mnemonic, and only the first one does, so "&One &Two"
// gives "_One Two". A doubled & is a literal &, and a trailing & is dropped. An underscore is
// doubled so GTK shows it literally. A byte that is not UTF-8 is converted to UTF-8, and UTF-8
// passes unchanged.
TEST(MenuModelTest, MnemonicLabelTurnsAccessKeysIntoGtkMnemonics) {
  const struct {
    const char* caption;
    const char* label;
  } cases[] = {
      {"E&xit", "E_xit"},
      {"&About...", "_About..."},
      {"Save to desktop", "Save to desktop"},
      {"Salt && Pepper", "Salt & Pepper"},
      {"&&&Fish", "&_Fish"},
      {"snake_case", "snake__case"},
      {"__", "____"},
      {"&_x", "__x"},  // GTK cannot mark an underscore
      {"&One &Two", "_One Two"},
      {"Trailing&", "Trailing"},
      {"&", ""},
      {"&&", "&"},
      {"", ""},
      {"Caf\xe9", "Caf\xc3\xa9"},                    // a Windows code page byte
      {"&\xc3\xa9t\xc3\xa9", "_\xc3\xa9t\xc3\xa9"},  // UTF-8 stays
  };
  for (const auto& c : cases) EXPECT_EQ(MnemonicLabel(c.caption), c.label) << c.caption;
}

// Builds an item with a caption and command; the other fields keep their defaults.
PopupMenuItem Item(const char* caption, int command) {
  PopupMenuItem item;
  item.caption = caption;
  item.command = command;
  return item;
}

// The caption "-" becomes a separator, and a hidden item is left out. A checked item that is not a
// radio becomes a check entry. A disabled item is not sensitive, and a radio item becomes a radio
// entry active when checked.
TEST(MenuModelTest, EntriesKeepOrderLeaveOutHiddenItemsAndCarryStates) {
  std::vector<PopupMenuItem> items = {Item("&About...", 1),   Item("-", 0),     Item("Homepage", 3),
                                      Item("Stand still", 4), Item("Music", 5), Item("Off", 6),
                                      Item("On", 7)};
  items[2].visible = false;
  items[3].checked = true;
  items[4].enabled = false;
  items[5].radio = true;
  items[6].radio = true;
  items[6].checked = true;

  using Kind = MenuEntry::Kind;
  const struct {
    Kind kind;
    const char* label;
    int command;
    bool sensitive;
    bool active;
  } want[] = {
      {Kind::kItem, "_About...", 1, true, false},   {Kind::kSeparator, "", 0, true, false},
      {Kind::kCheck, "Stand still", 4, true, true}, {Kind::kItem, "Music", 5, false, false},
      {Kind::kRadio, "Off", 6, true, false},        {Kind::kRadio, "On", 7, true, true},
  };
  // Seven items give six entries because "Homepage" is hidden.
  const std::vector<MenuEntry> entries = MenuEntries(items);
  ASSERT_EQ(entries.size(), std::size(want));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].kind, want[i].kind);
    EXPECT_EQ(entries[i].label, want[i].label);
    EXPECT_EQ(entries[i].command, want[i].command);
    EXPECT_EQ(entries[i].sensitive, want[i].sensitive);
    EXPECT_EQ(entries[i].active, want[i].active);
  }
}

// An item with children becomes a submenu with command 0. A "-" stays a plain separator with no
// entries even with a command and children. A hidden item is dropped with its whole submenu.
TEST(MenuModelTest, SubmenusNestAndASeparatorIsOneWhateverElseItCarries) {
  PopupMenuItem area = Item("Screen Area", 0);
  area.items = {Item("640 x 480", 11), Item("-", 0), Item("Restore", 13)};
  area.items[0].radio = true;
  PopupMenuItem odd_separator = Item("-", 9);
  odd_separator.items = {Item("never shown", 10)};
  PopupMenuItem hidden_menu = Item("Hidden", 0);
  hidden_menu.visible = false;
  hidden_menu.items = {Item("inside", 20)};

  const std::vector<MenuEntry> entries = MenuEntries({area, odd_separator, hidden_menu});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].kind, MenuEntry::Kind::kSubmenu);
  EXPECT_EQ(entries[0].command, 0);
  ASSERT_EQ(entries[0].entries.size(), 3u);
  EXPECT_EQ(entries[0].entries[0].kind, MenuEntry::Kind::kRadio);
  EXPECT_EQ(entries[0].entries[0].command, 11);
  EXPECT_EQ(entries[0].entries[1].kind, MenuEntry::Kind::kSeparator);
  EXPECT_EQ(entries[0].entries[2].command, 13);
  EXPECT_EQ(entries[1].kind, MenuEntry::Kind::kSeparator);
  EXPECT_TRUE(entries[1].entries.empty());
}

// A chain kMaxMenuDepth + 4 levels deep is cut after kMaxMenuDepth submenus. The item at the cut
// shows as a plain item with its own caption "level", not the leaf's.
TEST(MenuModelTest, MenusNestedTooDeepShowTheirItemWithoutThem) {
  PopupMenuItem deepest = Item("leaf", 99);
  for (int depth = 0; depth < kMaxMenuDepth + 4; ++depth) {
    PopupMenuItem outer = Item("level", 0);
    outer.items = {deepest};
    deepest = outer;
  }
  const std::vector<MenuEntry> entries = MenuEntries({deepest});
  int depth = 0;
  const MenuEntry* entry = &entries.at(0);
  while (entry->kind == MenuEntry::Kind::kSubmenu) {
    ASSERT_EQ(entry->entries.size(), 1u);
    entry = &entry->entries[0];
    ++depth;
  }
  EXPECT_EQ(depth, kMaxMenuDepth);
  EXPECT_EQ(entry->kind, MenuEntry::Kind::kItem);
  EXPECT_EQ(entry->label, "level");
}

}  // namespace
}  // namespace zephlet::gtk
