// The frame-strip control: cells from the strip's proportions, the frame timer, and the
// order of the frame change and the repaint.
#include "animation/animated_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/canvas.h"
#include "platform/headless/headless_platform.h"

namespace zephlet {
namespace {

class AnimatedImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Headless().Reset();
    headless::Headless().CreateFormWindow({});
    headless::Headless().ShowForm();
  }
  void TearDown() override { headless::Headless().DestroyFormWindow(); }
  headless::HeadlessPlatform& GetPlatform() { return headless::Headless(); }

  PlatformCharacterWindow window_{headless::Headless()};
};

TEST_F(AnimatedImageTest, NumGlyphsFollowsTheStripsProportions) {
  struct Case {
    int32_t width, height, cells;
  } cases[] = {{30, 10, 3}, {10, 10, 1}, {25, 10, 1}, {5, 10, 1}};
  for (const Case& c : cases) {
    TAnimatedImage image(GetPlatform(), window_);
    graphics::Bitmap strip(c.width, c.height, graphics::PixelFormat::k24Bit);
    image.SetNumGlyphs(7);
    image.SetGlyph(&strip);
    EXPECT_EQ(image.NumGlyphs(), c.cells) << c.width << " x " << c.height;
    EXPECT_EQ(image.GlyphNum(), 0);
  }
}

TEST_F(AnimatedImageTest, EachTickAdvancesWrapsThenRaisesThenPaints) {
  // Three 2 x 1 cells of colours 1, 2, 3.
  graphics::Bitmap strip(6, 1, graphics::PixelFormat::k24Bit);
  for (int32_t x = 0; x < 6; ++x) strip.SetPixel(x, 0, static_cast<graphics::Color>(1 + x / 2));
  TAnimatedImage image(GetPlatform(), window_);
  image.SetSize(2, 1);
  image.SetGlyph(&strip);
  image.SetNumGlyphs(3);
  std::vector<std::pair<int32_t, graphics::Color>> seen;  // frame, colour shown at the event
  image.OnFrameChanged = [&] {
    seen.push_back({image.GlyphNum(), GetPlatform().FormPixel(0, 0).value_or(0)});
  };
  image.SetActive(true);
  GetPlatform().AdvanceTime(300);
  EXPECT_TRUE(seen.empty()) << "an invisible control does not advance";
  image.SetVisible(true);
  GetPlatform().AdvanceTime(400);
  // At each event the window still shows the frame before: the shape changes first.
  EXPECT_EQ(seen,
            (std::vector<std::pair<int32_t, graphics::Color>>{{1, 1}, {2, 2}, {0, 3}, {1, 1}}));
  EXPECT_EQ(GetPlatform().FormPixel(1, 0), 2u);
  image.SetActive(false);
  GetPlatform().AdvanceTime(1000);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(GetPlatform().TimerCount(), 0u);
}

}  // namespace
}  // namespace zephlet
