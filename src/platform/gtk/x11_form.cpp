// The character window on an X server: the server paints it.
//
// Each frame's cell is a pixmap in the server (a cairo surface like the
// window's). It becomes the window's background, so a frame change is a few
// small requests: the background, the shape, and a clear that repaints the
// window from the background. Areas the window uncovers are painted by the
// server from the same background, so their expose events need no answer and
// are dropped before they reach GTK. Nothing is converted, uploaded or composed
// per frame. The shapes are kept in the server too, on windows that never
// show, and a frame change copies one.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {
namespace {

// The form's window on the X server, or null when it has none (no window yet,
// or another GDK backend).
GdkWindow* FormX11Window() {
  const GtkState& state = State();
  if (state.form == nullptr) return nullptr;
  GdkWindow* window = gtk_widget_get_window(state.form);
  return window != nullptr && GDK_IS_X11_WINDOW(window) ? window : nullptr;
}

GdkFilterReturn DropExposeWhileServerPaints(GdkXEvent* xevent, GdkEvent*, gpointer) {
  const auto* event = static_cast<const XEvent*>(xevent);
  return event->type == Expose && State().server_paints ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

// The rectangles in X's 16-bit form, cut to what a window can show. Banded boxes
// stay banded: the boxes of a band are cut alike, and those cut away entirely are
// dropped.
std::vector<XRectangle> ToXRectangles(const std::vector<graphics::Rect>& rects) {
  constexpr std::int32_t kMax = std::numeric_limits<short>::max();
  std::vector<XRectangle> out;
  out.reserve(rects.size());
  for (const graphics::Rect& rect : rects) {
    const std::int32_t left = std::clamp(rect.left, 0, kMax);
    const std::int32_t top = std::clamp(rect.top, 0, kMax);
    const std::int32_t right = std::clamp(rect.right, 0, kMax);
    const std::int32_t bottom = std::clamp(rect.bottom, 0, kMax);
    if (right <= left || bottom <= top) continue;
    out.push_back({static_cast<short>(left), static_cast<short>(top),
                   static_cast<unsigned short>(right - left),
                   static_cast<unsigned short>(bottom - top)});
  }
  return out;
}

// The most rectangles one ShapeRectangles request may carry. Its length counts
// 4-byte units in 16 bits and the server takes requests up to its maximum: a
// longer list would be cut, and the server would read the rest of it as
// requests of their own.
std::size_t RectsPerRequest(Display* display) {
  constexpr long kHeaderUnits = 4;  // the request without its rectangles: 16 bytes
  constexpr long kUnitsPerRect = 2;
  const long units = std::min<long>(XMaxRequestSize(display), 0xFFFF);
  return static_cast<std::size_t>(std::max<long>((units - kHeaderUnits) / kUnitsPerRect, 1));
}

// A window of the server's that holds `rects` as its shape and never shows: made
// in as many requests as the rectangles need, the first setting the shape and
// the others adding to it. Nothing shows the shape until it is whole. The
// rectangles are a shape's banded boxes, and so is every run of them: the server
// takes them as they are, box for box, instead of sorting and banding them itself.
Window MakeShapeHolder(Display* display, Window parent, std::vector<XRectangle>& rects) {
  XSetWindowAttributes no_attributes = {};
  const Window holder = XCreateWindow(display, parent, 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                      0, &no_attributes);
  const std::size_t per_request = RectsPerRequest(display);
  std::size_t at = 0;
  do {
    const std::size_t count = std::min(per_request, rects.size() - at);
    XShapeCombineRectangles(display, holder, ShapeBounding, 0, 0, rects.data() + at,
                            static_cast<int>(count), at == 0 ? ShapeSet : ShapeUnion, YXBanded);
    at += count;
  } while (at < rects.size());
  return holder;
}

// The server's window that holds `shape`, made when there is none.
Window ShapeHolder(Display* display, Window form, const ShapeStore::ShapeHandle& shape) {
  GtkState& state = State();
  // The holders are the form's children, gone with its window.
  if (state.server_shapes_parent != form) {
    state.server_shapes.Clear();
    state.server_shapes_parent = form;
  }
  if (const Window found = state.server_shapes.Find(shape); found != None) return found;
  std::vector<XRectangle> rects = ToXRectangles(shape->rects);
  const Window holder = MakeShapeHolder(display, form, rects);
  for (const ServerShapeCache::Id freed : state.server_shapes.Add(shape, holder))
    XDestroyWindow(display, freed);
  return holder;
}

// Whether the window manager of `screen` is the one of a wlroots compositor's X
// server: it answers every move of a floating window with the place it chose.
bool ManagerIgnoresMoves(GdkScreen* screen) {
  // The name on the manager's check window; GDK reads it and keeps it.
  const char* name = gdk_x11_screen_get_window_manager_name(screen);
  return name != nullptr && std::string_view(name) == "wlroots wm";
}

}  // namespace

bool FormOnX11() {
  return FormX11Window() != nullptr;
}

void WatchFormExposures() {
  if (GdkWindow* window = FormX11Window(); window != nullptr)
    gdk_window_add_filter(window, &DropExposeWhileServerPaints, nullptr);
}

void PlaceFormWithoutManager() {
  GdkWindow* window = FormX11Window();
  if (window == nullptr || !ManagerIgnoresMoves(gdk_window_get_screen(window))) return;
  // Must be set before the window is first mapped to count.
  gdk_window_set_override_redirect(window, TRUE);
}

bool SetServerBackground(cairo_surface_t* cell) {
  GdkWindow* window = FormX11Window();
  if (window == nullptr || cell == nullptr ||
      cairo_surface_get_type(cell) != CAIRO_SURFACE_TYPE_XLIB ||
      cairo_xlib_surface_get_depth(cell) != gdk_visual_get_depth(gdk_window_get_visual(window)))
    return false;
  cairo_surface_flush(cell);
  XSetWindowBackgroundPixmap(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
                             cairo_xlib_surface_get_drawable(cell));
  return true;
}

void SetServerShape(const ShapeStore::ShapeHandle& shape) {
  GdkWindow* window = FormX11Window();
  if (window == nullptr || shape == nullptr) return;
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Window form = GDK_WINDOW_XID(window);
  // Each a request of its own, whole: the shape changes at once.
  const Window holder = ShapeHolder(display, form, shape);
  for (const int kind : {ShapeBounding, ShapeInput})
    XShapeCombineShape(display, form, kind, 0, 0, holder, ShapeBounding, ShapeSet);
}

bool MoveServerWindow(int left, int top) {
  GdkWindow* window = FormX11Window();
  if (window == nullptr || !gtk_widget_get_mapped(State().form)) return false;
  // The server's coordinates are the screen's pixels, the caller's GDK's units.
  const int scale = gdk_window_get_scale_factor(window);
  XMoveWindow(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), left * scale, top * scale);
  return true;
}

void RepaintFromServerBackground() {
  GdkWindow* window = FormX11Window();
  if (window == nullptr) return;
  XClearArea(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), 0, 0, 0, 0, False);
}

}  // namespace zephlet::gtk
