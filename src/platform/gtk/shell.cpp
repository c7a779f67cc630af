// The shell: documents opened, programs started, the screen saver, file copies
// and the desktop folder. Not offered on this desktop yet: each call fails as
// a system without the service would.
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {
namespace {

// The system's answers: the file was not found; the call is not supported.
constexpr std::uint32_t kFileNotFound = 2;
constexpr int kNotSupported = 50;

}  // namespace

void ShellOpen(const std::string&) {}

std::uint32_t StartProgram(const std::string&, int) {
  return kFileNotFound;
}

void StartScreenSaver() {}

int ShellCopyFile(const std::string&, const std::string&) {
  return kNotSupported;
}

std::string DesktopFolder() {
  return {};
}

}  // namespace zephlet::gtk
