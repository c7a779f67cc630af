// The character's animation and shape: the region table, the capture of the GIF's
// frames into the frame strip, and the frame-strip control that plays the strip in the
// character window, one frame per 100 ms, giving the window each frame's region.
//
// The window stays hidden during the capture. A one-frame character is shown as soon as
// its only frame is captured; a longer one at the first frame change after the strip is
// complete, showing frame 1. The window is shown only together with a region of
// positive size. The capture's painter is stopped at the hand-over: the strip is all
// that playback needs, and the image stays loaded until the window closes.
#pragma once

#include <cstdint>
#include <functional>

#include "animation/animated_image.h"
#include "animation/frame_capture.h"
#include "animation/image_control.h"
#include "animation/region_table.h"
#include "platform/character_window.h"
#include "platform/platform.h"

namespace zephlet {

class CharacterAnimation {
 public:
  CharacterAnimation(Platform& platform, CharacterWindow& window)
      : AnimatedImage(platform, window), window_(window) {}

  TRegionTable RegionTable;
  TAnimatedImage AnimatedImage;

  // Called at the character's first appearance; the sound effect decides whether the
  // start sound still plays.
  std::function<void()> OnStartSound;

  // Sizes the window and the control to the image's logical screen and starts the
  // capture of `image_gif`'s picture; `capture_change` becomes the capture bitmap's
  // change notification and should call CaptureBitmapChange. A one-frame image is
  // captured, and shown when it has a region, inside this call. Throws when the capture
  // cannot start, or when a one-frame character has no region entry at all.
  void StartCapture(TImageControl& image_gif, std::function<void()> capture_change);

  // A picture was painted onto the capture bitmap: copy it into the strip, or hand the
  // complete strip to the control.
  void CaptureBitmapChange();

  // The control moved to another frame: give the window that frame's region and show
  // it. Failures are ignored.
  void AnimatedImageFrameChanged();

  // Stops the frame timer.
  void Stop() { AnimatedImage.SetActive(false); }
  // Frees the capture bitmap and the strip; the control shows nothing any more.
  void ReleaseBitmaps();

  bool StripReady() const { return strip_ready_; }
  const FrameCapture& Capture() const { return capture_; }

 private:
  void OneFrameHandOver();
  void ManyFrameHandOver();

  CharacterWindow& window_;
  FrameCapture capture_;
  TImageControl* image_gif_ = nullptr;
  bool strip_ready_ = false;
};

}  // namespace zephlet
