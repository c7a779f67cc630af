/*
 * Reads X window properties through GDK's cache of atoms, keeping a property's items only when
 * both its type and its 32-bit format are the ones asked for.
 */
#include "platform/gtk/x11_properties.h"

#include <gdk/gdkx.h>

namespace zephlet::gtk {

Atom AtomOf(Display* display, const char* name) {
  return gdk_x11_get_xatom_by_name_for_display(gdk_x11_lookup_xdisplay(display), name);
}

std::vector<long> ReadLongs(Display* display, Window window, const char* name, Atom type) {
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  // The length 1024 counts 4-byte units, so at most 1024 items come back; Xlib hands format-32
  // items over as one long each, which is why count longs are copied.
  if (XGetWindowProperty(display, window, AtomOf(display, name), 0, 1024, False, type, &actual_type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && actual_type == type && format == 32)
    values.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
  // Data is freed whenever any came back, also when the type or format did not match and nothing
  // was copied.
  if (data != nullptr) XFree(data);
  return values;
}

}  // namespace zephlet::gtk
