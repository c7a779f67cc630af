// The balloon hint: a popup window of its own, shaped to the balloon and its
// shadow, that never takes the focus or the mouse. It shows when the pointer has
// rested on the character window for the style's pause, above and to the right of
// the pointer (platform/balloon_layout.h), and hides when the pointer leaves or
// a button is pressed.
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "platform/balloon_layout.h"
#include "platform/gtk/balloon_colors.h"
#include "platform/gtk/display_text.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {
namespace {

// Longer texts are cut: a hint is a line or two.
constexpr size_t kMaxHintLength = 1024;

struct Balloon {
  GtkWidget* window = nullptr;
  PangoLayout* text = nullptr;  // the hint in its font, wrapped
  BalloonLayout layout;
  guint pause = 0;  // the rest timer's source, 0 when none runs
  bool visible = false;
};

Balloon& TheBalloon() {
  static Balloon balloon;
  return balloon;
}

void SetSourceColor(cairo_t* cr, std::uint32_t value) {
  const RgbColor color = ColorOfStyleValue(value);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
}

// The body with its tail, as a path, moved by (dx, dy).
void BalloonPath(cairo_t* cr, const BalloonLayout& layout, double dx, double dy) {
  const double radius = kBalloonCorner / 2.0;
  const double left = layout.body.left + dx;
  const double top = layout.body.top + dy;
  const double right = layout.body.right + dx;
  const double bottom = layout.body.bottom + dy;
  cairo_new_path(cr);
  cairo_arc(cr, right - radius, top + radius, radius, -G_PI / 2, 0);
  cairo_arc(cr, right - radius, bottom - radius, radius, 0, G_PI / 2);
  cairo_arc(cr, left + radius, bottom - radius, radius, G_PI / 2, G_PI);
  cairo_arc(cr, left + radius, top + radius, radius, G_PI, 3 * G_PI / 2);
  cairo_close_path(cr);
  cairo_move_to(cr, layout.tail[0].x + dx, layout.tail[0].y + dy);
  cairo_line_to(cr, layout.tail[1].x + dx, layout.tail[1].y + dy);
  cairo_line_to(cr, layout.tail[2].x + dx, layout.tail[2].y + dy);
  cairo_close_path(cr);
}

gboolean OnBalloonDraw(GtkWidget*, cairo_t* cr, gpointer) {
  const Balloon& balloon = TheBalloon();
  const BalloonHintStyle& style = State().hint_style;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetSourceColor(cr, style.shadow_color);
  BalloonPath(cr, balloon.layout, kBalloonShadow, kBalloonShadow);
  cairo_fill(cr);
  SetSourceColor(cr, style.color);
  BalloonPath(cr, balloon.layout, 0, 0);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (balloon.text != nullptr) {
    SetSourceColor(cr, style.font_color);
    cairo_move_to(cr, balloon.layout.text.left, balloon.layout.text.top);
    pango_cairo_show_layout(cr, balloon.text);
  }
  return TRUE;
}

// The window's shape: the balloon and its shadow, drawn into a mask.
cairo_region_t* BalloonRegion(const BalloonLayout& layout) {
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A1, layout.size.width, layout.size.height);
  cairo_t* cr = cairo_create(mask);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  BalloonPath(cr, layout, 0, 0);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  BalloonPath(cr, layout, kBalloonShadow, kBalloonShadow);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_region_t* region = gdk_cairo_region_create_from_surface(mask);
  cairo_surface_destroy(mask);
  return region;
}

GtkWidget* EnsureBalloonWindow() {
  Balloon& balloon = TheBalloon();
  if (balloon.window != nullptr) return balloon.window;
  balloon.window = gtk_window_new(GTK_WINDOW_POPUP);
  GtkWindow* window = GTK_WINDOW(balloon.window);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_TOOLTIP);
  gtk_window_set_accept_focus(window, FALSE);
  gtk_window_set_focus_on_map(window, FALSE);
  gtk_window_set_resizable(window, FALSE);
  gtk_widget_set_app_paintable(balloon.window, TRUE);
  g_signal_connect(balloon.window, "draw", G_CALLBACK(OnBalloonDraw), nullptr);
  return balloon.window;
}

// The hint font: the style's face, bold or not, `font_height` pixels high; the
// desktop's own face where the system lacks that one (fontconfig would give a
// face that merely shares its generic family, such as a calligraphic italic).
PangoFontDescription* HintFont(PangoContext* context, const BalloonHintStyle& style) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, ToUtf8(style.font_name).c_str());
  pango_font_description_set_weight(font,
                                    style.font_bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  const int height = std::clamp<std::int32_t>(style.font_height, 1, kMaxHintFontHeight);
  pango_font_description_set_absolute_size(font, height * PANGO_SCALE);
  bool found = false;
  if (PangoFont* loaded = pango_context_load_font(context, font)) {
    PangoFontDescription* actual = pango_font_describe(loaded);
    const char* family = pango_font_description_get_family(actual);
    found = family != nullptr && g_ascii_strcasecmp(family, style.font_name.c_str()) == 0;
    pango_font_description_free(actual);
    g_object_unref(loaded);
  }
  if (!found) {
    gchar* desktop_font = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-font-name", &desktop_font, nullptr);
    PangoFontDescription* desktop =
        pango_font_description_from_string(desktop_font != nullptr ? desktop_font : "Sans");
    const char* family = pango_font_description_get_family(desktop);
    pango_font_description_set_family(font, family != nullptr ? family : "Sans");
    pango_font_description_free(desktop);
    g_free(desktop_font);
  }
  return font;
}

void MakeText(GtkWidget* window) {
  Balloon& balloon = TheBalloon();
  if (balloon.text != nullptr) g_object_unref(balloon.text);
  const GtkState& state = State();
  const std::string text = ToUtf8(state.hint_text.substr(0, kMaxHintLength));
  balloon.text = gtk_widget_create_pango_layout(window, text.c_str());
  PangoFontDescription* font = HintFont(pango_layout_get_context(balloon.text), state.hint_style);
  pango_layout_set_font_description(balloon.text, font);
  pango_font_description_free(font);
  pango_layout_set_width(balloon.text, kHintTextWidth * PANGO_SCALE);
  pango_layout_set_wrap(balloon.text, PANGO_WRAP_WORD_CHAR);
}

ScreenRect MonitorAt(ScreenPoint point) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor =
      display != nullptr ? gdk_display_get_monitor_at_point(display, point.x, point.y) : nullptr;
  if (monitor == nullptr) {
    const ScreenSize size = PrimaryScreenSize();
    return {0, 0, size.width, size.height};
  }
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  return {area.x, area.y, area.x + area.width, area.y + area.height};
}

void ShowBalloon() {
  Balloon& balloon = TheBalloon();
  GtkWidget* window = EnsureBalloonWindow();
  MakeText(window);
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(balloon.text, &width, &height);
  const ScreenPoint pointer = CursorPosition();
  balloon.layout = LayoutBalloon({width, height}, pointer, MonitorAt(pointer));
  const BalloonLayout& layout = balloon.layout;

  cairo_region_t* shape = BalloonRegion(layout);
  gtk_widget_shape_combine_region(window, shape);
  cairo_region_destroy(shape);
  // The mouse goes through it to the windows below.
  cairo_region_t* no_input = cairo_region_create();
  gtk_widget_input_shape_combine_region(window, no_input);
  cairo_region_destroy(no_input);

  gtk_widget_set_size_request(window, layout.size.width, layout.size.height);
  gtk_window_resize(GTK_WINDOW(window), layout.size.width, layout.size.height);
  gtk_window_move(GTK_WINDOW(window), layout.origin.x, layout.origin.y);
  gtk_widget_show(window);
  gtk_widget_queue_draw(window);
  balloon.visible = true;
}

void StopHintPause() {
  Balloon& balloon = TheBalloon();
  if (balloon.pause != 0) g_source_remove(balloon.pause);
  balloon.pause = 0;
}

gboolean OnHintPause(gpointer) {
  TheBalloon().pause = 0;
  const GtkState& state = State();
  // Not while a button is held (the window then has the mouse).
  if (!state.hint_text.empty() && state.buttons_held == 0 && PointerOverForm()) ShowBalloon();
  return G_SOURCE_REMOVE;
}

}  // namespace

void SetFormHint(const std::string& text, const BalloonHintStyle& style) {
  HideBalloon();
  State().hint_text = text;
  State().hint_style = style;
}

void RestartHintPause() {
  const GtkState& state = State();
  if (state.hint_text.empty() || state.form == nullptr || TheBalloon().visible) return;
  StopHintPause();
  TheBalloon().pause =
      g_timeout_add(std::max<guint>(state.hint_style.pause_ms, 1), &OnHintPause, nullptr);
}

void HideBalloon() {
  Balloon& balloon = TheBalloon();
  StopHintPause();
  if (balloon.window != nullptr && balloon.visible) gtk_widget_hide(balloon.window);
  balloon.visible = false;
}

void DestroyBalloon() {
  Balloon& balloon = TheBalloon();
  HideBalloon();
  if (balloon.window != nullptr) gtk_widget_destroy(balloon.window);
  balloon.window = nullptr;
  if (balloon.text != nullptr) g_object_unref(balloon.text);
  balloon.text = nullptr;
}

}  // namespace zephlet::gtk
