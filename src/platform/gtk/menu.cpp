// The popup menu. C2 fills this: until then no item is ever chosen.
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {

int TrackFormMenu(const std::vector<PopupMenuItem>&, std::int32_t, std::int32_t) {
  return 0;
}

}  // namespace zephlet::gtk
