// The read budget: what a load may cost, counted by the reader for every frame before it
// reads the frame's table and allocates and decodes its pixels; and the read that stops
// after the first picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gif/gif_image.h"
#include "gif/gif_limits.h"
#include "gif/test_helpers.h"

namespace zephlet::test {
namespace {

constexpr const char* kOverBudget = "Image too large to read";

// A frame's own cost beside its pixels: the frame object and the screen's strip cell.
constexpr int64_t FrameCost(int64_t screen_pixels) {
  return kFrameReadCost + screen_pixels;
}

// `count` frames of extensions only: a one-byte comment, then the 0x00 that ends a frame.
GifWriter ExtensionOnlyFrames(GifWriter writer, int count) {
  for (int i = 0; i < count; ++i) writer.Comment("x").Byte(0x00);
  return writer;
}

// `count` 1 x 1 frames.
GifWriter TinyFrames(GifWriter writer, int count) {
  for (int i = 0; i < count; ++i) writer.Image(0, 0, 1, 1, {1});
  return writer;
}

// Frame descriptors of width x height with no image data at all: a minimum code size and
// the terminator, which a reader that allocated first would fill with the fill colour.
GifWriter EmptyFrames(GifWriter writer, int count, uint16_t width, uint16_t height,
                      uint8_t flags = 0) {
  for (int i = 0; i < count; ++i) writer.ImageDescriptor(0, 0, width, height, flags).Raw({2, 0});
  return writer;
}

struct BudgetCase {
  const char* name;
  Bytes gif;
  int64_t budget;
  const char* error;  // null: loads
  int frames_kept;    // frames in the image after the load
  int64_t cost;       // counted by the load (-1: not checked)
};

class ReadBudgetTest : public testing::TestWithParam<BudgetCase> {};

TEST_P(ReadBudgetTest, CountsEveryFrameBeforeMakingIt) {
  const BudgetCase& c = GetParam();
  const Loaded loaded = Load(c.gif, {c.budget, false});
  if (c.error == nullptr) {
    ASSERT_FALSE(loaded.error) << *loaded.error;
  } else {
    ASSERT_TRUE(loaded.error);
    EXPECT_EQ(*loaded.error, c.error);
    EXPECT_EQ(loaded.position_after, 0) << "the position goes back to where the load began";
  }
  EXPECT_EQ(loaded.FrameCount(), c.frames_kept);
  if (c.cost >= 0) {
    EXPECT_EQ(loaded.image->ReadCost(), c.cost);
  }
  EXPECT_LE(loaded.image->ReadCost(), c.budget);
  // Nothing is held that was not counted first.
  int64_t held = 0;
  for (int i = 0; i < loaded.FrameCount(); ++i) held += loaded.Frame(i).PixelCount();
  EXPECT_EQ(loaded.image->AllocatedPixels(), held);
  EXPECT_LE(held + loaded.FrameCount() * kFrameReadCost, loaded.image->ReadCost());
}

GifWriter Screen(uint16_t width, uint16_t height) {
  return GifWriter().Header(width, height, 4);
}

// Two 4 x 2 frames without image data on a 4 x 2 screen cost exactly this.
constexpr int64_t kTwoFrames = 2 * (FrameCost(8) + 8);

// A 1 x 1 frame whose image data comes in `count` sub-blocks of one byte.
Bytes OneByteSubBlocks(int count) {
  GifWriter writer = Screen(1, 1).ImageDescriptor(0, 0, 1, 1).Byte(2);
  for (int i = 0; i < count; ++i) writer.Raw({1, 0x44});
  return writer.Byte(0).Trailer().Data();
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, ReadBudgetTest,
    testing::Values(
        BudgetCase{"WithinToTheUnit", EmptyFrames(Screen(4, 2), 2, 4, 2).Trailer().Data(),
                   kTwoFrames, nullptr, 2, kTwoFrames},
        BudgetCase{"OneUnitOverRefusesTheLastFrame",
                   EmptyFrames(Screen(4, 2), 2, 4, 2).Trailer().Data(), kTwoFrames - 1, kOverBudget,
                   1, FrameCost(8) + 8 + FrameCost(8)},
        // A frame that claims 8192 x 8192 and carries no data is refused on its
        // descriptor: nothing of it is allocated.
        BudgetCase{"FrameSizeAlone", EmptyFrames(Screen(4, 2), 1, 8192, 8192).Trailer().Data(),
                   kPlayerReadBudget, kOverBudget, 0, FrameCost(8)},
        BudgetCase{"FrameSizeInterlaced",
                   EmptyFrames(Screen(4, 2), 4, 8192, 8192, 0x40).Trailer().Data(),
                   kPlayerReadBudget, kOverBudget, 0, FrameCost(8)},
        // An interlaced frame's rows are decoded into a buffer of their own first.
        BudgetCase{"InterlacedCountsTwice",
                   EmptyFrames(Screen(4, 2), 1, 4, 2, 0x40).Trailer().Data(), FrameCost(8) + 16,
                   nullptr, 1, FrameCost(8) + 16},
        BudgetCase{"InterlacedOneUnitOver",
                   EmptyFrames(Screen(4, 2), 1, 4, 2, 0x40).Trailer().Data(), FrameCost(8) + 15,
                   kOverBudget, 0, FrameCost(8)},
        // The screen is paid for by every frame, before any of it is read.
        BudgetCase{"ScreenSize", TinyFrames(Screen(8192, 8192), 4).Trailer().Data(),
                   kPlayerReadBudget, kOverBudget, 0, 0},
        BudgetCase{"FrameCount", EmptyFrames(Screen(1, 1), 11, 1, 1).Trailer().Data(),
                   10 * (FrameCost(1) + 1), kOverBudget, 10, 10 * (FrameCost(1) + 1)},
        // Each costs its frame, its comment block and the comment's one line of one byte.
        BudgetCase{"ExtensionOnlyFrames", ExtensionOnlyFrames(Screen(1, 1), 11).Trailer().Data(),
                   10 * (FrameCost(1) + kBlockReadCost + kBlockReadCost + 1), kOverBudget, 10,
                   10 * (FrameCost(1) + kBlockReadCost + kBlockReadCost + 1)},
        // One comment of many sub-blocks: its lines are counted as they are read.
        BudgetCase{"CommentLines",
                   Screen(1, 1).Comment(std::string(255 * 1000, 'c')).Trailer().Data(),
                   FrameCost(1) + kBlockReadCost + 100 * (kBlockReadCost + 255), kOverBudget, 0,
                   FrameCost(1) + kBlockReadCost + 100 * (kBlockReadCost + 255)},
        // Image data is gathered before it is decoded: its sub-blocks are counted as they
        // are gathered.
        BudgetCase{"ImageDataSubBlocks", OneByteSubBlocks(1000),
                   FrameCost(1) + 1 + 100 * (kBlockReadCost + 1), kOverBudget, 0,
                   FrameCost(1) + 1 + 100 * (kBlockReadCost + 1)}),
    CaseName());

TEST(ReadBudgetTest, ThePlayersBudgetKeepsALargeCharacter) {
  // 400 x 200 pixels, 100 frames, each with its graphic control block.
  GifWriter writer = GifWriter().Header(400, 200, 16);
  const Bytes pixels(400 * 200, 3);
  for (int i = 0; i < 100; ++i) writer.GraphicControl(0x09, 3, 15).Image(0, 0, 400, 200, pixels);
  const Loaded loaded = Load(writer.Trailer().Data());
  ASSERT_FALSE(loaded.error) << *loaded.error;
  EXPECT_EQ(loaded.FrameCount(), 100);
  EXPECT_LE(loaded.image->ReadCost(), kPlayerReadBudget / 2) << "with room to spare";
}

TEST(ReadBudgetTest, OutsideALoadNothingIsCounted) {
  const Loaded loaded =
      Load(EmptyFrames(Screen(1, 1), 3, 1, 1).Trailer().Data(), {3 * (FrameCost(1) + 1), false});
  ASSERT_FALSE(loaded.error) << *loaded.error;
  // A copy is made of what a load already counted.
  TGIFImage copy;
  copy.ReadLimits = {1, false};
  copy.Assign(loaded.image.get());
  EXPECT_EQ(copy.Frames().Count(), 3);
  EXPECT_EQ(copy.ReadCost(), 0);
}

TEST(FirstImageOnlyTest, StopsRightAfterTheFirstPicture) {
  // Frames of extensions only before it are read as well; nothing after it, not even an
  // image over budget or a broken block.
  GifWriter writer = ExtensionOnlyFrames(Screen(4, 2), 2).Image(1, 0, 2, 2, {1, 2, 3, 0});
  const int64_t after_first = static_cast<int64_t>(writer.Data().size());
  writer.Image(0, 0, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0});
  writer = EmptyFrames(writer, 1, 8192, 8192).Byte(0x99);
  const Loaded loaded = Load(writer.Data(), {kThumbnailReadBudget, true});
  ASSERT_FALSE(loaded.error) << *loaded.error;
  // Only the frames read warn (a 0x00 after their extension); no trailer is looked for.
  EXPECT_EQ(loaded.warnings,
            std::vector<std::string>(2, "extension-list: Invalid extension introducer"));
  ASSERT_EQ(loaded.FrameCount(), 3);
  EXPECT_TRUE(loaded.Frame(0).IsEmpty());
  EXPECT_TRUE(loaded.Frame(1).IsEmpty());
  EXPECT_EQ(PixelsOf(loaded.Frame(2)), (Bytes{1, 2, 3, 0}));
  EXPECT_EQ(loaded.position_after, after_first);

  // Read whole, the same bytes end in the frame over budget.
  const Loaded whole = Load(writer.Data(), {kThumbnailReadBudget, false});
  ASSERT_TRUE(whole.error);
  EXPECT_EQ(*whole.error, kOverBudget);
  EXPECT_EQ(whole.FrameCount(), 4);
}

TEST(FirstImageOnlyTest, AGifWithoutAPictureIsReadToItsEnd) {
  const Bytes gif = ExtensionOnlyFrames(Screen(4, 2), 3).Trailer().Data();
  const Loaded loaded = Load(gif, {kThumbnailReadBudget, true});
  ASSERT_FALSE(loaded.error) << *loaded.error;
  EXPECT_EQ(loaded.FrameCount(), 3);
  EXPECT_EQ(loaded.position_after, static_cast<int64_t>(gif.size()))
      << "up to the trailer, which is read too";
}

}  // namespace
}  // namespace zephlet::test
