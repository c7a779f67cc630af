// Where the composing painter draws a frame, by the frame's disposal value and the one of
// the frame before it.
#pragma once

#include <cstdint>

#include "gif/disposal_method.h"

namespace zephlet {

enum class FrameDrawTarget : uint8_t {
  // Into Composite, which is then copied to the target.
  Composite,
  // Straight onto the target (the target equals Composite at that moment).
  Target,
  // Into Scratch, first made a copy of Composite, which is then copied to the target.
  Scratch,
};

// Values 4 to 7 have no meaning in a GIF; they are treated as LeaveInPlace, both for the
// frame that carries one and as the value before a frame, and so is Unspecified. So every
// value has a target and Composite never takes a restore-to-previous frame.
constexpr DisposalMethod EffectiveDisposal(DisposalMethod disposal) {
  return IsRestoring(disposal) ? disposal : DisposalMethod::kLeaveInPlace;
}

constexpr FrameDrawTarget ChooseDrawTarget(DisposalMethod disposal,
                                           DisposalMethod previous_disposal) {
  if (EffectiveDisposal(disposal) != DisposalMethod::kRestorePrevious) {
    return FrameDrawTarget::Composite;
  }
  return EffectiveDisposal(previous_disposal) == DisposalMethod::kLeaveInPlace
             ? FrameDrawTarget::Target
             : FrameDrawTarget::Scratch;
}

// Whether the frame's area in Composite goes back to the background after it was shown.
constexpr bool RestoresAfterShowing(DisposalMethod disposal) {
  return disposal == DisposalMethod::kRestoreBackground;
}

}  // namespace zephlet
