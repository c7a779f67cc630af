// Message boxes. C2 fills this: until then a message box fails, answering 0.
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {

int ShowMessageBox(const std::string&, const std::string&, unsigned) {
  return 0;
}

}  // namespace zephlet::gtk
