// The capture of a whole first pass for the tools, without waiting for the delays.
#include <atomic>
#include <cstdint>

#include "animation/frame_capture.h"
#include "gif/gif_image.h"
#include "gif/painter/gif_painter.h"
#include "gif/painter/painter_wait.h"
#include "runtime/clock.h"

namespace zephlet {
namespace {

// The pictures depend on the order of the frames, not on the timing: on this clock every
// reading is a second later than the one before, so every wait ends at its first look.
class FastForwardClock final : public runtime::ClockSource {
 public:
  uint32_t NowMs() override { return now_ += 1000; }
  void SleepMs(uint32_t ms) override { now_ += ms; }

 private:
  std::atomic<uint32_t> now_{0};
};

class ClockInstalled {
 public:
  explicit ClockInstalled(runtime::ClockSource& clock) { runtime::SetClockSource(&clock); }
  ~ClockInstalled() { runtime::SetClockSource(nullptr); }
  ClockInstalled(const ClockInstalled&) = delete;
  ClockInstalled& operator=(const ClockInstalled&) = delete;
};

}  // namespace

FirstPassStrip CaptureFirstPass(TGIFImage& image, graphics::Color background) {
  FastForwardClock clock;
  ClockInstalled installed(clock);
  FrameCapture capture;
  bool complete = false;
  auto stop = [&image] {
    image.StopPainters();
    // A stopped painter's thread ends right after it finished; let it end first.
    WaitServingHandOvers([] { return RunningPainterThreads() == 0; });
  };
  try {
    capture.Start(
        image, image.Width(), image.Height(),
        [&] {
          if (!complete && capture.TakeFrame() != FrameCapture::Taken::kCopied) complete = true;
        },
        background);
    complete = complete || capture.CapturedFrames() == capture.FrameCount();
    WaitServingHandOvers([&] {
      return complete || capture.CapturedFrames() == capture.FrameCount() ||
             image.Painters.Count() == 0;
    });
  } catch (...) {
    stop();
    throw;
  }
  stop();
  capture.Detach();
  return {capture.FrameStrip(), capture.Width(), capture.Height(), capture.FrameCount(),
          capture.CapturedFrames()};
}

}  // namespace zephlet
