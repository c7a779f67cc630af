// The work area on an X server whose window manager publishes none (no
// _NET_WORKAREA on the root window): the primary monitor less the bands that
// panels and bars reserve with _NET_WM_STRUT_PARTIAL or _NET_WM_STRUT.
//
// The bands are kept window by window (kept_struts.h). An event of a window
// only marks what to read again, at once and without a round trip; the reading
// waits until the work area is asked for, reads each window those events named
// once however many came, and only them. The first reading reads all the
// windows that may reserve a band: the window manager's clients
// (_NET_CLIENT_LIST) and the root window's children and grandchildren, where a
// window manager that lists no dock windows among its clients keeps them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/kept_struts.h"
#include "platform/gtk/struts.h"
#include "platform/gtk/x11_properties.h"

namespace zephlet::gtk {
namespace {

struct PanelWatch {
  bool watching = false;
  Window root = None;
  Atom strut_partial = None;
  Atom strut = None;
  Atom client_list = None;
  KeptStruts kept;
};

PanelWatch& ThePanelWatch() {
  static PanelWatch watch;
  return watch;
}

// The children of `window`; `parent` (if given) becomes its parent, None when
// the window no longer exists.
std::vector<Window> Children(Display* display, Window window, Window* parent = nullptr) {
  Window root = None;
  Window up = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> out;
  if (XQueryTree(display, window, &root, &up, &children, &count) == 0) up = None;
  if (children != nullptr) {
    out.assign(children, children + count);
    XFree(children);
  }
  if (parent != nullptr) *parent = up;
  return out;
}

// Hears of the property changes and the end of a window of another program.
// Asked again at every reading of the window, not remembered: a window may end
// between the listing and this request, and its number may then be given to a
// new window. The full-screen watch may share the selection.
void Watch(Display* display, Window window) {
  // GDK chooses the events of this program's own windows.
  if (gdk_x11_window_lookup_for_display(gdk_x11_lookup_xdisplay(display), window) != nullptr)
    return;
  XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
}

// One reading of the windows that the events named.
class Reading {
 public:
  Reading(Display* display, Window root, ScreenSize screen, KeptStruts& kept)
      : display_(display), root_(root), screen_(screen), kept_(kept) {}

  // A child of the root, with its children when it shows.
  void Tree(Window window) {
    if (!One(window, 0)) return;
    kept_.ForgetChildren(window);
    for (const Window child : Children(display_, window)) One(child, window);
  }

  // A window alone, wherever it now is.
  void Moved(Window window) {
    if (read_.contains(window)) return;
    Watch(display_, window);
    Window parent = None;
    Children(display_, window, &parent);
    if (parent == None) {
      kept_.Forget(window);
      return;
    }
    One(window, parent == root_ ? 0 : parent);
  }

  // All the windows that may reserve a band.
  void Everything() {
    for (const Window child : Children(display_, root_)) Tree(child);
  }

  // The clients new in the window manager's list.
  void Clients() {
    std::vector<WindowNumber> listed;
    for (const long client : ReadLongs(display_, root_, "_NET_CLIENT_LIST", XA_WINDOW))
      listed.push_back(static_cast<unsigned long>(client));
    for (const WindowNumber client : kept_.NewClients(listed)) Moved(static_cast<Window>(client));
  }

 private:
  // Reads whether `window` shows, and its band; false when it does not show.
  bool One(Window window, Window parent) {
    read_.insert(window);
    Watch(display_, window);
    XWindowAttributes attributes = {};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
      kept_.Forget(window);
      return false;
    }
    std::vector<long> values = ReadLongs(display_, window, "_NET_WM_STRUT_PARTIAL", XA_CARDINAL);
    if (values.empty()) values = ReadLongs(display_, window, "_NET_WM_STRUT", XA_CARDINAL);
    kept_.Keep(window, parent, StrutFromProperty(values, screen_));
    return true;
  }

  Display* display_;
  Window root_;
  ScreenSize screen_;
  KeptStruts& kept_;
  // The windows read so far, read once each.
  std::set<Window> read_;
};

void ReadWhatChanged(Display* display, Window root, ScreenSize screen, KeptStruts& kept) {
  if (!kept.Pending()) return;
  const KeptStruts::Reads reads = kept.TakeReads();
  Reading reading(display, root, screen, kept);
  if (reads.everything) reading.Everything();
  for (const WindowNumber window : reads.trees) reading.Tree(static_cast<Window>(window));
  for (const WindowNumber window : reads.windows) reading.Moved(static_cast<Window>(window));
  if (reads.client_list) reading.Clients();
}

// Marks what an event changed; never asks the X server.
GdkFilterReturn OnPanelEvent(GdkXEvent* xevent, GdkEvent*, gpointer) {
  const auto* event = static_cast<const XEvent*>(xevent);
  PanelWatch& watch = ThePanelWatch();
  KeptStruts& kept = watch.kept;
  bool changed = false;
  switch (event->type) {
    case PropertyNotify: {
      const XPropertyEvent& property = event->xproperty;
      if (property.window == watch.root)
        changed = property.atom == watch.client_list && kept.ClientListChanged();
      else if (property.atom == watch.strut_partial || property.atom == watch.strut)
        changed = kept.StrutChanged(property.window);
      break;
    }
    case MapNotify:
      changed = kept.Mapped(event->xmap.window, event->xmap.event == watch.root);
      break;
    case UnmapNotify:
      changed = kept.Unmapped(event->xunmap.window);
      break;
    case DestroyNotify:
      changed = kept.Destroyed(event->xdestroywindow.window);
      break;
    case ReparentNotify:
      changed = kept.Reparented(event->xreparent.window, event->xreparent.parent == watch.root);
      break;
    default:
      break;
  }
  if (changed) ForgetWorkArea();
  return GDK_FILTER_CONTINUE;
}

}  // namespace

void WatchPanelStruts() {
  PanelWatch& watch = ThePanelWatch();
  GdkWindow* root = gdk_get_default_root_window();
  if (watch.watching || root == nullptr || !GDK_IS_X11_WINDOW(root)) return;
  watch.watching = true;
  Display* display = GDK_WINDOW_XDISPLAY(root);
  watch.root = GDK_WINDOW_XID(root);
  watch.strut_partial = AtomOf(display, "_NET_WM_STRUT_PARTIAL");
  watch.strut = AtomOf(display, "_NET_WM_STRUT");
  watch.client_list = AtomOf(display, "_NET_CLIENT_LIST");
  // Windows mapped, unmapped and destroyed on the root; moves are not heard of.
  // What was read before this is read again.
  watch.kept.ReadAllAgain();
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
    // Unheard changes: everything is read each time.
    if (!watch.watching) watch.kept.ReadAllAgain();
    ReadWhatChanged(display, root, screen, watch.kept);
    scale = std::max(scale, 1);
    const ScreenRect device = {monitor.left * scale, monitor.top * scale, monitor.right * scale,
                               monitor.bottom * scale};
    const ScreenRect free = watch.kept.MonitorLess(device, screen);
    // Rounded inwards to whole units.
    area = ScreenRect{(free.left + scale - 1) / scale, (free.top + scale - 1) / scale,
                      free.right / scale, free.bottom / scale};
  }
  gdk_x11_display_error_trap_pop_ignored(gdk_display);
  return area;
}

}  // namespace zephlet::gtk
