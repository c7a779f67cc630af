// A frame's disposal method: what becomes of its area once it was shown. The values are
// the file's (bits 2 to 4 of the graphic control flags); 4 to 7 have no meaning and are
// kept as read.
#pragma once

#include <cstdint>

namespace zephlet {

class TGIFSubImage;

enum class DisposalMethod : uint8_t {
  // None given; painted as LeaveInPlace.
  kUnspecified = 0,
  // The next frame is drawn over this one.
  kLeaveInPlace = 1,
  // The frame's area goes back to the background.
  kRestoreBackground = 2,
  // The picture goes back to what it was before this frame.
  kRestorePrevious = 3,
};

// The disposal a frame is painted with: its graphic control extension's, or LeaveInPlace
// when it has none.
DisposalMethod DisposalOf(const TGIFSubImage& frame);

// True for the two methods that undo the frame after it was shown.
constexpr bool IsRestoring(DisposalMethod method) {
  return method == DisposalMethod::kRestoreBackground || method == DisposalMethod::kRestorePrevious;
}

}  // namespace zephlet
