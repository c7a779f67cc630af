// The character window: its making and end, place, visibility, shape and
// picture.
//
// A top-level window without decorations that the window manager keeps above
// the others, on every workspace, out of the taskbar and the pager, and never
// gives the focus. Its gravity is static, so a position is the position of the
// window itself whatever frame a window manager would add. It is a utility
// window whose smallest and largest sizes are its size: tiling window managers
// float such a window where it asks to be instead of giving it a tile. A
// Wayland compositor's X server keeps a floating window where it placed it:
// there the window is one the window manager leaves alone (x11_form.cpp).
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gtk/form_position.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"
#include "platform/gtk/scaled_shape.h"

namespace zephlet::gtk {
namespace {

constexpr int kCreateWidth = 150;
constexpr int kCreateHeight = 90;

gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer) {
  // The form decides whether the program ends.
  const std::function<void()> on_close = State().events.on_close;
  if (on_close) on_close();
  return TRUE;
}

// Where the window is, from the configure events of the window manager; tracked
// from the window's mapping on (before it the window is where it was asked to be).
FormPosition& Position() {
  static FormPosition position;
  return position;
}
bool position_tracked = false;

void UpdateBoundsFromPosition() {
  const ScreenPoint at = Position().Current();
  State().bounds.left = at.x;
  State().bounds.top = at.y;
  FullScreenFormMoved();
}

gboolean OnMapEvent(GtkWidget* widget, GdkEvent*, gpointer) {
  if (!IsForm(widget)) return FALSE;
  // The reports before the mapping may be older than the place the window was given
  // when it was mapped: it is read once, and the reports after it count.
  const ScreenPoint asked{State().bounds.left, State().bounds.top};
  gint x = asked.x;
  gint y = asked.y;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  Position().Reset({x, y});
  position_tracked = true;
  // Some window managers place a new window by a frame they then drop (i3 leaves
  // it 2 and 20 pixels off): it goes again where it asked to be.
  if (ScreenPoint{x, y} != asked && MoveServerWindow(asked.x, asked.y)) Position().Requested(asked);
  UpdateBoundsFromPosition();
  return FALSE;
}

gboolean OnConfigureEvent(GtkWidget* widget, GdkEventConfigure* event, gpointer) {
  if (IsForm(widget) && position_tracked) {
    Position().Reported({event->x, event->y});
    UpdateBoundsFromPosition();
  }
  return FALSE;
}

// Makes `width` x `height` the window's only size, for the window manager.
void FixFormSize(GtkWindow* window, int width, int height) {
  GdkGeometry geometry = {};
  geometry.min_width = geometry.max_width = width;
  geometry.min_height = geometry.max_height = height;
  gtk_window_set_geometry_hints(window, nullptr, &geometry,
                                static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// `shape` in the screen's pixels: at scale 1 the shape itself, else its scaled
// copy, made once for each shape and scale so that the server keeps one copy of
// each. Copies of shapes freed since are let go.
ShapeStore::ShapeHandle DeviceShape(const ShapeStore::ShapeHandle& shape, int scale) {
  struct Scaled {
    std::weak_ptr<const ShapeStore::Shape> original;
    ShapeStore::ShapeHandle copy;
  };
  static std::vector<Scaled> copies;
  static int copies_scale = 1;
  if (scale <= 1) return shape;
  if (scale != copies_scale) {
    copies.clear();
    copies_scale = scale;
  }
  std::erase_if(copies, [](const Scaled& scaled) { return scaled.original.expired(); });
  for (const Scaled& scaled : copies)
    if (scaled.original.lock() == shape) return scaled.copy;
  copies.push_back({shape, std::make_shared<const ShapeStore::Shape>(ScaledShape(*shape, scale))});
  return copies.back().copy;
}

// Gives the window `shape` as both its bounding and its input shape: the
// pointer reaches the window below through a pixel outside it.
void ApplyShape(const ShapeStore::ShapeHandle& shape) {
  GtkState& state = State();
  if (state.form == nullptr || shape == nullptr) return;
  state.current_shape = shape;
  if (FormOnX11()) {
    // The server's shape is in the screen's pixels.
    SetServerShape(DeviceShape(shape, gtk_widget_get_scale_factor(state.form)));
    return;
  }
  std::vector<cairo_rectangle_int_t> rects;
  rects.reserve(shape->rects.size());
  for (const graphics::Rect& rect : shape->rects) {
    rects.push_back({rect.left, rect.top, ClampToInt(rect.Width()), ClampToInt(rect.Height())});
  }
  cairo_region_t* region =
      cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size()));
  gtk_widget_shape_combine_region(state.form, region);
  gtk_widget_input_shape_combine_region(state.form, region);
  cairo_region_destroy(region);
}

// Gives the window the picture and the shape that wait, together. On X11 the
// server paints the picture from the window's background at once; elsewhere
// GTK paints it, and the shape goes with that paint.
void Present() {
  GtkState& state = State();
  if (state.present_source != 0) g_source_remove(std::exchange(state.present_source, 0));
  if (state.form == nullptr) return;
  RefreshCell();
  // The window's background is compared with the cell, not the cell with the one
  // before: a paint of GTK's may have chosen the cell in between.
  const bool new_background = state.shown_cell.get() != state.server_background.get();
  if (!FormOnX11() ||
      !(new_background ? SetServerBackground(state.shown_cell.get()) : state.server_paints)) {
    state.server_paints = false;
    state.server_background = {};
    gtk_widget_queue_draw(state.form);
    return;
  }
  state.server_paints = true;
  state.server_background = state.shown_cell;
  // With an alpha channel the new picture also goes in under the old shape
  // first: the server paints only inside the shape, and a compositor that shows
  // the whole window would go on showing what the old shape held and the new
  // one drops. Transparent there in the new cell, it shows nothing.
  if (state.cell_alpha && new_background && state.pending_shape != nullptr)
    RepaintFromServerBackground();
  // The background first: what a new shape uncovers is painted from it.
  ApplyPendingShape();
  // Sent with the next look for events, before the loop sleeps.
  if (new_background) RepaintFromServerBackground();
}

gboolean OnPresent(gpointer) {
  State().present_source = 0;
  Present();
  return G_SOURCE_REMOVE;
}

// Asks for Present once the current event is handled, so that a frame's shape
// and picture, set one after the other, reach the window together.
void SchedulePresent() {
  GtkState& state = State();
  if (state.form == nullptr || state.present_source != 0) return;
  state.present_source = g_idle_add_full(G_PRIORITY_HIGH_IDLE, &OnPresent, nullptr, nullptr);
}

// Before each paint of the window: the shape that waits is given now, so that
// the paint that follows covers the new shape whole and both reach the server
// together.
void OnBeforePaint(GdkFrameClock*, gpointer) {
  ApplyPendingShape();
}

// The desktop's scale changed: GDK keeps the window's size and place in its
// units; the shape and the picture are made again in the screen's pixels.
void OnScaleChanged(GObject*, GParamSpec*, gpointer) {
  GtkState& state = State();
  if (state.form == nullptr) return;
  if (state.pending_shape == nullptr) state.pending_shape = state.current_shape;
  state.cell_stale = true;
  state.server_background = {};
  gtk_window_move(GTK_WINDOW(state.form), state.bounds.left, state.bounds.top);
  SchedulePresent();
}

}  // namespace

bool IsForm(GtkWidget* widget) {
  return widget != nullptr && State().form == widget;
}

void ApplyPendingShape() {
  GtkState& state = State();
  if (state.pending_shape == nullptr) return;
  ApplyShape(std::exchange(state.pending_shape, nullptr));
}

void CreateFormWindow(const FormWindowEvents& events) {
  GtkState& state = State();
  state.events = events;
  state.retired_events = {};
  EnsureHandOverSource();
  WatchDisplayChanges();
  if (state.form != nullptr) return;
  GtkWidget* form = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(form);
  gtk_window_set_title(window, state.title.c_str());
  // The window class is the program's name as it stands; GTK's default
  // capitalises it. The call is the one way to set it and is kept for this use.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_window_set_wmclass(window, "zephlet", "zephlet");
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_window_set_decorated(window, FALSE);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
  gtk_window_set_keep_above(window, TRUE);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  gtk_window_set_skip_pager_hint(window, TRUE);
  gtk_window_stick(window);
  gtk_window_set_accept_focus(window, FALSE);
  gtk_window_set_focus_on_map(window, FALSE);
  gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
  gtk_widget_set_app_paintable(form, TRUE);
  ChooseFormVisual(form);
  state.bounds = {0, 0, kCreateWidth, kCreateHeight};
  gtk_window_set_default_size(window, kCreateWidth, kCreateHeight);
  FixFormSize(window, kCreateWidth, kCreateHeight);
  gtk_window_move(window, 0, 0);
  g_signal_connect(form, "draw", G_CALLBACK(&DrawForm), nullptr);
  g_signal_connect(form, "delete-event", G_CALLBACK(&OnDeleteEvent), nullptr);
  position_tracked = false;
  g_signal_connect(form, "map-event", G_CALLBACK(&OnMapEvent), nullptr);
  g_signal_connect(form, "configure-event", G_CALLBACK(&OnConfigureEvent), nullptr);
  g_signal_connect(form, "notify::scale-factor", G_CALLBACK(&OnScaleChanged), nullptr);
  ConnectFormInput(form);
  state.form = form;
  WatchFullScreen(form);
  gtk_widget_realize(form);
  PlaceFormWithoutManager();
  WatchFormExposures();
  GdkFrameClock* clock = gtk_widget_get_frame_clock(form);
  if (clock != nullptr)
    g_signal_connect(clock, "before-paint", G_CALLBACK(&OnBeforePaint), nullptr);
  ApplyFormCursor();
}

void DestroyFormWindow() {
  GtkState& state = State();
  // Nothing is reported while the window goes.
  state.retired_events = std::exchange(state.events, {});
  DestroyBalloon();
  StopAllTimers();
  if (state.present_source != 0) g_source_remove(std::exchange(state.present_source, 0));
  if (state.form != nullptr) {
    GtkWidget* form = state.form;
    state.form = nullptr;
    gtk_widget_destroy(form);
  }
  state.form_shown = false;
  position_tracked = false;
  state.picture = nullptr;
  state.pending_shape = nullptr;
  state.current_shape = nullptr;
  ReleaseCell();
  ResetFormInput();
  DestroyHandOverSource();
}

WindowBounds FormBounds() {
  // Where the window manager put it, or where it was asked to be while that is
  // not reported yet (form_position.h); no question to the server.
  return State().bounds;
}

void SetFormBounds(const WindowBounds& bounds) {
  GtkState& state = State();
  if (state.form == nullptr) return;
  GtkWindow* window = GTK_WINDOW(state.form);
  const bool resized = bounds.width != state.bounds.width || bounds.height != state.bounds.height;
  state.bounds = bounds;
  if (position_tracked) {
    Position().Requested({bounds.left, bounds.top});
    UpdateBoundsFromPosition();
  }
  if (resized) {
    const int width = std::max(bounds.width, 1);
    const int height = std::max(bounds.height, 1);
    gtk_window_set_default_size(window, width, height);
    FixFormSize(window, width, height);
    gtk_window_resize(window, width, height);
    state.cell_stale = true;
    SchedulePresent();
  } else if (MoveServerWindow(bounds.left, bounds.top)) {
    return;
  }
  gtk_window_move(window, bounds.left, bounds.top);
}

void ShowForm() {
  GtkState& state = State();
  if (state.form == nullptr || state.form_shown) return;
  state.form_shown = true;
  ApplyPendingShape();
  Present();
  gtk_widget_show(state.form);
  if (state.events.on_show) state.events.on_show();
}

bool FormVisible() {
  const GtkState& state = State();
  return state.form != nullptr && state.form_shown;
}

void HideForm() {
  GtkState& state = State();
  if (state.form == nullptr || !state.form_shown) return;
  state.form_shown = false;
  HideBalloon();
  gtk_widget_hide(state.form);
}

int MakeFormRegion(std::span<const std::uint8_t> region_data) {
  // Cut to the window: nothing outside it shows, and nothing outside it reaches the
  // server.
  GtkState& state = State();
  return state.shapes.Make(region_data, state.bounds.width, state.bounds.height);
}

bool SetFormRegion(int region) {
  GtkState& state = State();
  if (state.form == nullptr) return false;
  ShapeStore::ShapeHandle shape = state.shapes.Find(region);
  if (shape == nullptr) return false;
  // Nothing to do when the window has it already or is about to get it.
  if (shape == (state.pending_shape != nullptr ? state.pending_shape : state.current_shape))
    return true;
  // A cell with an alpha channel is cut to its shape: a new shape needs a new cell.
  if (state.cell_alpha) state.cell_stale = true;
  if (!state.form_shown) {
    state.pending_shape = nullptr;
    ApplyShape(shape);
    return true;
  }
  // Given with the picture that goes with it.
  state.pending_shape = shape;
  SchedulePresent();
  return true;
}

void FreeFormRegion(int region) {
  State().shapes.Free(region);
}

void SetFormPicture(const graphics::Bitmap* picture, std::int32_t source_x, std::int32_t source_y) {
  GtkState& state = State();
  state.picture = picture;
  state.source_x = source_x;
  state.source_y = source_y;
  state.cell_stale = true;
  SchedulePresent();
}

}  // namespace zephlet::gtk
