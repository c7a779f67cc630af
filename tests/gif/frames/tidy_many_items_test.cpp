// The clean-up of GIFs that make it remove a great many frames or blocks: what stays, and
// in which order. (How long it takes is measured in bench/tidy.)
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "frame_fixtures.h"
#include "gif/extensions.h"
#include "gif/tidy_frames.h"

namespace zephlet::test {
namespace {

constexpr uint8_t kLeaveInPlace = 0x04;
// These images hold more frames than the player reads: the clean-up is the GIF unit's,
// whatever budget its caller read the image within.
constexpr int64_t kLargeBudget = int64_t{1} << 40;
constexpr uint8_t kWaitForInput = 0x02;

// A delay that differs from its neighbours' and is never 0.
uint16_t DelayOf(int i) {
  return static_cast<uint16_t>(1 + i % 60000);
}

const TGIFGraphicControlExtension& OnlyControl(const TGIFSubImage& frame) {
  EXPECT_EQ(frame.ExtensionBlocks.Count(), 1);
  EXPECT_EQ(&frame.ExtensionBlocks.Extension(0), frame.FrameControl);
  return *frame.FrameControl;
}

// 250,000 frames of extensions alone after a first frame of pixels and the loop block,
// four kinds in turn: a comment (freed), a control block with a delay (kept), a control
// block of delay 0 with a comment (both dropped, the frame freed), and a plain-text block
// with a control block that waits for input (the text dropped, the frame kept).
TEST(TidyManyItems, QuarterMillionEmptyFramesKeepTheRightOnesInOrder) {
  constexpr int kFrames = 250000;
  GifWriter gif;
  gif.Header(2, 1, 4).NetscapeLoop(0).Image(0, 0, 2, 1, {1, 1});
  for (int i = 0; i < kFrames; ++i) {
    switch (i % 4) {
      case 0:
        gif.Comment("x");
        break;
      case 1:
        gif.GraphicControl(kLeaveInPlace, DelayOf(i), 0);
        break;
      case 2:
        gif.GraphicControl(kLeaveInPlace, 0, 0).Comment("y");
        break;
      default:
        gif.PlainText("z").GraphicControl(kWaitForInput, DelayOf(i), 0);
        break;
    }
    gif.Byte(0);  // a frame of extensions alone ends here
  }
  auto image = LoadImage(gif.Trailer().Data(), kLargeBudget);
  ASSERT_EQ(image->Frames().Count(), 1 + kFrames);

  image->TidyFrames(CleanUpOption, 0, 0, 0);

  const TGIFImageList& frames = image->Frames();
  ASSERT_EQ(frames.Count(), 1 + kFrames / 2);
  const TGIFSubImage& first = frames.SubImage(0);
  EXPECT_FALSE(first.IsEmpty());
  ASSERT_EQ(first.ExtensionBlocks.Count(), 1);
  EXPECT_NE(dynamic_cast<TGIFAppExtNSLoop*>(&first.ExtensionBlocks.Extension(0)), nullptr);
  int wrong = 0;
  for (int i = 1, n = 1; i < kFrames; i += 2, ++n) {
    const TGIFSubImage& frame = frames.SubImage(n);
    const TGIFGraphicControlExtension& control = OnlyControl(frame);
    const bool waits = i % 4 == 3;
    if (!frame.IsEmpty() || control.FrameDelay() != DelayOf(i) || control.WaitForInput() != waits) {
      if (++wrong <= 5) ADD_FAILURE() << "frame " << n << " is not the one read as " << i + 1;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// One frame whose control block is followed by 200,000 blocks: comments (dropped) and
// further control blocks (kept), half of them in turn, then the first half of the rest
// comments and the second half control blocks.
TEST(TidyManyItems, ManyBlocksOfOneFrameKeepTheRightOnesInOrder) {
  constexpr int kBlocks = 200000;
  GifWriter gif;
  gif.Header(2, 1, 4).GraphicControl(kLeaveInPlace | 0x01, 10, 0);
  std::vector<uint16_t> kept;
  for (int i = 0; i < kBlocks; ++i) {
    const bool comment = i < kBlocks / 2 ? i % 2 == 0 : i < kBlocks * 3 / 4;
    if (comment) {
      gif.Comment("x");
    } else {
      gif.GraphicControl(kLeaveInPlace, DelayOf(i), 0);
      kept.push_back(DelayOf(i));
    }
  }
  auto image = LoadImage(gif.Image(0, 0, 2, 1, {0, 1}).Trailer().Data(), kLargeBudget);

  image->TidyFrames(CleanUpOption, 0, 0, 0);

  ASSERT_EQ(image->Frames().Count(), 1);
  const TGIFSubImage& frame = image->Frames().SubImage(0);
  const TGIFExtensionList& blocks = frame.ExtensionBlocks;
  ASSERT_EQ(blocks.Count(), 1 + static_cast<int>(kept.size()));
  EXPECT_EQ(&blocks.Extension(0), frame.FrameControl);
  EXPECT_TRUE(frame.HasTransparency);
  std::vector<uint16_t> delays;
  for (int k = 1; k < blocks.Count(); ++k) {
    delays.push_back(
        dynamic_cast<const TGIFGraphicControlExtension&>(blocks.Extension(k)).FrameDelay());
  }
  EXPECT_TRUE(delays == kept);
}

// 100,000 frames for the border trimming: opaque frames with transparency, each followed
// by one transparent all over, which goes and leaves its time to the one before.
TEST(TidyManyItems, TrimmingManyFramesKeepsTheirTime) {
  constexpr int kPairs = 50000;
  GifWriter gif;
  gif.Header(2, 1, 4);
  for (int i = 0; i < kPairs; ++i) {
    gif.GraphicControl(kLeaveInPlace | 0x01, DelayOf(i), 3).Image(0, 0, 2, 1, {1, 2});
    gif.GraphicControl(kLeaveInPlace | 0x01, 7, 3).Image(0, 0, 2, 1, {3, 3});
  }
  auto image = LoadImage(gif.Trailer().Data(), kLargeBudget);

  image->TidyFrames(TrimBordersOption, 0, 0, 0);

  const TGIFImageList& frames = image->Frames();
  ASSERT_EQ(frames.Count(), kPairs);
  int wrong = 0;
  for (int i = 0; i < kPairs; ++i) {
    const TGIFSubImage& frame = frames.SubImage(i);
    if (frame.FrameControl == nullptr || frame.FrameControl->FrameDelay() != DelayOf(i) + 7 ||
        frame.Pixels()[1] != 2) {
      if (++wrong <= 5) ADD_FAILURE() << "frame " << i << " is not the one read as " << 2 * i;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zephlet::test
