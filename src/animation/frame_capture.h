// The capture of a GIF's frames into one wide bitmap, the frame strip: the image's
// painter plays the animation once at its highest speed onto the capture bitmap, and
// every picture it paints is copied into the next cell of the strip.
//
// Cell n of the strip is x = W * n to W * (n + 1), y = 0 to H, for a logical screen of
// W x H. Both bitmaps start filled with the background colour (white in the player).
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/bitmap.h"
#include "graphics/color.h"

namespace zephlet {

class TGIFImage;

class FrameCapture {
 public:
  // What a picture painted onto the capture bitmap meant.
  enum class Taken {
    kCopied,      // copied into the next cell; the strip is not complete yet
    kOnlyFrame,   // copied into the only cell of a one-frame image
    kSecondPass,  // all cells were filled: the painter began its second pass
  };

  // Cleans `image` up for display, sets its speed to the highest, makes the capture
  // bitmap (width x height, 32 bits) and the strip (width * frames x height, 24 bits),
  // attaches `on_change` as the capture bitmap's change notification and starts the
  // painter. A one-frame image is painted once inside this call; a longer one on the
  // painter's thread, each picture handed to the main thread. Throws what the clean-up,
  // the bitmaps or the painter throw.
  void Start(TGIFImage& image, int32_t width, int32_t height, std::function<void()> on_change,
             graphics::Color background = graphics::kWhite);

  // Takes the picture now on the capture bitmap (call it from the change notification).
  Taken TakeFrame();

  // Stops the change notification.
  void Detach();
  // Stops the change notification and the image's painter, which is no longer needed
  // once the strip is complete; the image itself stays. May be called from the change
  // notification, that is from inside one of the painter's steps.
  void StopPainting();
  // Frees both bitmaps.
  void Release();

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t FrameCount() const { return frames_; }
  int32_t CapturedFrames() const { return captured_; }
  const graphics::Bitmap& FrameStrip() const { return strip_; }
  const graphics::Bitmap& CaptureBitmap() const { return capture_; }

 private:
  TGIFImage* image_ = nullptr;  // painted by the capture's painter, until it is stopped
  graphics::Bitmap capture_;
  graphics::Bitmap strip_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t frames_ = 0;
  int32_t captured_ = 0;
};

// The strip of a whole first pass, taken without waiting for the frames' delays.
struct FirstPassStrip {
  graphics::Bitmap strip;
  int32_t width = 0;
  int32_t height = 0;
  int32_t frames = 0;    // frames of the image
  int32_t captured = 0;  // cells filled: all frames, unless the painter ended early
};

// Captures `image` as the player does and returns once the strip is complete or the
// painter has ended; the image's painters are stopped before it returns. Runs on the
// main thread, with the program's clock replaced meanwhile by one on which every wait
// ends at once. Throws what FrameCapture::Start throws.
FirstPassStrip CaptureFirstPass(TGIFImage& image, graphics::Color background = graphics::kWhite);

}  // namespace zephlet
