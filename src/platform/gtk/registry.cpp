// Starting with the session: the Run value of the Windows player is an XDG
// autostart entry here (autostart_file.h).
#include "platform/gtk/autostart_file.h"
#include "platform/gtk/files.h"
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {

bool ReadRunValue(const std::string& name, RunValue& value) {
  return ReadAutostartEntry(AutostartFolder(), name, ProgramFile(), value);
}

bool WriteRunValue(const std::string& name, const std::string& text) {
  return WriteAutostartEntry(AutostartFolder(), name, text, ProgramFile());
}

bool DeleteRunValue(const std::string& name) {
  return DeleteAutostartEntry(AutostartFolder(), name);
}

}  // namespace zephlet::gtk
