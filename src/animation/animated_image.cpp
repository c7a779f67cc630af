/*
 * Implements the frame-strip control. Setters change the glyph, the cell count, visibility or size
 * and then repaint. Tick, driven by the timer that SetActive starts, advances GlyphNum, raises
 * OnFrameChanged and only then paints. Paint takes the cell at x = Width * GlyphNum, so SetSize
 * must be given the cell width.
 */
#include "animation/animated_image.h"

namespace zephlet {

TAnimatedImage::~TAnimatedImage() {
  // Stops the platform timer, whose callback captures this object.
  SetActive(false);
}

void TAnimatedImage::SetGlyph(const graphics::Bitmap* strip) {
  glyph_ = strip;
  glyph_num_ = 0;
  num_glyphs_ = 1;
  TransparentColor = graphics::kColorNone;
  if (strip != nullptr && !strip->Empty()) {
    // A 400 x 100 strip gives 4 cells; a 450 x 100 strip keeps 1.
    if (strip->Width() % strip->Height() == 0) num_glyphs_ = strip->Width() / strip->Height();
    TransparentColor = strip->Pixel(0, strip->Height() - 1);
  }
  Paint();
}

void TAnimatedImage::SetNumGlyphs(int32_t count) {
  num_glyphs_ = count < 1 ? 1 : count;
  if (glyph_num_ >= num_glyphs_) glyph_num_ = 0;
  RaiseFrameChanged();
  Paint();
}

void TAnimatedImage::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active) {
    timer_ = platform_.StartTimer(interval_, [this] { Tick(); });
  } else {
    platform_.StopTimer(timer_);
    timer_ = 0;
  }
}

void TAnimatedImage::SetVisible(bool visible) {
  visible_ = visible;
  Paint();
}

void TAnimatedImage::SetSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
}

void TAnimatedImage::Tick() {
  if (!visible_ || num_glyphs_ <= 1) return;
  // With 4 cells, GlyphNum runs 0, 1, 2, 3, 0.
  glyph_num_ = glyph_num_ + 1 >= num_glyphs_ ? 0 : glyph_num_ + 1;
  RaiseFrameChanged();
  Paint();
}

void TAnimatedImage::RaiseFrameChanged() {
  // A copy, so that the handler may replace or remove itself.
  const std::function<void()> handler = OnFrameChanged;
  if (handler) handler();
}

void TAnimatedImage::Paint() {
  if (!visible_ || glyph_ == nullptr) return;
  window_.SetPicture(glyph_, width_ * glyph_num_, 0);
}

}  // namespace zephlet
