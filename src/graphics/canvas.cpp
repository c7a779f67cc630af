/*
 * Each drawing operation builds a BlitRequest, hands it to RunBlit and then calls Changed() once.
 * Transfer fills in the fields that every source transfer shares. StretchBlt and MaskBlt build on
 * Transfer, and BitBlt, CopyRect, StretchDraw and Draw all go through StretchBlt. Changed,
 * EndUpdate and AbandonUpdate share update_depth_, silent_depth_ and pending_, which decide
 * whether a change is reported now, deferred to the outermost EndUpdate, or dropped.
 */
#include "graphics/canvas.h"

#include "graphics/blit_engine.h"

namespace zephlet::graphics {

namespace {

// Rect widths are 64-bit because right - left can exceed the int32 range. For example, left =
// INT32_MIN and right = INT32_MAX give 4294967295, which saturates here to INT32_MAX.
std::int32_t ClampSpan(std::int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace

Color Canvas::SetTextColor(Color c) {
  const Color previous = text_color_;
  text_color_ = c;
  return previous;
}

Color Canvas::SetBackgroundColor(Color c) {
  const Color previous = background_color_;
  background_color_ = c;
  return previous;
}

// Only the destination, brush and rectangle are set and no source is attached, so the fill depends
// only on the brush colour with kPatCopy.
void Canvas::FillRect(const Rect& r) {
  BlitRequest request;
  request.dest = bitmap_;
  request.brush = brush_color_;
  request.x = r.left;
  request.y = r.top;
  request.w = ClampSpan(r.Width());
  request.h = ClampSpan(r.Height());
  request.foreground = kPatCopy;
  RunBlit(request);
  Changed();
}

void Canvas::BitBlt(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                    const Canvas& source, std::int32_t sx, std::int32_t sy, RasterOp op) {
  // The source size equals the destination size, so StretchBlt maps pixel i to source pixel i * w
  // / w = i and nothing is scaled.
  StretchBlt(x, y, w, h, source, sx, sy, w, h, op);
}

// A transfer of source pixels onto this canvas, with the colours both take part with.
BlitRequest Canvas::Transfer(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                             const Canvas& source, std::int32_t sx, std::int32_t sy,
                             std::int32_t sw, std::int32_t sh) const {
  BlitRequest request;
  request.dest = bitmap_;
  request.dest_text = text_color_;
  request.dest_background = background_color_;
  request.brush = brush_color_;
  request.x = x;
  request.y = y;
  request.w = w;
  request.h = h;
  request.source = &source.GetBitmap();
  request.source_background = source.background_color_;
  request.sx = sx;
  request.sy = sy;
  request.sw = sw;
  request.sh = sh;
  return request;
}

void Canvas::StretchBlt(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                        const Canvas& source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                        std::int32_t sh, RasterOp op) {
  // Transfer fills in everything except the raster operation, which each caller sets afterwards.
  BlitRequest request = Transfer(x, y, w, h, source, sx, sy, sw, sh);
  request.foreground = op;
  RunBlit(request);
  Changed();
}

void Canvas::MaskBlt(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                     const Canvas& source, std::int32_t sx, std::int32_t sy, const Bitmap& mask,
                     std::int32_t mx, std::int32_t my, RasterOp foreground, RasterOp background) {
  // Passing w and h as the source size keeps MaskBlt unscaled, and the mask is read at the same
  // offsets i and j as the source.
  BlitRequest request = Transfer(x, y, w, h, source, sx, sy, w, h);
  request.mask = &mask;
  request.mx = mx;
  request.my = my;
  request.foreground = foreground;
  request.background = background;
  RunBlit(request);
  Changed();
}

void Canvas::CopyRect(const Rect& dest, const Canvas& source, const Rect& source_rect) {
  // Both rectangles are clamped the same way, so a rectangle wider than INT32_MAX is drawn as
  // INT32_MAX wide rather than wrapping to a negative width.
  StretchBlt(dest.left, dest.top, ClampSpan(dest.Width()), ClampSpan(dest.Height()), source,
             source_rect.left, source_rect.top, ClampSpan(source_rect.Width()),
             ClampSpan(source_rect.Height()), copy_mode_);
}

void Canvas::StretchDraw(const Rect& dest, const Bitmap& source) {
  // The source bitmap's own canvas supplies the source background colour used in format
  // conversion.
  StretchBlt(dest.left, dest.top, ClampSpan(dest.Width()), ClampSpan(dest.Height()),
             source.GetCanvas(), 0, 0, source.Width(), source.Height(), copy_mode_);
}

void Canvas::Draw(std::int32_t x, std::int32_t y, const Bitmap& source) {
  StretchBlt(x, y, source.Width(), source.Height(), source.GetCanvas(), 0, 0, source.Width(),
             source.Height(), copy_mode_);
}

// An unmatched call returns at depth 0 and leaves pending_ untouched. A notification is raised
// only when the depth drops to 0 and something changed meanwhile.
void Canvas::EndUpdate() {
  if (update_depth_ == 0) return;
  if (--update_depth_ == 0 && pending_) {
    pending_ = false;
    bitmap_->RaiseChange();
  }
}

// Reached from the UpdateScope destructor during an exception. At the outermost level it clears
// pending_ without raising, so the partial drawing is not reported.
void Canvas::AbandonUpdate() {
  if (update_depth_ == 0) return;
  if (--update_depth_ == 0) pending_ = false;
}

void Canvas::Changed() {
  // Silence is checked first, so a silent change does not mark an open update as pending. Changes
  // recorded before the silent scope stay pending.
  if (silent_depth_ > 0) return;
  if (update_depth_ > 0) {
    pending_ = true;
    return;
  }
  bitmap_->RaiseChange();
}

}  // namespace zephlet::graphics
