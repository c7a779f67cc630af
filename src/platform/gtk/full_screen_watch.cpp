// Whether a full-screen window of another program is active on the character's monitor,
// on X11: the window the window manager names in the root's _NET_ACTIVE_WINDOW, with
// _NET_WM_STATE_FULLSCREEN in its _NET_WM_STATE. Both are followed by property events
// (the root's, and the active window's), never by polling; the active window's moves and
// its end are heard of too. The window hears of a change once the events of a burst are
// handled, from an idle source, and of a covered screen first when it is first mapped.
// Off X11 (a Wayland session) nothing is watched and nothing reported.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"
#include "platform/gtk/x11_properties.h"

namespace zephlet::gtk {
namespace {

struct FullScreenWatch {
  bool watching = false;
  // The form has been mapped since it was made: reports may go out.
  bool form_mapped = false;
  // What the form was last told.
  bool reported = false;
  // The idle source that looks again (0: none waiting).
  guint check_source = 0;
  // The active window as last read.
  Window active = None;
};

FullScreenWatch& TheWatch() {
  static FullScreenWatch watch;
  return watch;
}

// A window of this program: one GDK made, or one whose owner says it is this process.
bool OwnWindow(Display* display, Window window) {
  if (gdk_x11_window_lookup_for_display(gdk_x11_lookup_xdisplay(display), window) != nullptr)
    return true;
  const std::vector<long> pid = ReadLongs(display, window, "_NET_WM_PID", XA_CARDINAL);
  return !pid.empty() && pid.front() == static_cast<long>(getpid());
}

// Hears of the property changes, moves and end of a window of another program. Asked
// again at every look: a window that ended may leave its number to a new one. The
// selection is never taken back: the panel watch may share it, and it ends with the
// window.
void Watch(Display* display, Window window) {
  XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
}

// The monitor that holds the middle of `window`, whose size and place are in the
// screen's pixels.
GdkMonitor* MonitorOf(Display* display, Window window, int scale) {
  XWindowAttributes attributes = {};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return nullptr;
  int x = 0;
  int y = 0;
  Window child = None;
  if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) == 0)
    return nullptr;
  scale = std::max(scale, 1);
  return gdk_display_get_monitor_at_point(gdk_x11_lookup_xdisplay(display),
                                          (x + attributes.width / 2) / scale,
                                          (y + attributes.height / 2) / scale);
}

// Whether the active window is full screen, of another program and on the character's
// monitor. Reads the active window afresh and starts hearing of its changes.
bool ActiveFullScreen(Display* display, Window root) {
  FullScreenWatch& watch = TheWatch();
  const std::vector<long> active = ReadLongs(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
  watch.active = active.empty() ? None : static_cast<Window>(active.front());
  if (watch.active == None || OwnWindow(display, watch.active)) return false;
  Watch(display, watch.active);
  const std::vector<long> states = ReadLongs(display, watch.active, "_NET_WM_STATE", XA_ATOM);
  const long full_screen = static_cast<long>(AtomOf(display, "_NET_WM_STATE_FULLSCREEN"));
  if (std::find(states.begin(), states.end(), full_screen) == states.end()) return false;
  const GtkState& state = State();
  if (state.form == nullptr) return false;
  GdkDisplay* gdk_display = gdk_x11_lookup_xdisplay(display);
  const WindowBounds& b = state.bounds;
  GdkMonitor* character_monitor =
      gdk_display_get_monitor_at_point(gdk_display, b.left + b.width / 2, b.top + b.height / 2);
  return MonitorOf(display, watch.active, gtk_widget_get_scale_factor(state.form)) ==
         character_monitor;
}

gboolean CheckNow(gpointer) {
  FullScreenWatch& watch = TheWatch();
  watch.check_source = 0;
  GdkWindow* root_window = gdk_get_default_root_window();
  if (root_window == nullptr || State().form == nullptr) return G_SOURCE_REMOVE;
  GdkDisplay* gdk_display = gdk_window_get_display(root_window);
  gdk_x11_display_error_trap_push(gdk_display);
  const bool covered =
      ActiveFullScreen(GDK_WINDOW_XDISPLAY(root_window), GDK_WINDOW_XID(root_window));
  gdk_x11_display_error_trap_pop_ignored(gdk_display);
  if (!watch.form_mapped || covered == watch.reported) return G_SOURCE_REMOVE;
  watch.reported = covered;
  const FormWindowEvents& events = State().events;
  if (events.on_full_screen_change) events.on_full_screen_change(covered);
  return G_SOURCE_REMOVE;
}

// Looks again once the events at hand are handled.
void ScheduleCheck() {
  FullScreenWatch& watch = TheWatch();
  if (watch.check_source == 0) watch.check_source = g_idle_add(&CheckNow, nullptr);
}

GdkFilterReturn OnFullScreenEvent(GdkXEvent* xevent, GdkEvent*, gpointer) {
  const auto* event = static_cast<const XEvent*>(xevent);
  FullScreenWatch& watch = TheWatch();
  switch (event->type) {
    case PropertyNotify: {
      Display* display = event->xproperty.display;
      const Atom atom = event->xproperty.atom;
      if ((event->xproperty.window == DefaultRootWindow(display) &&
           atom == AtomOf(display, "_NET_ACTIVE_WINDOW")) ||
          (event->xproperty.window == watch.active && atom == AtomOf(display, "_NET_WM_STATE")))
        ScheduleCheck();
      break;
    }
    case ConfigureNotify:
      if (event->xconfigure.window == watch.active) ScheduleCheck();
      break;
    case UnmapNotify:
      if (event->xunmap.window == watch.active) ScheduleCheck();
      break;
    case DestroyNotify:
      if (event->xdestroywindow.window == watch.active) ScheduleCheck();
      break;
    default:
      break;
  }
  return GDK_FILTER_CONTINUE;
}

gboolean OnFormMapped(GtkWidget*, GdkEvent*, gpointer) {
  FullScreenWatch& watch = TheWatch();
  if (!watch.form_mapped) {
    watch.form_mapped = true;
    ScheduleCheck();
  }
  return FALSE;
}

}  // namespace

void WatchFullScreen(GtkWidget* form) {
  FullScreenWatch& watch = TheWatch();
  GdkWindow* root = gdk_get_default_root_window();
  if (root == nullptr || !GDK_IS_X11_WINDOW(root)) return;
  // A new form hears of the state from its first mapping on.
  watch.form_mapped = false;
  watch.reported = false;
  g_signal_connect(form, "map-event", G_CALLBACK(&OnFormMapped), nullptr);
  if (watch.watching) return;
  watch.watching = true;
  gdk_window_set_events(
      root, static_cast<GdkEventMask>(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
  gdk_window_add_filter(nullptr, &OnFullScreenEvent, nullptr);
}

}  // namespace zephlet::gtk
