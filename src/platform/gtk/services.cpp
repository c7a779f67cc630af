/*
 * Answers which platform services the Linux backend offers, and starts processes detached from the
 * player. StartPlayerCopy builds a command from the program file and the played file's path.
 * StartDetached spawns that command through GLib, with setsid run in the child. AnswerOf turns
 * GLib spawn errors into Windows-style start codes.
 */
#include "platform/gtk/services.h"

#include <glib.h>
#include <unistd.h>

#include <string>

#include "platform/gtk/files.h"
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {
namespace {

// The code callers treat as a successful start.
constexpr std::uint32_t kStarted = 33;

void NewSession(gpointer) {
  // Runs in the child before exec, so the child leaves the player's session and terminal signals
  // for the player do not reach it.
  setsid();
}

std::uint32_t AnswerOf(const GError* error) {
  // Errors from any other domain, and the spawn codes not listed here, count as missing resources
  // (0).
  if (error->domain != G_SPAWN_ERROR) return 0;
  switch (error->code) {
    case G_SPAWN_ERROR_NOENT:
      return 2;
    case G_SPAWN_ERROR_NOTDIR:
    case G_SPAWN_ERROR_LOOP:
    case G_SPAWN_ERROR_NAMETOOLONG:
      return 3;
    case G_SPAWN_ERROR_NOEXEC:
    case G_SPAWN_ERROR_LIBBAD:
    case G_SPAWN_ERROR_INVAL:
    case G_SPAWN_ERROR_ISDIR:
      return 11;
    case G_SPAWN_ERROR_ACCES:
    case G_SPAWN_ERROR_PERM:
    case G_SPAWN_ERROR_TXTBUSY:
      return 5;
    default:
      return 0;  // out of memory, too many files, a failed fork
  }
}

}  // namespace

bool Offers(PlatformService service) {
  switch (service) {
    case PlatformService::kPlayerCopy:
    case PlatformService::kOpenDocument:
    case PlatformService::kRunOnStartup:
    case PlatformService::kDesktopCopy:
      return true;
    case PlatformService::kStartScreenSaver:
      return CanStartScreenSaver();
    case PlatformService::kScreenSaverSettings:
      return CanOpenScreenSaverSettings();
    case PlatformService::kWallpaperSettings:
      return CanOpenWallpaperSettings();
    case PlatformService::kDisplayModes:
      return DisplayModesSwitchable();
    case PlatformService::kMusic:
      return true;
    // The other commands come to the Linux desktop later.
    default:
      return false;
  }
}

std::uint32_t StartPlayerCopy() {
  const std::string program = ProgramFile();
  // An unknown program file answers 2 (file not found) without trying to spawn.
  if (program.empty()) return 2;
  return StartDetached({program, OwnPath()});
}

std::uint32_t StartDetached(const std::vector<std::string>& command) {
  if (command.empty()) return 2;
  std::vector<gchar*> argv;
  // g_spawn_async wants non-const gchar**, but the strings are only read; they live in `command`
  // for the whole call.
  for (const std::string& argument : command) argv.push_back(const_cast<gchar*>(argument.c_str()));
  argv.push_back(nullptr);
  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib leaves no zombie behind.
  GError* error = nullptr;
  // G_SPAWN_SEARCH_PATH lets a bare name like "xdg-screensaver" be found on PATH.
  if (g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, &NewSession, nullptr,
                    nullptr, &error))
    return kStarted;
  const std::uint32_t answer = AnswerOf(error);
  g_error_free(error);
  return answer;
}

}  // namespace zephlet::gtk
