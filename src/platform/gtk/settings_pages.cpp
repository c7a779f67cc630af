/*
 * Recognises the Windows command lines for the display control panel's screen saver and background
 * pages, and maps those pages to the running desktop's own settings programs. Recognition splits
 * the line into words, quoted or bare, and compares file names ignoring folder, extension and
 * ASCII case. SettingsCommand walks the desktop names in XDG_CURRENT_DESKTOP against the table and
 * returns the first command whose program exists.
 */
#include "platform/gtk/settings_pages.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace zephlet::gtk {
namespace {

struct Page {
  std::string_view desktop;  // a name of XDG_CURRENT_DESKTOP
  SettingsPage page;
  std::vector<std::string> command;
};

// Table order matters within a desktop: for KDE the screen saver page tries systemsettings before
// systemsettings5.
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

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Only spaces and tabs count as blanks.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds ASCII letters only; bytes outside A-Z must match exactly.
bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A file named `name` (with or without `extension`), after any folder.
bool NamesFile(std::string_view path, std::string_view name, std::string_view extension) {
  // Both separators count, so "C:\Windows\rundll32.exe" and "/usr/bin/rundll32" both reduce to the
  // last part.
  const size_t slash = path.find_last_of("\\/");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  // The extension is stripped only when something precedes it, so a bare ".exe" does not become
  // empty; "RUNDLL32.EXE" becomes "RUNDLL32", which matches.
  if (path.size() > extension.size() &&
      SameNoCase(path.substr(path.size() - extension.size()), extension))
    path.remove_suffix(extension.size());
  return SameNoCase(path, name);
}

// The next word of `rest`: up to a blank, or inside quotes.
std::string_view NextWord(std::string_view& rest) {
  rest = Trimmed(rest);
  size_t end = 0;
  std::string_view word;
  // A quoted word ends at the next quote. With no closing quote the whole rest is the word and
  // nothing remains.
  if (!rest.empty() && rest.front() == '"') {
    end = rest.find('"', 1);
    word = rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    end = end == std::string_view::npos ? rest.size() : end + 1;
  } else {
    // An unquoted word runs to the first space or tab, or to the end.
    end = static_cast<size_t>(std::find_if(rest.begin(), rest.end(), IsBlank) - rest.begin());
    word = rest.substr(0, end);
  }
  rest.remove_prefix(end);
  return word;
}

}  // namespace

std::optional<SettingsPage> DisplayControlPanelPage(const std::string& command_line) {
  std::string_view rest = command_line;
  if (!NamesFile(NextWord(rest), "rundll32", ".exe")) return std::nullopt;
  // The library and its entry point, then what the entry point is given.
  const std::string_view call = NextWord(rest);
  // Example: "Shell32.dll,Control_RunDLL" splits at the comma into the library and the entry
  // point; the entry point must match exactly, letter case included.
  const size_t comma = call.find(',');
  if (comma == std::string_view::npos ||
      !NamesFile(Trimmed(call.substr(0, comma)), "shell32", ".dll") ||
      Trimmed(call.substr(comma + 1)) != "Control_RunDLL")
    return std::nullopt;
  // The applet's file, its name (empty: the first), and its page.
  const std::string_view applet = Trimmed(rest);
  // Example: "desk.cpl,,1" gives first = 8 and second = 9, an empty applet name between them, and
  // page "1".
  const size_t first = applet.find(',');
  const size_t second = first == std::string_view::npos ? first : applet.find(',', first + 1);
  if (second == std::string_view::npos ||
      !NamesFile(Trimmed(applet.substr(0, first)), "desk", ".cpl") ||
      !Trimmed(applet.substr(first + 1, second - first - 1)).empty())
    return std::nullopt;
  const std::string_view page = Trimmed(applet.substr(second + 1));
  // Only the exact texts "1" and "0", after trimming, select a page; "01" or "2" give nothing.
  if (page == "1") return SettingsPage::kScreenSaver;
  if (page == "0") return SettingsPage::kWallpaper;
  return std::nullopt;
}

std::optional<std::vector<std::string>> SettingsCommand(
    SettingsPage page, const std::string& current_desktop,
    const std::function<bool(const std::string&)>& program_exists) {
  std::istringstream names(current_desktop);
  std::string name;
  // The outer loop follows the desktop names, so their order wins over the table's: "ubuntu:GNOME"
  // has no "ubuntu" entries and falls to the GNOME row.
  while (std::getline(names, name, ':')) {
    for (const Page& candidate : Pages())
      if (candidate.desktop == name && candidate.page == page &&
          program_exists(candidate.command.front()))
        return candidate.command;
  }
  return std::nullopt;
}

}  // namespace zephlet::gtk
