/*
 * Runs the capture. Start tidies the image, builds the capture bitmap and a strip with one cell
 * per frame, hooks the change notification and starts the painter. Each notification calls
 * TakeFrame, which copies the capture bitmap into the next cell until every frame is taken.
 * Detach, StopPainting and Release undo these steps in growing measure.
 */
#include "animation/frame_capture.h"

#include "gif/gif_image.h"
#include "gif/painter/paint_options.h"
#include "gif/tidy_frames.h"
#include "graphics/canvas.h"
#include "graphics/graphics_error.h"

namespace zephlet {

namespace {
// The painter waits a tenth of the frames' delays at this speed.
constexpr int kCaptureSpeedPercent = 1000;
}  // namespace

void FrameCapture::Start(TGIFImage& image, int32_t width, int32_t height,
                         std::function<void()> on_change, graphics::Color background) {
  // Tidied before frames_ is counted, so the strip gets one cell per frame that remains.
  image.TidyFrames(CleanUpOption, 0, 0, 0);
  image.SetSpeedPercent(kCaptureSpeedPercent);
  image_ = &image;
  width_ = width;
  height_ = height;
  frames_ = image.Frames().Count();
  captured_ = 0;
  capture_ = graphics::Bitmap(width, height, graphics::PixelFormat::k32Bit);
  // Computed in 64 bits: a 2000-wide screen with 2,000,000 frames gives 4,000,000,000, which would
  // overflow int32_t before the kMaxBitmapSide check.
  const int64_t strip_width = int64_t{width} * frames_;
  if (strip_width > graphics::kMaxBitmapSide) throw graphics::GraphicsError("Frame strip too wide");
  strip_ =
      graphics::Bitmap(static_cast<int32_t>(strip_width), height, graphics::PixelFormat::k24Bit);
  if (background != graphics::kWhite) {
    capture_.GetCanvas().SetBrushColor(background);
    capture_.GetCanvas().FillRect({0, 0, width, height});
    strip_.GetCanvas().SetBrushColor(background);
    strip_.GetCanvas().FillRect({0, 0, strip_.Width(), height});
  }
  capture_.SetOnChange([handler = std::move(on_change)](graphics::Bitmap&) {
    if (handler) handler();
  });
  image.StartPainter(capture_.GetCanvas(), {0, 0, width, height}, kCapturePaintOptions);
}

FrameCapture::Taken FrameCapture::TakeFrame() {
  // Once every cell is filled, later pictures are no longer copied, and each such call reports
  // kSecondPass.
  if (captured_ >= frames_) return Taken::kSecondPass;
  strip_.GetCanvas().BitBlt(width_ * captured_, 0, width_, height_, capture_.GetCanvas(), 0, 0,
                            graphics::kSrcCopy);
  ++captured_;
  // Only a one-frame image reports kOnlyFrame, on its single copy.
  return frames_ == 1 ? Taken::kOnlyFrame : Taken::kCopied;
}

void FrameCapture::Detach() {
  capture_.SetOnChange(nullptr);
}

void FrameCapture::StopPainting() {
  Detach();
  // A painter whose step is running here is halted and let go, not waited for.
  if (image_ != nullptr) image_->StopPainters();
  image_ = nullptr;
}

void FrameCapture::Release() {
  Detach();
  image_ = nullptr;
  // Assigning empty bitmaps frees both buffers, so FrameStrip() returns an empty bitmap from here
  // on.
  capture_ = graphics::Bitmap();
  strip_ = graphics::Bitmap();
}

}  // namespace zephlet
