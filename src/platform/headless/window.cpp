// The character window: its place, shape, picture, cursor and hint.
#include "graphics/canvas.h"
#include "graphics/region_boxes.h"
#include "graphics/region_data.h"
#include "platform/headless/headless_platform.h"

namespace zephlet::headless {

// Creating the window resets it to 150 by 90 at the screen origin, with the application title as
// caption. It stays hidden until ShowForm.
void HeadlessPlatform::CreateFormWindow(const FormWindowEvents& events) {
  events_ = events;
  form = {};
  form.created = true;
  form.caption = application_title;
  form.bounds = {0, 0, 150, 90};
}

// The pointer, capture and held buttons are cleared without reporting a leave or a release, since
// the callbacks are gone.
void HeadlessPlatform::DestroyFormWindow() {
  HideHint();
  form = {};
  events_ = {};
  full_screen_reported_ = false;
  pointer_inside_ = false;
  captured_ = false;
  held_ = 0;
}

WindowBounds HeadlessPlatform::FormBounds() {
  return form.bounds;
}

void HeadlessPlatform::SetFormBounds(const WindowBounds& bounds) {
  form.bounds = bounds;
  // A negative size becomes 0, and a window with no area shows nowhere.
  if (form.bounds.width < 0) form.bounds.width = 0;
  if (form.bounds.height < 0) form.bounds.height = 0;
  // Moving or resizing the window under a still pointer can itself cause an enter or a leave.
  TrackPointer();
}

void HeadlessPlatform::ShowForm() {
  if (!form.created || form.visible) return;
  form.visible = true;
  if (events_.on_show) events_.on_show();
  TrackPointer();
  // The full-screen state is first reported at the first show. Changes made before that are held
  // back until then.
  if (!form.shown_once) {
    form.shown_once = true;
    ReportFullScreen();
  }
}

void HeadlessPlatform::SetFullScreenCovered(bool covered) {
  full_screen_covered_ = covered;
  ReportFullScreen();
}

void HeadlessPlatform::ReportFullScreen() {
  // Only changes are reported. The reported state starts as not covered, so an uncovered screen at
  // first show reports nothing.
  if (!form.created || !form.shown_once || full_screen_reported_ == full_screen_covered_) return;
  full_screen_reported_ = full_screen_covered_;
  if (events_.on_full_screen_change) events_.on_full_screen_change(full_screen_covered_);
}

bool HeadlessPlatform::FormVisible() {
  return form.visible;
}

void HeadlessPlatform::HideForm() {
  if (!form.created || !form.visible) return;
  form.visible = false;
  TrackPointer();
}

int HeadlessPlatform::MakeFormRegion(std::span<const uint8_t> region_data) {
  // The count includes regions that fail to read.
  ++regions_made_;
  // Cut to the window, as the other backends make it.
  graphics::FrameRegion shape =
      graphics::ReadFrameRegion(region_data, form.bounds.width, form.bounds.height);
  // Region data that cannot be read gives 0 and stores no shape.
  if (shape.fault != graphics::FrameRegion::Fault::kNone) return 0;
  const int number = next_shape_++;
  shapes_.emplace(number, std::move(shape.boxes));
  return number;
}

bool HeadlessPlatform::SetFormRegion(int region) {
  const auto shape = shapes_.find(region);
  if (!form.created || shape == shapes_.end()) return false;
  if (form.region_number == region) return true;  // the window has it already
  // The window keeps its own copy of the boxes, so freeing the shape afterwards leaves the
  // window's region in place.
  form.region = shape->second;
  form.region_number = region;
  // Setting the same region number again returns early and does not add to this count.
  ++form.regions_set;
  TrackPointer();
  return true;
}

void HeadlessPlatform::FreeFormRegion(int region) {
  shapes_.erase(region);
}

void HeadlessPlatform::SetFormPicture(const graphics::Bitmap* picture, int32_t source_x,
                                      int32_t source_y) {
  form.picture = picture;
  form.picture_x = source_x;
  form.picture_y = source_y;
  if (picture == nullptr) {
    form.surface = graphics::Bitmap();
    return;
  }
  // Painted now, as a window would: the surface keeps the pixels until the next paint.
  if (form.surface.Width() != form.bounds.width || form.surface.Height() != form.bounds.height)
    form.surface =
        graphics::Bitmap(form.bounds.width, form.bounds.height, graphics::PixelFormat::k24Bit);
  form.surface.GetCanvas().BitBlt(0, 0, form.bounds.width, form.bounds.height, picture->GetCanvas(),
                                  source_x, source_y, graphics::kSrcCopy);
  ++form.paints;
}

void HeadlessPlatform::SetFormCursor(CursorKind cursor) {
  // When the system has no hand cursor, a hand request falls back to the arrow.
  form.cursor = cursor == CursorKind::kHand && !has_hand_cursor ? CursorKind::kArrow : cursor;
}

void HeadlessPlatform::SetFormHint(const std::string& text, const BalloonHintStyle& style) {
  form.hint_text = text;
  form.hint_style = style;
  // Empty text hides the hint at once. New non-empty text leaves a hint that is already showing as
  // it is.
  if (text.empty()) HideHint();
}

bool HeadlessPlatform::FormShowsAt(int32_t screen_x, int32_t screen_y) const {
  if (!form.visible) return false;
  const int32_t x = screen_x - form.bounds.left;
  const int32_t y = screen_y - form.bounds.top;
  if (x < 0 || y < 0 || x >= form.bounds.width || y >= form.bounds.height) return false;
  // The region's boxes are in window coordinates. Without a region, the whole rectangle shows.
  return !form.region || graphics::RegionContains(*form.region, x, y);
}

std::optional<graphics::Color> HeadlessPlatform::FormPixel(int32_t x, int32_t y) const {
  // With no picture set there is no pixel, even where a surface still exists.
  if (form.picture == nullptr || x < 0 || y < 0 || x >= form.surface.Width() ||
      y >= form.surface.Height())
    return std::nullopt;
  return form.surface.Pixel(x, y);
}

graphics::Color HeadlessPlatform::ScreenPixel(int32_t screen_x, int32_t screen_y) const {
  // The desktop colour shows wherever the window does not, including the parts its region cuts
  // out.
  if (!FormShowsAt(screen_x, screen_y)) return desktop_color;
  // The window's own background never shows: what the picture does not cover is black.
  return FormPixel(screen_x - form.bounds.left, screen_y - form.bounds.top)
      .value_or(graphics::kBlack);
}

}  // namespace zephlet::headless
