// The popup menu: a GtkMenu built from the entries of menu_model.h, opened at the
// pointer, and a nested main loop that runs until it closes. The loop runs the
// main context, so hand-overs and timers keep being served while the menu is open.
#include <gtk/gtk.h>

#include <utility>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"
#include "platform/gtk/menu_model.h"

namespace zephlet::gtk {
namespace {

// What one open menu shares with its signal handlers.
struct MenuRun {
  GMainLoop* loop = nullptr;
  GtkWidget* menu = nullptr;
  int chosen = 0;
};

void OnItemActivate(GtkMenuItem* item, gpointer data) {
  auto* run = static_cast<MenuRun*>(data);
  run->chosen = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "zephlet-command"));
}

void OnMenuDeactivate(GtkMenuShell*, gpointer data) {
  // A chosen item is activated right after this, in the same event.
  g_main_loop_quit(static_cast<MenuRun*>(data)->loop);
}

// The menu open now, if any.
MenuRun* open_menu = nullptr;

void CloseMenu(MenuRun& run) {
  gtk_menu_shell_deactivate(GTK_MENU_SHELL(run.menu));
  g_main_loop_quit(run.loop);
}

// The character window goes while its menu is open: the menu closes without a choice.
void OnFormDestroy(GtkWidget*, gpointer data) {
  CloseMenu(*static_cast<MenuRun*>(data));
}

GtkWidget* BuildItem(const MenuEntry& entry, MenuRun& run);

GtkWidget* BuildMenu(const std::vector<MenuEntry>& entries, MenuRun& run) {
  GtkWidget* menu = gtk_menu_new();
  for (const MenuEntry& entry : entries)
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), BuildItem(entry, run));
  return menu;
}

GtkWidget* BuildItem(const MenuEntry& entry, MenuRun& run) {
  GtkWidget* item = nullptr;
  switch (entry.kind) {
    case MenuEntry::Kind::kSeparator:
      item = gtk_separator_menu_item_new();
      gtk_widget_show(item);
      return item;
    case MenuEntry::Kind::kCheck:
    case MenuEntry::Kind::kRadio:
      item = gtk_check_menu_item_new_with_mnemonic(entry.label.c_str());
      gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(item),
                                            entry.kind == MenuEntry::Kind::kRadio);
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), entry.active);
      break;
    case MenuEntry::Kind::kItem:
    case MenuEntry::Kind::kSubmenu:
      item = gtk_menu_item_new_with_mnemonic(entry.label.c_str());
      break;
  }
  gtk_widget_set_sensitive(item, entry.sensitive);
  if (entry.kind == MenuEntry::Kind::kSubmenu) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), BuildMenu(entry.entries, run));
  } else {
    g_object_set_data(G_OBJECT(item), "zephlet-command", GINT_TO_POINTER(entry.command));
    g_signal_connect(item, "activate", G_CALLBACK(OnItemActivate), &run);
  }
  gtk_widget_show(item);
  return item;
}

}  // namespace

int TrackFormMenu(const std::vector<PopupMenuItem>& items, std::int32_t screen_x,
                  std::int32_t screen_y) {
  GtkWidget* form = State().form;
  if (form == nullptr || !gtk_widget_get_realized(form)) return 0;
  // Kept while the menu is open: the window may be destroyed meanwhile.
  g_object_ref(form);
  MenuRun run;
  run.menu = BuildMenu(MenuEntries(items), run);
  g_object_ref_sink(run.menu);
  gtk_menu_attach_to_widget(GTK_MENU(run.menu), form, nullptr);
  run.loop = g_main_loop_new(nullptr, FALSE);
  const gulong deactivate =
      g_signal_connect(run.menu, "deactivate", G_CALLBACK(OnMenuDeactivate), &run);
  const gulong destroy = g_signal_connect(form, "destroy", G_CALLBACK(OnFormDestroy), &run);

  // At the point asked for, which is where the pointer was at the right click.
  GdkWindow* form_window = gtk_widget_get_window(form);
  gint origin_x = 0;
  gint origin_y = 0;
  gdk_window_get_origin(form_window, &origin_x, &origin_y);
  const GdkRectangle at = {screen_x - origin_x, screen_y - origin_y, 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(run.menu), form_window, &at, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, nullptr);
  // A menu that could not take the pointer and keyboard does not show, and would
  // never close.
  if (gtk_widget_get_visible(run.menu)) {
    MenuRun* outer = std::exchange(open_menu, &run);
    g_main_loop_run(run.loop);
    open_menu = outer;
  }

  if (g_signal_handler_is_connected(form, destroy)) g_signal_handler_disconnect(form, destroy);
  g_signal_handler_disconnect(run.menu, deactivate);
  gtk_widget_destroy(run.menu);
  g_object_unref(run.menu);
  g_main_loop_unref(run.loop);
  g_object_unref(form);
  return run.chosen;
}

void CloseMenus() {
  if (open_menu != nullptr) CloseMenu(*open_menu);
}

}  // namespace zephlet::gtk
