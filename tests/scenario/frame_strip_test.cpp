// The frame strip on the headless desktop: the capture, the hand-over, the window's first
// appearance and the region of every frame.
#include <gtest/gtest.h>

#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

using graphics::Rect;
constexpr graphics::Color W = graphics::kWhite;

uint8_t Control(int disposal, bool transparent) {
  return static_cast<uint8_t>(disposal << 2 | (transparent ? 1 : 0));
}

// A 4 x 2 screen, 4 global colours, index 3 transparent:
//   frame 0: the whole screen, left half colour 0, right half transparent; left in place
//   frame 1: the right half, colour 1 but its lower right pixel; restored to background
//   frame 2: the upper left 2 x 1, colour 2
Bytes ThreeFrames() {
  return test::GifWriter()
      .Header(4, 2, 4)
      .NetscapeLoop(0)
      .GraphicControl(Control(1, true), 10, 3)
      .Image(0, 0, 4, 2, {0, 0, 3, 3, 0, 0, 3, 3})
      .GraphicControl(Control(2, true), 10, 3)
      .Image(2, 0, 2, 2, {1, 1, 1, 3})
      .GraphicControl(Control(1, true), 10, 3)
      .Image(0, 0, 2, 1, {2, 2})
      .Trailer()
      .Data();
}

// The pictures the player composes on its white capture bitmap, row by row.
const std::vector<std::vector<graphics::Color>> kComposed = {
    {Entry(0), Entry(0), W, W, Entry(0), Entry(0), W, W},
    {Entry(0), Entry(0), Entry(1), Entry(1), Entry(0), Entry(0), Entry(1), W},
    {Entry(2), Entry(2), W, W, Entry(0), Entry(0), W, W},
};

// Each frame its own shape, so a test can tell which region the window has.
const std::vector<Bytes> kRegions = {
    graphics::MakeRegionData({Rect{0, 0, 2, 2}}),
    graphics::MakeRegionData({Rect{0, 0, 4, 1}, Rect{0, 1, 3, 2}}),
    graphics::MakeRegionData({Rect{0, 0, 2, 1}}),
};

class FrameStripTest : public ScenarioTest {
 protected:
  // The frame the window shows: the one whose picture and shape it has.
  void ExpectShowing(int n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    EXPECT_EQ(form_->AnimatedImage.GlyphNum(), n);
    const WindowBounds b = Window().bounds;
    for (int32_t y = 0; y < 2; ++y) {
      for (int32_t x = 0; x < 4; ++x) {
        const bool inside = graphics::RegionContains(
            *graphics::ParseRegionData(kRegions[static_cast<size_t>(n)]), x, y);
        EXPECT_EQ(GetPlatform().FormShowsAt(b.left + x, b.top + y), inside) << x << "," << y;
        EXPECT_EQ(GetPlatform().FormPixel(x, y), kComposed[static_cast<size_t>(n)][y * 4 + x])
            << x << "," << y;
      }
    }
  }
  uint32_t Now() { return runtime::NowMs(); }
};

TEST_F(FrameStripTest, ManyFramesShowFromTheFirstFrameChangeAfterTheCapture) {
  Start(CharacterFile(ThreeFrames(), kRegions, "[Move]\r\nStartPosition=Top Left\r\n"));
  ASSERT_FALSE(form_->Closed());
  EXPECT_EQ(Window().bounds, (WindowBounds{0, 0, 4, 2}));
  ASSERT_TRUE(RunUntilStripReady());
  const uint32_t ready = Now();
  EXPECT_FALSE(Window().visible) << "hidden until the first frame change";
  EXPECT_EQ(Window().regions_set, 0);

  // Cell n of the strip is composed frame n.
  const graphics::Bitmap& strip = form_->Animation.Capture().FrameStrip();
  ASSERT_EQ(strip.Width(), 12);
  for (int n = 0; n < 3; ++n)
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(strip.Pixel(4 * n + x, y), kComposed[static_cast<size_t>(n)][y * 4 + x])
            << "cell " << n << " at " << x << "," << y;

  ASSERT_TRUE(RunUntil([this] { return Window().visible; }));
  EXPECT_GE(Now() - ready, 99u);
  EXPECT_LE(Now() - ready, 100u);
  EXPECT_TRUE(GetPlatform().application_window_hidden);
  ExpectShowing(1);
  // One frame per 100 ms, wrapping after the last; the shape follows the frame.
  for (int n : {2, 0, 1, 2}) {
    GetPlatform().AdvanceTime(99);
    EXPECT_EQ(form_->AnimatedImage.GlyphNum(), n == 0 ? 2 : n - 1);
    GetPlatform().AdvanceTime(1);
    ExpectShowing(n);
  }
}

TEST_F(FrameStripTest, ThePainterStopsOnceTheStripIsCompleteAndTheImageStays) {
  Start(CharacterFile(ThreeFrames(), kRegions));
  ASSERT_TRUE(RunUntilStripReady());
  TGIFImage& image = *form_->ImageGIF.Picture;
  ASSERT_TRUE(RunUntil([&image] { return image.Painters.Count() == 0; }, 100))
      << "no painter left once the strip is complete";
  runtime::ServeUntil([] { return RunningPainterThreads() == 0; });
  EXPECT_EQ(image.Frames().Count(), 3);
  // Playback goes on from the strip, and each frame's shape is made once.
  ASSERT_TRUE(RunUntil([this] { return Window().visible; }));
  ExpectShowing(1);
  GetPlatform().AdvanceTime(1000);
  ExpectShowing(2);
  EXPECT_EQ(form_->ImageGIF.Picture.get(), &image);
  EXPECT_EQ(GetPlatform().RegionsMade(), 3);
  EXPECT_EQ(Window().regions_set, 11) << "frames 1, 2, 0, ..., 2: one shape each";
}

TEST_F(FrameStripTest, AOneFrameCharacterShowsDuringStartUpWithoutATimer) {
  // Twice as wide as high: the whole frame is one cell.
  const Bytes gif = test::GifWriter()
                        .Header(4, 2, 4)
                        .Image(0, 0, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0})
                        .Trailer()
                        .Data();
  Start(CharacterFile(gif, {graphics::MakeRegionData({Rect{0, 0, 4, 2}})}, "",
                      ToBytes("RIFF-sound")));
  ASSERT_FALSE(form_->Closed());
  EXPECT_TRUE(Window().visible);
  EXPECT_TRUE(form_->Animation.StripReady());
  EXPECT_EQ(form_->AnimatedImage.NumGlyphs(), 1);
  EXPECT_FALSE(form_->AnimatedImage.Active());
  EXPECT_EQ(GetPlatform().TimerCount(), 1u)
      << "the music's once-a-second check alone, no frame timer";
  EXPECT_EQ(GetPlatform().waves_played.size(), 1u) << "the start sound, once";
  for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPlatform().FormPixel(x, 1), Entry(3 - x));
  GetPlatform().AdvanceTime(1000);
  EXPECT_EQ(GetPlatform().waves_played.size(), 1u);
}

TEST_F(FrameStripTest, TheStartSoundPlaysOnceAtTheFirstFrameChange) {
  Start(CharacterFile(ThreeFrames(), kRegions, "", ToBytes("RIFF-sound")));
  ASSERT_TRUE(RunUntilStripReady());
  EXPECT_TRUE(GetPlatform().waves_played.empty());
  ASSERT_TRUE(RunUntil([this] { return Window().visible; }));
  EXPECT_EQ(GetPlatform().waves_played.size(), 1u);
  // Once played, the frame changes no longer ask for the wave devices.
  const int queries = GetPlatform().wave_device_queries;
  GetPlatform().AdvanceTime(1000);
  EXPECT_EQ(GetPlatform().waves_played.size(), 1u);
  EXPECT_EQ(GetPlatform().wave_device_queries, queries);
}

TEST_F(FrameStripTest, WithoutAStartSoundTheFrameChangesAskForNoWaveDevice) {
  // No sound effect: the start sound stays pending for the whole run.
  Start(CharacterFile(ThreeFrames(), kRegions));
  ASSERT_TRUE(RunUntilStripReady());
  const int queries = GetPlatform().wave_device_queries;
  ASSERT_TRUE(RunUntil([this] { return Window().visible; }));
  GetPlatform().AdvanceTime(1000);
  EXPECT_EQ(GetPlatform().wave_device_queries, queries);
  EXPECT_TRUE(GetPlatform().waves_played.empty());
}

TEST_F(FrameStripTest, WithoutARegionOfPositiveSizeTheWindowNeverShows) {
  struct Case {
    const char* name;
    Bytes gif;
    std::vector<Bytes> regions;
    bool ends;  // a one-frame character without any entry cannot start
  };
  const Bytes one_frame =
      test::GifWriter().Header(2, 1, 4).Image(0, 0, 2, 1, {1, 2}).Trailer().Data();
  const Case cases[] = {
      {"frames without entries", ThreeFrames(), {}, false},
      {"entries of size 0", ThreeFrames(), {{}, {}, {}}, false},
      {"one frame, entry of size 0", one_frame, {{}}, false},
      {"one frame, no entry", one_frame, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    GetPlatform().Reset();
    GetPlatform().own_path = program_dir_ + "/character.exe";
    Start(CharacterFile(c.gif, c.regions));
    EXPECT_EQ(form_->Closed(), c.ends);
    if (!c.ends) {
      GetPlatform().AdvanceTime(2000);
      RunUntil([this] { return form_->Animation.Capture().CapturedFrames() > 0; });
      GetPlatform().AdvanceTime(2000);
    }
    EXPECT_FALSE(Window().visible);
    EXPECT_EQ(Window().regions_set, 0);
    EXPECT_TRUE(GetPlatform().message_boxes.empty());
  }
}

TEST_F(FrameStripTest, FramesWithoutARegionStayHiddenWhileTheyChange) {
  const std::vector<Bytes> cases[] = {{}, {{}, {}, {}}};  // no entries; entries of size 0
  for (const std::vector<Bytes>& regions : cases) {
    SCOPED_TRACE(regions.size());
    Stop();
    GetPlatform().Reset();
    GetPlatform().own_path = program_dir_ + "/character.exe";
    Start(CharacterFile(ThreeFrames(), regions));
    ASSERT_TRUE(RunUntilStripReady());
    for (int n : {1, 2, 0, 1, 2}) {
      GetPlatform().AdvanceTime(100);
      EXPECT_EQ(form_->AnimatedImage.GlyphNum(), n) << "the frames change";
      EXPECT_FALSE(Window().visible) << "frame " << n;
    }
    EXPECT_EQ(Window().regions_set, 0);
  }
}

TEST_F(FrameStripTest, FramesWithoutAUsableEntryKeepTheShape) {
  // Entry 1 is no region; frame 2 has no entry at all.
  Start(CharacterFile(ThreeFrames(), {kRegions[0], ToBytes("not a region")}));
  ASSERT_TRUE(RunUntil([this] { return Window().visible; }));
  // Frame 1's entry has a positive size, so the window shows, with no region applied yet:
  // the whole rectangle.
  EXPECT_EQ(form_->AnimatedImage.GlyphNum(), 1);
  EXPECT_FALSE(Window().region.has_value());
  GetPlatform().AdvanceTime(100);
  EXPECT_EQ(form_->AnimatedImage.GlyphNum(), 2);
  EXPECT_FALSE(Window().region.has_value());
  GetPlatform().AdvanceTime(100);
  ASSERT_TRUE(Window().region.has_value());
  EXPECT_EQ(*Window().region, (std::vector<Rect>{{0, 0, 2, 2}}));
  GetPlatform().AdvanceTime(200);  // frames 1 and 2 keep frame 0's shape
  EXPECT_EQ(form_->AnimatedImage.GlyphNum(), 2);
  EXPECT_EQ(*Window().region, (std::vector<Rect>{{0, 0, 2, 2}}));
  EXPECT_EQ(Window().regions_set, 1);
  EXPECT_EQ(GetPlatform().RegionsMade(), 2) << "the rejected entry is not read again";
}

}  // namespace
}  // namespace zephlet::testing
