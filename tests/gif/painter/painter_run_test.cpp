// The synchronous painter's run: the one-frame capture, events, restarts, kept errors,
// and what creates no painter at all.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "painter_fixture.h"

namespace zephlet::painter_test {
namespace {

std::vector<FrameDef> ThreeFrames() {
  return {{.left = 0, .width = 2, .pixels = {1, 1}},
          {.left = 0, .width = 2, .pixels = {2, 2}},
          {.left = 0, .width = 2, .pixels = {3, 3}}};
}

// The player's capture of a one-frame character: with the capture's options it is painted
// once, inside the call, without a thread, and the wait before the frame keeps the
// caller's hand-overs flowing.
TEST(PainterRun, OneFrameImageIsPaintedOnceInsideStartPainter) {
  // InstantClock installed through ClockScope replaces the program's clock for this test; the 1012
  // ms reading in SynchronousWaitsFollowTheDelays shows synchronous waits advance it instead of
  // sleeping.
  InstantClock clock;
  ClockScope scope(clock);
  auto image = LoadImage(test::CharacterGif());
  RecordingTarget target(186, 32);

  // A worker's hand-over waits in the queue when the capture starts.
  std::atomic<bool> queued{false};
  // The wake handler fires when the worker's Synchronize call has queued its hand-over. Spinning
  // on `queued` makes sure the hand-over is already waiting before StartPainter runs. The handler
  // is cleared afterwards so later queuing never touches this local flag.
  runtime::SetWakeHandler([&] { queued = true; });
  bool inside_start = false;
  bool served_inside = false;
  // served_inside copies inside_start at the moment the hand-over runs, so it ends true only if
  // StartPainter served the queue during its wait before the frame.
  std::thread worker([&] { runtime::Synchronize([&] { served_inside = inside_start; }); });
  while (!queued) std::this_thread::yield();
  runtime::SetWakeHandler(nullptr);

  inside_start = true;
  // Pins the capture option set, so a change to kCapturePaintOptions stops the test here rather
  // than quietly taking another path.
  ASSERT_EQ(kCapturePaintOptions.Bits(), 1631);
  TGIFPainter* painter =
      image->StartPainter(target.bitmap.GetCanvas(), target.Whole(), kCapturePaintOptions);
  inside_start = false;
  // Serves anything still queued. Had StartPainter not served the hand-over, it would run here
  // with inside_start false and fail the served_inside check. This call also lets worker.join
  // return.
  runtime::ServeHandOvers();
  worker.join();

  // A synchronous painter has finished and left image->Painters by the time StartPainter returns,
  // so the caller gets nullptr.
  EXPECT_EQ(painter, nullptr);
  EXPECT_EQ(target.count, 1);
  EXPECT_TRUE(target.on_main_thread);
  EXPECT_TRUE(served_inside);
  EXPECT_EQ(image->Painters.Count(), 0u);
  // The character's opaque pixels reached the capture bitmap.
  const test::Bytes pixels = test::CharacterPixels();
  int opaque = 0;
  // Walks the 186-pixel-wide character in row order: index i maps to x = i % 186, y = i / 186 (i =
  // 200 gives x = 14, y = 1). Index 15 must leave the bitmap at W; every other index must show its
  // palette entry.
  for (size_t i = 0; i < pixels.size(); ++i) {
    const int32_t x = static_cast<int32_t>(i % 186), y = static_cast<int32_t>(i / 186);
    if (pixels[i] == 15) {
      EXPECT_EQ(target.bitmap.Pixel(x, y), W);
    } else {
      ++opaque;
      EXPECT_EQ(target.bitmap.Pixel(x, y), Entry(pixels[i]));
    }
  }
  // Without at least one painted pixel, the loop would only have checked the background.
  EXPECT_GT(opaque, 0);
}

TEST(PainterRun, NothingIsPaintedForAnEmptyImageOrRectangle) {
  InstantClock clock;
  ClockScope scope(clock);
  auto image = LoadImage(MakeGif(2, 1, ThreeFrames()));
  // A TGIFImage with nothing loaded; StartPainter on it must also paint nothing.
  TGIFImage empty;
  RecordingTarget target(2, 1);
  int begins = 0;
  image->OnPaintBegin = [&](TGIFPainter*) { ++begins; };
  static char sentinel;
  // The slot starts at a non-null address, so the EXPECT_EQ(slot, nullptr) below proves
  // CreatePainter wrote nullptr into it rather than leaving it unchanged.
  TGIFPainter* slot = reinterpret_cast<TGIFPainter*>(&sentinel);
  for (const graphics::Rect r : {graphics::Rect{0, 0, 0, 1}, graphics::Rect{1, 0, 1, 1},
                                 graphics::Rect{0, 1, 2, 1}, graphics::Rect{2, 0, 1, 1}}) {
    EXPECT_EQ(image->CreatePainter(&slot, target.bitmap.GetCanvas(), r, kCapturePaintOptions),
              nullptr);
    EXPECT_EQ(slot, nullptr);
  }
  EXPECT_EQ(empty.StartPainter(target.bitmap.GetCanvas(), target.Whole(), kCapturePaintOptions),
            nullptr);
  EXPECT_EQ(target.count, 0);
  EXPECT_EQ(begins, 0);
  EXPECT_EQ(image->Painters.Count(), 0u);
}

// Events run in order with the painter as sender; OnFrameDone may move CurrentFrame.
TEST(PainterRun, EventsAndFrameJumps) {
  InstantClock clock;
  ClockScope scope(clock);
  // Loop count 2 gives two passes. Trace of the expected log: B0, f0, d jumps to frame 2, f2, d,
  // then N0 starts pass two, f0, d jumps again, f2, d, and E-1 shows CurrentFrame is -1 once the
  // run ends. That is four painted frames.
  auto image = LoadImage(MakeGif(2, 1, ThreeFrames(), 2));
  std::string log;
  image->OnPaintBegin = [&](TGIFPainter* p) { log += "B" + std::to_string(p->CurrentFrame()); };
  image->OnFrameBegin = [&](TGIFPainter* p) { log += " f" + std::to_string(p->CurrentFrame()); };
  image->OnFrameDone = [&](TGIFPainter* p) {
    log += "d";
    if (p->CurrentFrame() == 0) p->SetCurrentFrame(2);  // skip frame 1
  };
  image->OnNextPass = [&](TGIFPainter* p) { log += " N" + std::to_string(p->CurrentFrame()); };
  image->OnPaintEnd = [&](TGIFPainter* p) { log += " E" + std::to_string(p->CurrentFrame()); };
  RecordingTarget target(2, 1);
  image->StartPainter(target.bitmap.GetCanvas(), target.Whole(), AnimateOption | LoopOption);
  EXPECT_EQ(log, "B0 f0d f2d N0 f0d f2d E-1");
  EXPECT_EQ(target.count, 4);
}

TEST(PainterRun, ChangeSpeedRestartsASynchronousPainterFromFrameZero) {
  InstantClock clock;
  ClockScope scope(clock);
  auto image = LoadImage(MakeGif(2, 1, ThreeFrames()));
  std::string frames;
  int begins = 0;
  image->OnPaintBegin = [&](TGIFPainter*) { ++begins; };
  image->OnFrameDone = [&](TGIFPainter* p) {
    frames += std::to_string(p->CurrentFrame());
    // The begins == 1 guard restarts only once. Frames 0 and 1 are done, ChangeSpeed sends the run
    // back to frame 0 with a second OnPaintBegin, then 0, 1, 2 follow: "01012".
    if (p->CurrentFrame() == 1 && begins == 1) p->ChangeSpeed(5000);
    // Even right after ChangeSpeed, a synchronous painter has no wake event.
    EXPECT_FALSE(p->HasWakeEvent());
  };
  RecordingTarget target(2, 1);
  image->StartPainter(target.bitmap.GetCanvas(), target.Whole(), AnimateOption);
  EXPECT_EQ(frames, "01012");
  EXPECT_EQ(begins, 2);
}

TEST(PainterRun, AnErrorEndsTheRunAndReachesTheCallerOnceThePainterIsGone) {
  InstantClock clock;
  ClockScope scope(clock);
  auto image = LoadImage(MakeGif(2, 1, ThreeFrames()));
  int ends = 0;
  image->OnFrameDone = [&](TGIFPainter* p) {
    // Frame 0 and frame 1 are painted before the throw, which gives the count of 2 below.
    // OnPaintEnd never runs, and the exception leaves StartPainter only after the painter is out
    // of Painters.
    if (p->CurrentFrame() == 1) throw std::runtime_error("handler failed");
  };
  image->OnPaintEnd = [&](TGIFPainter*) { ++ends; };
  RecordingTarget target(2, 1);
  try {
    image->StartPainter(target.bitmap.GetCanvas(), target.Whole(), AnimateOption);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "handler failed");
  }
  EXPECT_EQ(target.count, 2);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(image->Painters.Count(), 0u);
}

// The image's own speed is clamped; painters copy it when they are made.
TEST(PainterRun, SpeedIsClampedAndCopied) {
  InstantClock clock;
  ClockScope scope(clock);
  auto image = LoadImage(MakeGif(2, 1, ThreeFrames()));
  // Both out-of-range values are clamped into 0..1000; the painter below copies the clamped 1000
  // when it is made.
  image->SetSpeedPercent(-5);
  EXPECT_EQ(image->SpeedPercent, 0);
  image->SetSpeedPercent(5000);
  EXPECT_EQ(image->SpeedPercent, 1000);
  int speed = -1;
  image->OnPaintBegin = [&](TGIFPainter* p) { speed = p->SpeedPercent(); };
  RecordingTarget target(2, 1);
  // An empty option set still creates a painter and fires OnPaintBegin.
  image->StartPainter(target.bitmap.GetCanvas(), target.Whole(), {});
  EXPECT_EQ(speed, 1000);
}

// A synchronous painter waits its frames' delays on the program's clock: 12 ms a unit,
// scaled by the speed, at least 1 ms before the first frame.
TEST(PainterRun, SynchronousWaitsFollowTheDelays) {
  InstantClock clock;
  ClockScope scope(clock);
  // Delays 5 and 1 test the plain scaling and the raise of a 1-unit delay to 3 units. Only three
  // OnFrameBegin times are recorded, so no wait after the last frame is measured.
  auto image = LoadImage(MakeGif(2, 1,
                                 {{.left = 0, .width = 2, .pixels = {1, 1}, .delay = 5},
                                  {.left = 0, .width = 2, .pixels = {2, 2}, .delay = 1},
                                  {.left = 0, .width = 2, .pixels = {3, 3}, .delay = 5000}}));
  std::vector<uint32_t> at;
  image->OnFrameBegin = [&](TGIFPainter*) { at.push_back(clock.NowMs()); };
  RecordingTarget target(2, 1);
  image->StartPainter(target.bitmap.GetCanvas(), target.Whole(), AnimateOption);
  ASSERT_EQ(at.size(), 3u);
  // The clock reads 1000 ms at the start; one initial unit of 12 ms at 100 % gives 1012.
  EXPECT_EQ(at[0], 1012u);        // 1 unit
  EXPECT_EQ(at[1] - at[0], 60u);  // 5 units
  EXPECT_EQ(at[2] - at[1], 36u);  // 1 counts as 3
}

TEST(PainterRun, DrawOfAStillImageDrawsFrameZero) {
  InstantClock clock;
  ClockScope scope(clock);
  auto image = LoadImage(MakeGif(2, 1, ThreeFrames()));
  image->PaintOptions = TransparentOption;  // not animated
  RecordingTarget target(4, 1);
  // The 2 x 1 image is stretched over the 4 x 1 target. Without AnimateOption only frame 0 is
  // drawn, and neither a draw painter nor a cache is kept.
  image->Draw(target.bitmap.GetCanvas(), target.Whole());
  EXPECT_EQ(target.pictures,
            (std::vector<std::vector<graphics::Color>>{{Entry(1), Entry(1), Entry(1), Entry(1)}}));
  EXPECT_EQ(image->DrawPainter, nullptr);
  EXPECT_EQ(image->DrawCache, nullptr);
}

}  // namespace
}  // namespace zephlet::painter_test
