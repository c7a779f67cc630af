// The shell on a Linux desktop: addresses opened by the desktop's default
// handler, the screen saver and the desktop's settings pages, and copies onto
// the desktop folder. Nothing goes through a command shell.
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/gtk/desktop_copy.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/services.h"
#include "platform/gtk/settings_pages.h"

namespace zephlet::gtk {
namespace {

// The system's answer for a command line that names nothing this desktop has.
constexpr std::uint32_t kFileNotFound = 2;

constexpr const char* kScreenSaverName = "org.freedesktop.ScreenSaver";
constexpr const char* kScreenSaverPath = "/org/freedesktop/ScreenSaver";
constexpr int kBusTimeoutMs = 2000;

bool HasProgram(const char* program) {
  gchar* found = g_find_program_in_path(program);
  g_free(found);
  return found != nullptr;
}

std::optional<std::vector<std::string>> SettingsCommandHere(SettingsPage page) {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return SettingsCommand(page, desktop != nullptr ? desktop : "",
                         [](const std::string& program) { return HasProgram(program.c_str()); });
}

// The session bus, when the session has one; never starts a bus of its own.
GDBusConnection* SessionBus() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  const bool has_bus =
      std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr ||
      (runtime != nullptr && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 &&
       S_ISSOCK(info.st_mode));
  return has_bus ? g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr) : nullptr;
}

bool SessionHasScreenSaver() {
  GDBusConnection* bus = SessionBus();
  if (bus == nullptr) return false;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", kScreenSaverName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
      kBusTimeoutMs, nullptr, nullptr);
  gboolean owned = FALSE;
  if (reply != nullptr) {
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return owned;
}

void StartScreenSaverProgram() {
  StartDetached({"xdg-screensaver", "activate"});
}

void ScreenSaverAnswered(GObject* bus, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  if (reply != nullptr) {
    g_variant_unref(reply);
    return;
  }
  g_error_free(error);
  StartScreenSaverProgram();
}

bool IsOpenableAddress(const std::string& address) {
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (g_ascii_strncasecmp(address.c_str(), scheme, std::char_traits<char>::length(scheme)) == 0)
      return true;
  return false;
}

}  // namespace

bool CanStartScreenSaver() {
  return HasProgram("xdg-screensaver") || SessionHasScreenSaver();
}

bool CanOpenScreenSaverSettings() {
  return SettingsCommandHere(SettingsPage::kScreenSaver).has_value();
}

bool CanOpenWallpaperSettings() {
  return SettingsCommandHere(SettingsPage::kWallpaper).has_value();
}

void ShellOpen(const std::string& file) {
  if (!IsOpenableAddress(file)) return;
  // Blanks, angle brackets and bytes beyond ASCII are not allowed in an address:
  // they are escaped, what is already escaped stays as it is.
  gchar* uri = g_uri_escape_string(file.c_str(), "!#$&'()*+,/:;=?@[]%~", FALSE);
  GdkDisplay* display = gdk_display_get_default();
  GdkAppLaunchContext* context =
      display != nullptr ? gdk_display_get_app_launch_context(display) : nullptr;
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri, G_APP_LAUNCH_CONTEXT(context), &error))
    g_error_free(error);
  if (context != nullptr) g_object_unref(context);
  g_free(uri);
}

std::uint32_t StartProgram(const std::string& command_line, int) {
  // The command lines of the Windows player that open the display control
  // panel's pages open this desktop's own pages; nothing else is started.
  const std::optional<SettingsPage> page = DisplayControlPanelPage(command_line);
  const std::optional<std::vector<std::string>> command =
      page ? SettingsCommandHere(*page) : std::nullopt;
  return command ? StartDetached(*command) : kFileNotFound;
}

void StartScreenSaver() {
  GDBusConnection* bus = SessionBus();
  if (bus == nullptr) {
    StartScreenSaverProgram();
    return;
  }
  g_dbus_connection_call(bus, kScreenSaverName, kScreenSaverPath, kScreenSaverName, "SetActive",
                         g_variant_new("(b)", TRUE), nullptr, G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs,
                         nullptr, &ScreenSaverAnswered, nullptr);
  g_object_unref(bus);
}

int ShellCopyFile(const std::string& from, const std::string& to) {
  return CopyToPath(from, to);
}

}  // namespace zephlet::gtk
