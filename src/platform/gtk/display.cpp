// The display: colour depth, size and work area of the primary monitor, the
// pointer's position, and the report of a change of the screen's size.
// The display modes are display_modes.cpp's.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <optional>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {
namespace {

// The work area as last read, while the root window's properties, where the
// window manager publishes it, have not changed since. Asking the X server
// costs a round trip, and a walking character asks on every step.
struct WorkAreaCache {
  bool watching = false;
  std::optional<ScreenRect> area;
};

WorkAreaCache& TheWorkAreaCache() {
  static WorkAreaCache cache;
  return cache;
}

GdkFilterReturn OnRootEvent(GdkXEvent* xevent, GdkEvent*, gpointer) {
  if (static_cast<const XEvent*>(xevent)->type == PropertyNotify) TheWorkAreaCache().area.reset();
  return GDK_FILTER_CONTINUE;
}

// Hears of every change of the root window's properties, on X11; elsewhere the
// work area is read each time.
void WatchWorkArea() {
  WorkAreaCache& cache = TheWorkAreaCache();
  GdkWindow* root = gdk_get_default_root_window();
  if (cache.watching || root == nullptr || !GDK_IS_X11_WINDOW(root)) return;
  cache.watching = true;
  gdk_window_set_events(
      root, static_cast<GdkEventMask>(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
  gdk_window_add_filter(root, &OnRootEvent, nullptr);
}

GdkMonitor* PrimaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return nullptr;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // Without a primary monitor the first one stands for it.
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0)
    monitor = gdk_display_get_monitor(display, 0);
  return monitor;
}

// The sizes of the whole screen and of the primary monitor.
struct ScreenSizes {
  ScreenSize screen;
  ScreenSize primary;
  friend bool operator==(const ScreenSizes&, const ScreenSizes&) = default;
};

ScreenSizes CurrentSizes() {
  ScreenSizes sizes;
  if (GdkWindow* root = gdk_get_default_root_window(); root != nullptr)
    gdk_window_get_geometry(root, nullptr, nullptr, &sizes.screen.width, &sizes.screen.height);
  sizes.primary = PrimaryScreenPixels();
  return sizes;
}

// The sizes last reported: the screen's signals come in pairs for one change,
// and for changes of monitors that keep both.
ScreenSizes& ReportedSizes() {
  static ScreenSizes sizes;
  return sizes;
}

void OnScreenChanged(GdkScreen*, gpointer) {
  TheWorkAreaCache().area.reset();
  const ScreenSizes sizes = CurrentSizes();
  if (sizes == ReportedSizes()) return;
  ReportedSizes() = sizes;
  // As the Windows desktop reports a change of the display mode: the primary
  // display's new size.
  const auto handler = State().events.on_display_change;
  if (handler) handler(sizes.primary.width, sizes.primary.height, DisplayBitsPerPixel());
}

}  // namespace

int DisplayBitsPerPixel() {
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return 0;
  const int depth = gdk_visual_get_depth(gdk_screen_get_system_visual(screen));
  // Pixels of 24 colour bits are stored in 32, of 15 in 16.
  if (depth > 16) return 32;
  if (depth > 8) return 16;
  return depth;
}

ScreenSize PrimaryScreenSize() {
  GdkMonitor* monitor = PrimaryMonitor();
  if (monitor == nullptr) return {};
  GdkRectangle area = {};
  gdk_monitor_get_geometry(monitor, &area);
  return {area.width, area.height};
}

ScreenSize PrimaryScreenPixels() {
  GdkMonitor* monitor = PrimaryMonitor();
  if (monitor == nullptr) return {};
  const ScreenSize size = PrimaryScreenSize();
  const int scale = gdk_monitor_get_scale_factor(monitor);
  return {size.width * scale, size.height * scale};
}

ScreenRect WorkArea() {
  WorkAreaCache& cache = TheWorkAreaCache();
  if (cache.watching && cache.area) return *cache.area;
  GdkMonitor* monitor = PrimaryMonitor();
  if (monitor == nullptr) return {};
  GdkRectangle area = {};
  gdk_monitor_get_workarea(monitor, &area);
  ScreenRect work_area = {area.x, area.y, area.x + area.width, area.y + area.height};
  GdkRectangle whole = {};
  gdk_monitor_get_geometry(monitor, &whole);
  if (const std::optional<ScreenRect> free =
          WorkAreaFromStruts({whole.x, whole.y, whole.x + whole.width, whole.y + whole.height},
                             gdk_monitor_get_scale_factor(monitor)))
    work_area = *free;
  if (cache.watching) cache.area = work_area;
  return work_area;
}

void ForgetWorkArea() {
  TheWorkAreaCache().area.reset();
}

ScreenPoint CursorPosition() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  if (pointer == nullptr) return {};
  gint x = 0;
  gint y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return {x, y};
}

void WatchDisplayChanges() {
  static bool watching = false;
  GdkScreen* screen = gdk_screen_get_default();
  if (watching || screen == nullptr) return;
  watching = true;
  WatchWorkArea();
  WatchPanelStruts();
  ReportedSizes() = CurrentSizes();
  g_signal_connect(screen, "size-changed", G_CALLBACK(&OnScreenChanged), nullptr);
  g_signal_connect(screen, "monitors-changed", G_CALLBACK(&OnScreenChanged), nullptr);
}

}  // namespace zephlet::gtk
