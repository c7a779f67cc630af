// Starting with the session (the Run value of the Windows player). Not offered
// on this desktop yet: every call fails as a system without the key would.
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {

bool ReadRunValue(const std::string&, RunValue& value) {
  value = RunValue{};
  return false;
}

bool WriteRunValue(const std::string&, const std::string&) {
  return false;
}

bool DeleteRunValue(const std::string&) {
  return false;
}

}  // namespace zephlet::gtk
