// The work area on an X server whose window manager publishes none (no
// _NET_WORKAREA on the root window): the primary monitor less the bands that
// panels and bars reserve with _NET_WM_STRUT_PARTIAL or _NET_WM_STRUT.
//
// Other programs' windows are heard of on a connection to the X server of the
// watch's own, so that GDK never sees their events: however many windows come
// and go, GDK's queue and the character's steps do not wait for them. The
// connection is XCB's alone (Xlib keeps its event queue's largest size for
// good): its events are taken one by one and freed at once, and at most a few
// reads of the connection are handled at a turn.
//
// The bands are kept window by window (kept_struts.h). An event only marks
// what to read again, without a round trip. The reading waits until the events
// at hand are handled (an idle source), reads each window those events named
// once however many came, and only them; the work area is worked out again
// only when a band changed. While a flood of events lasts nothing is read: any
// request answered would first take in all the events that the X server holds
// for the connection. The first reading reads all the windows that may reserve
// a band: the window manager's clients (_NET_CLIENT_LIST) and the root
// window's children and grandchildren, where a window manager that lists no
// dock windows among its clients keeps them.
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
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
  // The watch's own connection; none when it could not be opened, and then
  // everything is read on GDK's at each look.
  xcb_connection_t* connection = nullptr;
  guint events_source = 0;
  // The idle source that reads what changed (0: none waiting).
  guint read_source = 0;
  // The window manager published a work area at the last look: nothing is read.
  bool published = false;
  xcb_window_t root = XCB_NONE;
  xcb_atom_t strut_partial = XCB_NONE;
  xcb_atom_t strut = XCB_NONE;
  xcb_atom_t client_list = XCB_NONE;
  KeptStruts kept;
};

PanelWatch& ThePanelWatch() {
  static PanelWatch watch;
  return watch;
}

// XCB's answers, which the caller frees.
struct Free {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using Answer = std::unique_ptr<Reply, Free>;

// The answer to a request, or none; an error is dropped (a window may end
// between a listing and a request about it).
template <typename Reply>
Answer<Reply> Take(Reply* reply, xcb_generic_error_t* error) {
  std::free(error);
  return Answer<Reply>(reply);
}

// The children of `window`; `parent` (if given) becomes its parent, none when
// the window no longer exists.
std::vector<xcb_window_t> Children(xcb_connection_t* connection, xcb_window_t window,
                                   xcb_window_t* parent = nullptr) {
  xcb_generic_error_t* error = nullptr;
  const Answer<xcb_query_tree_reply_t> tree =
      Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error), error);
  std::vector<xcb_window_t> out;
  if (tree) {
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    out.assign(children, children + xcb_query_tree_children_length(tree.get()));
  }
  if (parent != nullptr) *parent = tree ? tree->parent : XCB_NONE;
  return out;
}

// The 32-bit items of `window`'s property `property` of type `type` (at most
// 1024), signed as Xlib gives them; none when the window has no such property,
// or one of another type or format.
std::vector<long> ReadLongs(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type) {
  xcb_generic_error_t* error = nullptr;
  const Answer<xcb_get_property_reply_t> reply = Take(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), &error),
      error);
  std::vector<long> values;
  if (!reply || reply->type != type || reply->format != 32) return values;
  const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i) values.push_back(static_cast<std::int32_t>(items[i]));
  return values;
}

ScreenSize ScreenPixels() {
  Screen* screen = DefaultScreenOfDisplay(GDK_WINDOW_XDISPLAY(gdk_get_default_root_window()));
  return {WidthOfScreen(screen), HeightOfScreen(screen)};
}

// One reading of the windows that the events named.
class Reading {
 public:
  // `listen`: the windows read are heard of from then on (on the watch's own
  // connection).
  Reading(xcb_connection_t* connection, const PanelWatch& watch, bool listen)
      : connection_(connection), watch_(watch), listen_(listen), screen_(ScreenPixels()) {}

  // Whether a kept band changed.
  bool Changed() const { return changed_; }

  // A child of the root, with its children when it shows.
  void Tree(xcb_window_t window) {
    if (!One(window, 0)) return;
    changed_ |= kept().ForgetChildren(window);
    for (const xcb_window_t child : Children(connection_, window)) One(child, window);
  }

  // A window alone, wherever it now is.
  void Moved(xcb_window_t window) {
    if (read_.contains(window)) return;
    Listen(window);
    xcb_window_t parent = XCB_NONE;
    Children(connection_, window, &parent);
    if (parent == XCB_NONE) {
      changed_ |= kept().Forget(window);
      return;
    }
    One(window, parent == watch_.root ? 0 : parent);
  }

  // All the windows that may reserve a band.
  void Everything() {
    for (const xcb_window_t child : Children(connection_, watch_.root)) Tree(child);
  }

  // The clients new in the window manager's list.
  void Clients() {
    std::vector<WindowNumber> listed;
    for (const long client : ReadLongs(connection_, watch_.root, watch_.client_list, XA_WINDOW))
      listed.push_back(static_cast<std::uint32_t>(client));
    for (const WindowNumber client : kept().NewClients(listed))
      Moved(static_cast<xcb_window_t>(client));
  }

 private:
  KeptStruts& kept() { return ThePanelWatch().kept; }

  // Hears of the property changes and the end of a window. Asked again at
  // every reading of the window, not remembered: a window may end between the
  // listing and this request, and its number may then be given to a new one.
  void Listen(xcb_window_t window) {
    if (!listen_) return;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
  }

  // Reads whether `window` shows, and its band; false when it does not show.
  bool One(xcb_window_t window, xcb_window_t parent) {
    read_.insert(window);
    Listen(window);
    xcb_generic_error_t* error = nullptr;
    const Answer<xcb_get_window_attributes_reply_t> attributes =
        Take(xcb_get_window_attributes_reply(
                 connection_, xcb_get_window_attributes(connection_, window), &error),
             error);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
      changed_ |= kept().Forget(window);
      return false;
    }
    std::vector<long> values = ReadLongs(connection_, window, watch_.strut_partial, XA_CARDINAL);
    if (values.empty()) values = ReadLongs(connection_, window, watch_.strut, XA_CARDINAL);
    changed_ |= kept().Keep(window, parent, StrutFromProperty(values, screen_));
    return true;
  }

  xcb_connection_t* connection_;
  const PanelWatch& watch_;
  bool listen_;
  ScreenSize screen_;
  bool changed_ = false;
  // The windows read so far, read once each.
  std::set<xcb_window_t> read_;
};

// Reads what waits to be read; true when a kept band changed.
bool ReadWhatChanged(xcb_connection_t* connection, bool listen) {
  PanelWatch& watch = ThePanelWatch();
  if (!watch.kept.Pending()) return false;
  const KeptStruts::Reads reads = watch.kept.TakeReads();
  Reading reading(connection, watch, listen);
  if (reads.everything) reading.Everything();
  for (const WindowNumber window : reads.trees) reading.Tree(static_cast<xcb_window_t>(window));
  for (const WindowNumber window : reads.windows) reading.Moved(static_cast<xcb_window_t>(window));
  if (reads.client_list) reading.Clients();
  return reading.Changed();
}

// Marks what an event changed, and frees it; never asks the X server. Errors
// (of windows that ended before a request about them) are dropped.
void Mark(xcb_generic_event_t* event) {
  PanelWatch& watch = ThePanelWatch();
  KeptStruts& kept = watch.kept;
  bool changed = false;
  switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
      const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (property->window == watch.root)
        changed = property->atom == watch.client_list && kept.ClientListChanged();
      else if (property->atom == watch.strut_partial || property->atom == watch.strut)
        changed = kept.StrutChanged(property->window);
      break;
    }
    case XCB_MAP_NOTIFY: {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      changed = kept.Mapped(map->window, map->event == watch.root);
      break;
    }
    case XCB_UNMAP_NOTIFY:
      changed = kept.Unmapped(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
      break;
    case XCB_DESTROY_NOTIFY:
      changed = kept.Destroyed(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
      break;
    case XCB_REPARENT_NOTIFY: {
      const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
      changed = kept.Reparented(reparent->window, reparent->parent == watch.root);
      break;
    }
    default:
      break;
  }
  std::free(event);
  if (changed) ForgetWorkArea();
}

gboolean ReadNow(gpointer);

// Handles the events that XCB holds already, then those of at most `reads`
// reads of the connection; the rest of a flood waits in the X server.
void HandleEvents(int reads) {
  PanelWatch& watch = ThePanelWatch();
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(watch.connection)) Mark(event);
    if (reads-- <= 0) break;
    xcb_generic_event_t* event = xcb_poll_for_event(watch.connection);
    if (event == nullptr) break;
    Mark(event);
  }
  // Read once the events at hand are handled, unless the window manager's work
  // area stands, or nothing was read yet: then what waits is read when the work
  // area is next asked for, if none is published then.
  if (watch.read_source == 0 && !watch.published && watch.kept.Pending() &&
      !watch.kept.ReadsEverything())
    watch.read_source = g_idle_add(&ReadNow, nullptr);
}

gboolean ReadNow(gpointer) {
  PanelWatch& watch = ThePanelWatch();
  watch.read_source = 0;
  if (watch.published || watch.kept.ReadsEverything() || xcb_connection_has_error(watch.connection))
    return G_SOURCE_REMOVE;
  if (ReadWhatChanged(watch.connection, true)) ForgetWorkArea();
  // The events that came in with the answers.
  HandleEvents(0);
  return G_SOURCE_REMOVE;
}

gboolean OnEvents(gint, GIOCondition, gpointer) {
  PanelWatch& watch = ThePanelWatch();
  // A lost connection: GDK's is lost too, and ends the program.
  if (xcb_connection_has_error(watch.connection)) {
    watch.events_source = 0;
    return G_SOURCE_REMOVE;
  }
  HandleEvents(8);
  return G_SOURCE_CONTINUE;
}

void TakeAtoms(Display* display) {
  PanelWatch& watch = ThePanelWatch();
  watch.strut_partial = AtomOf(display, "_NET_WM_STRUT_PARTIAL");
  watch.strut = AtomOf(display, "_NET_WM_STRUT");
  watch.client_list = AtomOf(display, "_NET_CLIENT_LIST");
}

}  // namespace

void WatchPanelStruts() {
  PanelWatch& watch = ThePanelWatch();
  GdkWindow* root = gdk_get_default_root_window();
  if (watch.connection != nullptr || root == nullptr || !GDK_IS_X11_WINDOW(root)) return;
  Display* gdk_xdisplay = GDK_WINDOW_XDISPLAY(root);
  watch.root = GDK_WINDOW_XID(root);
  // The atoms are the X server's: the same on every connection.
  TakeAtoms(gdk_xdisplay);
  xcb_connection_t* connection = xcb_connect(DisplayString(gdk_xdisplay), nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return;
  }
  watch.connection = connection;
  // Windows mapped, unmapped, destroyed and moved to another parent on the
  // root, and the client list; moves are not heard of. What was read before
  // this is read again.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection, watch.root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
  watch.kept.ReadAllAgain();
  watch.events_source =
      g_unix_fd_add(xcb_get_file_descriptor(connection), G_IO_IN, &OnEvents, nullptr);
}

std::optional<ScreenRect> WorkAreaFromStruts(const ScreenRect& monitor, int scale) {
  GdkWindow* root_window = gdk_get_default_root_window();
  if (root_window == nullptr || !GDK_IS_X11_WINDOW(root_window)) return std::nullopt;
  Display* display = GDK_WINDOW_XDISPLAY(root_window);
  const Window root = GDK_WINDOW_XID(root_window);
  GdkDisplay* gdk_display = gdk_window_get_display(root_window);
  gdk_x11_display_error_trap_push(gdk_display);
  std::optional<ScreenRect> area;
  PanelWatch& watch = ThePanelWatch();
  // Where the window manager publishes the work area, it stands.
  watch.published = !ReadLongs(display, root, "_NET_WORKAREA", XA_CARDINAL).empty();
  if (!watch.published) {
    if (watch.connection != nullptr) {
      // What waits is read now; usually the idle source has read it already.
      // The events that came in with the answers are handled after this.
      if (!xcb_connection_has_error(watch.connection)) ReadWhatChanged(watch.connection, true);
      if (watch.read_source == 0) watch.read_source = g_idle_add(&ReadNow, nullptr);
    } else {
      // Unheard changes: everything is read each time, on GDK's connection.
      watch.root = root;
      TakeAtoms(display);
      watch.kept.ReadAllAgain();
      ReadWhatChanged(XGetXCBConnection(display), false);
    }
    // The bands are in the screen's pixels, the monitor in GDK's units.
    const ScreenSize screen = ScreenPixels();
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
