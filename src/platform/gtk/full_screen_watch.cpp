// Whether a full-screen window of another program is active on the character's monitor,
// on X11: the window the window manager names in the root's _NET_ACTIVE_WINDOW, with
// _NET_WM_STATE_FULLSCREEN in its _NET_WM_STATE. The facts are gathered here and decided
// on as on every system (platform/full_screen.h). They are followed by property events
// (the root's, and the active window's), never by polling; the active window's moves and
// its end are heard of too, and so are the character's moves onto another monitor and
// the changes of the monitors. The window hears of a change once the events of a burst
// are handled, from an idle source, and of a covered screen first when it is first
// mapped. Off X11 (a Wayland session) nothing is watched and nothing reported.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/full_screen.h"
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
  // The rectangle of the monitor under the character's centre when last decided.
  std::optional<ScreenRect> character_monitor;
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
// selection is never taken back: it ends with the window. (The panel watch selects
// events on a connection of its own, so neither replaces the other's mask.)
void Watch(Display* display, Window window) {
  XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
}

ScreenRect RectOf(GdkMonitor* monitor) {
  if (monitor == nullptr) return {};
  GdkRectangle area = {};
  gdk_monitor_get_geometry(monitor, &area);
  return {area.x, area.y, area.x + area.width, area.y + area.height};
}

// The rectangle of the monitor under the character's centre; nothing without a form.
std::optional<ScreenRect> CharacterMonitor() {
  const GtkState& state = State();
  GdkDisplay* display = gdk_display_get_default();
  if (state.form == nullptr || display == nullptr) return std::nullopt;
  const WindowBounds& b = state.bounds;
  return RectOf(
      gdk_display_get_monitor_at_point(display, b.left + b.width / 2, b.top + b.height / 2));
}

bool Holds(const std::vector<long>& atoms, Display* display, const char* name) {
  return std::find(atoms.begin(), atoms.end(), static_cast<long>(AtomOf(display, name))) !=
         atoms.end();
}

// What the decision needs of `window`, of this program when `own`; nothing when it has
// gone. Its rectangle and monitor are in GDK's units, as the character's place is; the
// server's are in the screen's pixels, `scale` to a unit.
std::optional<ActiveWindowFacts> FactsOf(Display* display, Window window, bool own, int scale) {
  ActiveWindowFacts facts;
  facts.own = own;
  XWindowAttributes attributes = {};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
  int x = 0;
  int y = 0;
  Window child = None;
  if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) == 0)
    return std::nullopt;
  scale = std::max(scale, 1);
  facts.window = {x / scale, y / scale, (x + attributes.width) / scale,
                  (y + attributes.height) / scale};
  facts.monitor = RectOf(gdk_display_get_monitor_at_point(gdk_x11_lookup_xdisplay(display),
                                                          (x + attributes.width / 2) / scale,
                                                          (y + attributes.height / 2) / scale));
  const std::vector<long> states = ReadLongs(display, window, "_NET_WM_STATE", XA_ATOM);
  facts.full_screen = Holds(states, display, "_NET_WM_STATE_FULLSCREEN");
  facts.shown =
      attributes.map_state == IsViewable && !Holds(states, display, "_NET_WM_STATE_HIDDEN");
  const std::vector<long> types = ReadLongs(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
  facts.shell = Holds(types, display, "_NET_WM_WINDOW_TYPE_DESKTOP") ||
                Holds(types, display, "_NET_WM_WINDOW_TYPE_DOCK");
  return facts;
}

// Whether the active window is full screen, of another program and on the character's
// monitor. Reads the active window afresh and starts hearing of its changes.
bool ActiveFullScreen(Display* display, Window root) {
  FullScreenWatch& watch = TheWatch();
  const std::vector<long> active = ReadLongs(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
  watch.active = active.empty() ? None : static_cast<Window>(active.front());
  watch.character_monitor = CharacterMonitor();
  if (watch.active == None || !watch.character_monitor) return false;
  // Heard of from before it is read, so that no change slips in between.
  const bool own = OwnWindow(display, watch.active);
  if (!own) Watch(display, watch.active);
  const std::optional<ActiveWindowFacts> facts =
      FactsOf(display, watch.active, own, gtk_widget_get_scale_factor(State().form));
  return CoversCharacterMonitor(facts, *watch.character_monitor);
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

void OnMonitorsChanged(GdkScreen*, gpointer) {
  ScheduleCheck();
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
  // The monitors came, went or changed their size: a game's own display mode, for one.
  if (GdkScreen* screen = gdk_screen_get_default(); screen != nullptr) {
    g_signal_connect(screen, "monitors-changed", G_CALLBACK(&OnMonitorsChanged), nullptr);
    g_signal_connect(screen, "size-changed", G_CALLBACK(&OnMonitorsChanged), nullptr);
  }
}

void FullScreenFormMoved() {
  FullScreenWatch& watch = TheWatch();
  if (!watch.watching || watch.check_source != 0) return;
  // Only a step onto another monitor can change the answer.
  if (CharacterMonitor() != watch.character_monitor) ScheduleCheck();
}

}  // namespace zephlet::gtk
