/*
 * Maps a menu item to the optional platform service its command needs, by exact name or, for the
 * screen sizes, by a Tag range. The popup menu uses that to disable items the platform does not
 * offer.
 */
#include "menu/menu_services.h"

#include <string_view>

namespace zephlet {

std::optional<PlatformService> ServiceNeededBy(const TMenuItem& item) {
  struct Need {
    std::string_view name;
    PlatformService service;
  };
  // Names match exactly, letter case included, so each entry must be spelt as the item's Name is,
  // such as "mnuWallpaper".
  static constexpr Need kNeeds[] = {
      {"MnuHomepage", PlatformService::kOpenDocument},
      {"MnuEmailauthor", PlatformService::kOpenDocument},
      {"MnuLaunchScr", PlatformService::kStartScreenSaver},
      {"MnuChgScr", PlatformService::kScreenSaverSettings},
      {"mnuWallpaper", PlatformService::kWallpaperSettings},
      {"MnuRestoreScrSetting", PlatformService::kDisplayModes},
      {"MnuClone", PlatformService::kPlayerCopy},
      {"MnuBGMSwitch", PlatformService::kMusic},
      {"MnuRunonStartup", PlatformService::kRunOnStartup},
      {"MnuSavetoDesktop", PlatformService::kDesktopCopy},
  };
  // The screen sizes, as the screen area tells them apart.
  if (item.Tag > 1000 && item.Tag < 1100) return PlatformService::kDisplayModes;
  // Reached only for Tags outside 1001..1099, so a size item needs kDisplayModes whatever its
  // name.
  for (const Need& need : kNeeds)
    if (item.Name == need.name) return need.service;
  return std::nullopt;
}

bool ServiceOffered(Platform& platform, const TMenuItem& item) {
  const std::optional<PlatformService> service = ServiceNeededBy(item);
  // An item that needs no service passes this check; its own Enabled flag still applies in
  // PlatformItems.
  return !service || platform.Offers(*service);
}

}  // namespace zephlet
