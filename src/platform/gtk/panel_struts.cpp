// The work area on an X server whose window manager publishes none (no
// _NET_WORKAREA on the root window): the primary monitor less the bands that
// panels and bars reserve with _NET_WM_STRUT_PARTIAL or _NET_WM_STRUT.
//
// The windows that may reserve a band are the window manager's clients
// (_NET_CLIENT_LIST) and the root window's children and grandchildren, where a
// window manager that lists no dock windows among its clients keeps them. They
// are read again only after something that can change the bands: a change of
// the client list, a window mapped, unmapped, destroyed or reparented on the
// root, or a change of a strut property of a window read before.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/struts.h"
#include "platform/gtk/x11_properties.h"

namespace zephlet::gtk {
namespace {

struct PanelWatch {
  bool watching = false;
  // The bands as last read; empty when they must be read again.
  std::optional<std::vector<Strut>> struts;
};

PanelWatch& ThePanelWatch() {
  static PanelWatch watch;
  return watch;
}

std::vector<Window> Children(Display* display, Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> out;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
    out.assign(children, children + count);
  if (children != nullptr) XFree(children);
  return out;
}

// Hears of the property changes and the end of a window of another program.
// Asked again at every reading, not remembered: a window may end between the
// listing and this request, and its number may then be given to a new window.
void Watch(Display* display, Window window) {
  // GDK chooses the events of this program's own windows.
  if (gdk_x11_window_lookup_for_display(gdk_x11_lookup_xdisplay(display), window) != nullptr)
    return;
  XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
}

std::vector<Strut> ReadStruts(Display* display, Window root, ScreenSize screen) {
  std::set<Window> windows;
  for (const long client : ReadLongs(display, root, "_NET_CLIENT_LIST", XA_WINDOW))
    windows.insert(static_cast<Window>(client));
  for (const Window child : Children(display, root)) {
    windows.insert(child);
    for (const Window grandchild : Children(display, child)) windows.insert(grandchild);
  }
  std::vector<Strut> struts;
  for (const Window window : windows) {
    Watch(display, window);
    XWindowAttributes attributes = {};
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable)
      continue;
    std::vector<long> values = ReadLongs(display, window, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL);
    if (values.empty()) values = ReadLongs(display, window, "_NET_WM_STRUT", XA_CARDINAL);
    if (const std::optional<Strut> strut = StrutFromProperty(values, screen))
      struts.push_back(*strut);
  }
  return struts;
}

bool IsStrutAtom(Display* display, Atom atom) {
  return atom == AtomOf(display, "_NET_WM_STRUT_PARTIAL") ||
         atom == AtomOf(display, "_NET_WM_STRUT") || atom == AtomOf(display, "_NET_CLIENT_LIST");
}

GdkFilterReturn OnPanelEvent(GdkXEvent* xevent, GdkEvent*, gpointer) {
  const auto* event = static_cast<const XEvent*>(xevent);
  PanelWatch& watch = ThePanelWatch();
  switch (event->type) {
    case PropertyNotify:
      if (IsStrutAtom(event->xproperty.display, event->xproperty.atom)) {
        watch.struts.reset();
        ForgetWorkArea();
      }
      break;
    case MapNotify:
    case UnmapNotify:
    case ReparentNotify:
    case DestroyNotify:
      watch.struts.reset();
      ForgetWorkArea();
      break;
    default:
      break;
  }
  return GDK_FILTER_CONTINUE;
}

}  // namespace

void WatchPanelStruts() {
  PanelWatch& watch = ThePanelWatch();
  GdkWindow* root = gdk_get_default_root_window();
  if (watch.watching || root == nullptr || !GDK_IS_X11_WINDOW(root)) return;
  watch.watching = true;
  // Windows mapped, unmapped and destroyed on the root; moves are not heard of.
  gdk_window_set_events(
      root, static_cast<GdkEventMask>(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK |
                                      GDK_SUBSTRUCTURE_MASK));
  gdk_window_add_filter(nullptr, &OnPanelEvent, nullptr);
}

std::optional<ScreenRect> WorkAreaFromStruts(const ScreenRect& monitor, int scale) {
  GdkWindow* root_window = gdk_get_default_root_window();
  if (root_window == nullptr || !GDK_IS_X11_WINDOW(root_window)) return std::nullopt;
  Display* display = GDK_WINDOW_XDISPLAY(root_window);
  const Window root = GDK_WINDOW_XID(root_window);
  GdkDisplay* gdk_display = gdk_window_get_display(root_window);
  gdk_x11_display_error_trap_push(gdk_display);
  std::optional<ScreenRect> area;
  // Where the window manager publishes the work area, it stands.
  if (ReadLongs(display, root, "_NET_WORKAREA", XA_CARDINAL).empty()) {
    PanelWatch& watch = ThePanelWatch();
    // The bands are in the screen's pixels, the monitor in GDK's units.
    Screen* x_screen = DefaultScreenOfDisplay(display);
    const ScreenSize screen = {WidthOfScreen(x_screen), HeightOfScreen(x_screen)};
    if (!watch.struts || !watch.watching) watch.struts = ReadStruts(display, root, screen);
    scale = std::max(scale, 1);
    const ScreenRect device = {monitor.left * scale, monitor.top * scale, monitor.right * scale,
                               monitor.bottom * scale};
    const ScreenRect free = MonitorLessStruts(device, screen, *watch.struts);
    // Rounded inwards to whole units.
    area = ScreenRect{(free.left + scale - 1) / scale, (free.top + scale - 1) / scale,
                      free.right / scale, free.bottom / scale};
  }
  gdk_x11_display_error_trap_pop_ignored(gdk_display);
  return area;
}

}  // namespace zephlet::gtk
