// The desktop's settings pages by the running desktop.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/gtk/settings_pages.h"

namespace zephlet::gtk {
namespace {

using Command = std::optional<std::vector<std::string>>;

// DisplayControlPanelPage matches the whole command line. The program may be quoted, carry a path,
// be written in any case or omit .exe and .dll, and spaces around the parts are ignored. The
// Control_RunDLL entry must match its case, and the index after the two commas must be exactly 0
// for the wallpaper page or 1 for the screen saver page.
TEST(SettingsPages, ReadsTheDisplayControlPanelsCommandLinesAsWindowsDoes) {
  using Page = std::optional<SettingsPage>;
  // A case whose page is nullopt is a line that names no page of the display control panel.
  const struct {
    std::string command_line;
    Page page;
  } cases[] = {
      {"RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,1", SettingsPage::kScreenSaver},
      {"RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,0", SettingsPage::kWallpaper},
      {"rundll32 shell32,Control_RunDLL DESK.CPL,,1", SettingsPage::kScreenSaver},
      {"  RUNDLL32.EXE   SHELL32.DLL,Control_RunDLL   desk.cpl, ,0 ", SettingsPage::kWallpaper},
      {"C:\\Windows\\System32\\rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,1",
       SettingsPage::kScreenSaver},
      {"\"C:\\Windows\\System32\\RunDll32.exe\" Shell32.dll,Control_RunDLL desk.cpl,,0",
       SettingsPage::kWallpaper},
      {"RunDLL32.exe Shell32.dll,Control_RunDLL C:\\Windows\\System32\\desk.cpl,,1",
       SettingsPage::kScreenSaver},
      // Anything else is no page of the display control panel.
      {"RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,2", std::nullopt},
      {"RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,", std::nullopt},
      {"RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl", std::nullopt},
      {"RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,Display,1", std::nullopt},
      {"RunDLL32.exe Shell32.dll,Control_RunDLL main.cpl,,1", std::nullopt},
      {"RunDLL32.exe Shell32.dll,control_rundll desk.cpl,,1", std::nullopt},
      {"RunDLL32.exe User32.dll,Control_RunDLL desk.cpl,,1", std::nullopt},
      {"RunDLL32x.exe Shell32.dll,Control_RunDLL desk.cpl,,1", std::nullopt},
      {"cmd.exe /c RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,1", std::nullopt},
      {"RunDLL32.exe Shell32.dll Control_RunDLL desk.cpl,,1", std::nullopt},
      {"\"RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,1", std::nullopt},
      {"", std::nullopt},
  };
  // The command line is streamed on failure so the failing case can be told apart.
  for (const auto& c : cases)
    EXPECT_EQ(DisplayControlPanelPage(c.command_line), c.page) << c.command_line;
}

// SettingsCommand walks the colon-separated desktop names in order and returns the command of the
// first one that has a page for the request and whose program the exists callback reports as
// installed. It returns nullopt when no name yields one, including for an empty list.
TEST(SettingsPages, ChoosesTheRunningDesktopsProgram) {
  const std::set<std::string> installed = {"gnome-control-center", "systemsettings5",
                                           "xfdesktop-settings"};
  // The test passes its own exists callback, so which programs count as installed is fixed by the
  // set above and not by the machine running the test.
  const auto exists = [&](const std::string& program) { return installed.contains(program); };
  struct Case {
    SettingsPage page;
    std::string desktop;
    Command command;
  };
  // In Openbox:XFCE:GNOME, Openbox gives nothing, and XFCE then wins although GNOME's program is
  // installed too. The XFCE screen saver case gives nullopt because its program is not in the
  // installed set.
  const Case cases[] = {
      {SettingsPage::kWallpaper, "GNOME",
       std::vector<std::string>{"gnome-control-center", "background"}},
      {SettingsPage::kScreenSaver, "ubuntu:GNOME",
       std::vector<std::string>{"gnome-control-center", "privacy"}},
      // Plasma 5 has only systemsettings5 here; its wallpaper has no page of its own.
      {SettingsPage::kScreenSaver, "KDE",
       std::vector<std::string>{"systemsettings5", "kcm_screenlocker"}},
      {SettingsPage::kWallpaper, "KDE", std::nullopt},
      // XFCE without its screen saver installed.
      {SettingsPage::kWallpaper, "XFCE", std::vector<std::string>{"xfdesktop-settings"}},
      {SettingsPage::kScreenSaver, "XFCE", std::nullopt},
      // The first desktop with a page wins.
      {SettingsPage::kWallpaper, "Openbox:XFCE:GNOME",
       std::vector<std::string>{"xfdesktop-settings"}},
      {SettingsPage::kWallpaper, "", std::nullopt},
      {SettingsPage::kWallpaper, "gnome", std::nullopt},  // names are compared exactly
  };
  // The desktop string is streamed so a failure shows which desktop list was asked.
  for (const Case& c : cases)
    EXPECT_EQ(SettingsCommand(c.page, c.desktop, exists), c.command) << c.desktop;
}

}  // namespace
}  // namespace zephlet::gtk
