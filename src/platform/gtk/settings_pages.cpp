#include "platform/gtk/settings_pages.h"

#include <sstream>
#include <string_view>

namespace zephlet::gtk {
namespace {

struct Page {
  std::string_view desktop;  // a name of XDG_CURRENT_DESKTOP
  SettingsPage page;
  std::vector<std::string> command;
};

const std::vector<Page>& Pages() {
  static const std::vector<Page> kPages = {
      {"GNOME", SettingsPage::kScreenSaver, {"gnome-control-center", "privacy"}},
      {"GNOME", SettingsPage::kWallpaper, {"gnome-control-center", "background"}},
      {"Unity", SettingsPage::kScreenSaver, {"gnome-control-center", "privacy"}},
      {"Unity", SettingsPage::kWallpaper, {"gnome-control-center", "background"}},
      {"KDE", SettingsPage::kScreenSaver, {"systemsettings", "kcm_screenlocker"}},
      {"KDE", SettingsPage::kScreenSaver, {"systemsettings5", "kcm_screenlocker"}},
      {"KDE", SettingsPage::kWallpaper, {"systemsettings", "kcm_wallpaper"}},
      {"XFCE", SettingsPage::kScreenSaver, {"xfce4-screensaver-preferences"}},
      {"XFCE", SettingsPage::kWallpaper, {"xfdesktop-settings"}},
      {"MATE", SettingsPage::kScreenSaver, {"mate-screensaver-preferences"}},
      {"MATE", SettingsPage::kWallpaper, {"mate-appearance-properties", "--show-page=background"}},
      {"X-Cinnamon", SettingsPage::kScreenSaver, {"cinnamon-settings", "screensaver"}},
      {"X-Cinnamon", SettingsPage::kWallpaper, {"cinnamon-settings", "backgrounds"}},
  };
  return kPages;
}

}  // namespace

std::optional<std::vector<std::string>> SettingsCommand(
    SettingsPage page, const std::string& current_desktop,
    const std::function<bool(const std::string&)>& program_exists) {
  std::istringstream names(current_desktop);
  std::string name;
  while (std::getline(names, name, ':')) {
    for (const Page& candidate : Pages())
      if (candidate.desktop == name && candidate.page == page &&
          program_exists(candidate.command.front()))
        return candidate.command;
  }
  return std::nullopt;
}

}  // namespace zephlet::gtk
