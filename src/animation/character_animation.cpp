/*
 * Drives the hand-over from capture to playback. StartCapture sizes the window and the control,
 * then starts the FrameCapture. Each capture change calls CaptureBitmapChange, which hands the
 * strip over in one of two ways: at once for a one-frame image, or at the painter's second pass
 * for a longer one. After the hand-over, each frame change gives the window that frame's region
 * from RegionTable and shows it. strip_ready_ keeps frame changes raised before the hand-over from
 * doing so.
 */
#include "animation/character_animation.h"

#include <exception>
#include <stdexcept>

namespace zephlet {

void CharacterAnimation::StartCapture(TImageControl& image_gif,
                                      std::function<void()> capture_change) {
  if (!image_gif.Picture) throw std::runtime_error("No character image to capture");
  image_gif_ = &image_gif;
  const int32_t width = image_gif.Width;
  const int32_t height = image_gif.Height;
  WindowBounds bounds = window_.Bounds();
  bounds.width = width;
  bounds.height = height;
  window_.SetBounds(bounds);
  AnimatedImage.SetSize(width, height);
  AnimatedImage.SetNumGlyphs(image_gif.Picture->Frames().Count());
  capture_.Start(*image_gif.Picture, width, height, std::move(capture_change));
}

void CharacterAnimation::CaptureBitmapChange() {
  switch (capture_.TakeFrame()) {
    case FrameCapture::Taken::kCopied:
      return;
    case FrameCapture::Taken::kOnlyFrame:
      OneFrameHandOver();
      return;
    case FrameCapture::Taken::kSecondPass:
      // Only the first second-pass picture hands over; once the glyph is set, later pictures are
      // ignored.
      if (AnimatedImage.Glyph() == nullptr) ManyFrameHandOver();
      return;
  }
}

void CharacterAnimation::OneFrameHandOver() {
  if (RegionTable.Count() == 0) throw std::runtime_error("The character has no window region");
  if (!RegionTable.ApplyFrameRegion(0, window_)) return;  // never shown
  capture_.Detach();
  // Cleared first, so that SetNumGlyphs below raises no frame change during the one-frame
  // hand-over.
  AnimatedImage.OnFrameChanged = nullptr;
  AnimatedImage.SetGlyph(&capture_.FrameStrip());
  AnimatedImage.SetNumGlyphs(1);
  AnimatedImage.TransparentColor = graphics::kColorNone;
  AnimatedImage.SetVisible(true);
  window_.Show();
  strip_ready_ = true;
  if (OnStartSound) OnStartSound();
}

void CharacterAnimation::ManyFrameHandOver() {
  if (image_gif_ != nullptr) image_gif_->Visible = false;
  AnimatedImage.SetGlyph(&capture_.FrameStrip());
  // This raises OnFrameChanged while strip_ready_ is still false, so no region is applied yet.
  // SetGlyph has reset GlyphNum to 0, so the first tick moves to frame 1 and shows the window.
  AnimatedImage.SetNumGlyphs(capture_.FrameCount());
  WindowBounds bounds = window_.Bounds();
  bounds.width = AnimatedImage.Width();
  bounds.height = AnimatedImage.Height();
  window_.SetBounds(bounds);
  AnimatedImage.Opaque = true;
  AnimatedImage.TransparentColor = graphics::kColorNone;
  AnimatedImage.SetVisible(true);
  AnimatedImage.SetActive(true);
  strip_ready_ = true;
  // The strip is complete: the painter would only go on painting pictures that nobody
  // takes. It is stopped now rather than when the image is released at the close.
  capture_.StopPainting();
}

void CharacterAnimation::AnimatedImageFrameChanged() {
  const int32_t n = AnimatedImage.GlyphNum();
  if (!strip_ready_) return;
  try {
    if (OnStartSound) OnStartSound();
    if (RegionTable.ApplyFrameRegion(n, window_)) window_.Show();
  } catch (const std::exception&) {
    // A failing sound or region leaves the frame with the window's current shape.
  }
}

void CharacterAnimation::ReleaseBitmaps() {
  // The control holds only a pointer to the strip, so it is cleared before the strip's pixels are
  // freed.
  AnimatedImage.SetGlyph(nullptr);
  window_.SetPicture(nullptr, 0, 0);
  capture_.Release();
}

}  // namespace zephlet
