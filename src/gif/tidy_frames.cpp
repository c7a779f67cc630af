// TidyFrames and its main clean-up: transparency no pixel uses, disposal the next frame
// makes pointless, and blocks, graphic control extensions and frames that carry nothing.
#include "gif/tidy_frames.h"

#include <algorithm>

#include "gif/extensions.h"
#include "gif/gif_error.h"
#include "gif/gif_image.h"
#include "graphics/mul_div.h"

namespace zephlet {

namespace {

struct FrameRect {
  int32_t left, top, right, bottom;
  bool operator==(const FrameRect&) const = default;
};

FrameRect RectOf(const TGIFSubImage& frame) {
  return {frame.FrameLeft, frame.FrameTop, int32_t{frame.FrameLeft} + frame.FrameWidth,
          int32_t{frame.FrameTop} + frame.FrameHeight};
}

// The intersection of two rectangles, or none when they do not overlap.
bool Intersect(const FrameRect& a, const FrameRect& b, FrameRect& out) {
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

}  // namespace

PendingDeletions::PendingDeletions(TGIFList& list)
    : list_(list), marked_(static_cast<size_t>(list.Count()), false), remaining_(list.Count()) {}

PendingDeletions::~PendingDeletions() {
  if (remaining_ != list_.Count()) list_.DeleteMarked(marked_);
}

void PendingDeletions::Mark(int index) {
  if (index < 0 || index >= list_.Count()) throw ListIndexError(index);
  const auto at = static_cast<size_t>(index);
  if (marked_[at]) return;
  marked_[at] = true;
  --remaining_;
}

void TidyRun::Report() {
  image.Progress(&image, ProgressStage::kRunning, graphics::MulDiv(done, 100, total), false,
                 gif_msg::kOptimizing);
}

void TGIFImage::TidyFrames(uint8_t options, uint8_t color_reduction, uint8_t /*dither_mode*/,
                           int32_t /*reduction_bits*/) {
  if (frames_.Count() == 0) return;
  StopPainters();
  // No painter can be created while the frames change.
  auto lock = Painters.Lock();
  Progress(this, ProgressStage::kStarting, 0, false, gif_msg::kOptimizing);
  TidyRun run{*this, 6 * frames_.Count(), 0};
  try {
    if ((options & SortColorMapsOption) != 0) TidySortColorMaps(run);
    if ((options & CleanUpOption) != 0) {
      TidyCleanUpTransparency(run);
      TidyCleanUpDisposal(run);
    } else {
      run.done += 2 * frames_.Count();
    }
    if ((options & DropRepeatsOption) != 0) {
      TidyDropRepeats(run);
    } else {
      run.done += frames_.Count();
    }
    if ((options & TrimBordersOption) != 0) {
      TidyTrimBorders(run);
    } else {
      run.done += frames_.Count();
    }
    run.done += frames_.Count();
    if ((options & CleanUpOption) != 0) {
      TidyCleanUpBlocks(run);
      run.Report();
    } else if ((options & ColorReductionOption) != 0 && color_reduction == kRefusedColorReduction) {
      RaiseGIFError(gif_msg::kInvalidReductionMethod);
    }
  } catch (...) {
    Progress(this, ProgressStage::kEnding, 0, false, gif_msg::kOptimizing);
    throw;
  }
  Progress(this, ProgressStage::kEnding, 100, false, gif_msg::kOptimizing);
}

void TidyCleanUpTransparency(TidyRun& run) {
  TGIFImageList& frames = run.image.Frames();
  for (int i = 0; i < frames.Count(); ++i) {
    ++run.done;
    TGIFSubImage& frame = frames.SubImage(i);
    if (!frame.HasTransparency || frame.FrameControl == nullptr) continue;
    const uint8_t index = frame.FrameControl->TransparentIndex();
    const uint8_t* pixels = frame.Pixels();
    if (pixels != nullptr &&
        std::find(pixels, pixels + frame.PixelCount(), index) != pixels + frame.PixelCount()) {
      continue;
    }
    // The index stays stored; only the flag goes.
    frame.FrameControl->SetTransparencyFlag(false);
    frame.HasTransparency = false;
    run.Report();
  }
}

void TidyCleanUpDisposal(TidyRun& run) {
  TGIFImageList& frames = run.image.Frames();
  for (int i = 0; i + 1 < frames.Count(); ++i) {
    ++run.done;
    TGIFSubImage& frame = frames.SubImage(i);
    const TGIFSubImage& next = frames.SubImage(i + 1);
    if (frame.FrameControl == nullptr) continue;
    if (!IsRestoring(frame.FrameControl->DisposalMode()) || next.HasTransparency) continue;
    const FrameRect r1 = RectOf(frame);
    FrameRect common;
    if (!Intersect(r1, RectOf(next), common)) continue;
    // The disposal is pointless only when the next frame, drawn opaque, covers all of
    // this frame's area and leaves it covered: it must have pixels (an empty frame ends
    // the pass undrawn) and must not restore the picture from before it (disposal 3
    // would bring this frame's pixels back instead of the background).
    const DisposalMethod next_disposal = DisposalOf(next);
    const bool next_stays_drawn = next_disposal == DisposalMethod::kUnspecified ||
                                  next_disposal == DisposalMethod::kLeaveInPlace ||
                                  next_disposal == DisposalMethod::kRestoreBackground;
    if (common == r1 && !next.IsEmpty() && next_stays_drawn) {
      frame.FrameControl->SetDisposalMode(DisposalMethod::kUnspecified);
    }
    run.Report();
  }
}

void TidyCleanUpBlocks(TidyRun& run) {
  TGIFImageList& frames = run.image.Frames();
  // The painter reads only the first loop block it meets; the others carry nothing.
  TGIFAppExtNSLoop* first_loop = nullptr;
  for (int n = 0; n < frames.Count() && first_loop == nullptr; ++n) {
    first_loop = frames.SubImage(n).ExtensionBlocks.FindFirst<TGIFAppExtNSLoop>();
  }
  // A freed frame leaves the list when the loop is done; until then the frames still to
  // come are those before it, and the image's frame count is the frames not freed.
  PendingDeletions freed_frames(frames);
  for (int n = frames.Count() - 1; n >= 0; --n) {
    TGIFSubImage& frame = frames.SubImage(n);
    TGIFExtensionList& blocks = frame.ExtensionBlocks;
    const bool one_frame = freed_frames.Remaining() == 1;
    {
      // The blocks go together before the frame is judged; freeing the frame's control
      // block leaves it without FrameControl.
      PendingDeletions dropped(blocks);
      int control_index = -1;
      for (int k = blocks.Count() - 1; k >= 0; --k) {
        TGIFExtension& block = blocks.Extension(k);
        if (&block == frame.FrameControl) control_index = k;
        bool drop = dynamic_cast<TGIFCommentExtension*>(&block) != nullptr ||
                    dynamic_cast<TGIFTextExtension*>(&block) != nullptr ||
                    dynamic_cast<TGIFUnknownAppExtension*>(&block) != nullptr;
        if (auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(&block)) {
          drop = one_frame || (n > 0 && loop != first_loop);
        }
        if (drop) dropped.Mark(k);
      }
      if (const TGIFGraphicControlExtension* control = frame.FrameControl) {
        const DisposalMethod disposal = control->DisposalMode();
        const bool leaves_in_place =
            disposal == DisposalMethod::kUnspecified || disposal == DisposalMethod::kLeaveInPlace;
        if ((control->FrameDelay() == 0 || one_frame) && !control->TransparencyFlag() &&
            !control->WaitForInput() && (leaves_in_place || one_frame)) {
          dropped.Mark(control_index);
        }
      }
    }
    if (frame.IsEmpty() && blocks.Count() == 0) freed_frames.Mark(n);
  }
}

}  // namespace zephlet
