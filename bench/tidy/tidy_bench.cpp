// The clean-up before display on GIFs that make it remove very many frames or blocks; the
// shapes of make_tidy_gifs.py, built in memory. Each iteration loads the GIF untimed and
// times TidyFrames alone. Every GIF puts what goes before what stays: the worst order for
// removing items one at a time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "gif/gif_image.h"
#include "gif/stream.h"
#include "gif/tidy_frames.h"
#include "support/gif_writer.h"

namespace zephlet {
namespace {

using test::Bytes;
using test::GifWriter;

constexpr int64_t kMegabyte = 1024 * 1024;
// Disposal 1, no transparency, no user input.
constexpr uint8_t kLeaveInPlace = 0x04;
// An empty comment: introducer, label, no sub-blocks (3 bytes).
const Bytes kEmptyComment = {0x21, 0xFE, 0x00};
constexpr int64_t kControlBytes = 8;

// A 1 x 1 frame, then frames of extensions alone (such a frame ends at a 0x00 byte):
// `freed` of an empty comment, which go with their frame, then `kept` of a control block
// with a delay.
Bytes FreedThenKeptFrames(int64_t freed, int64_t kept) {
  GifWriter gif;
  gif.Header(1, 1, 2).Image(0, 0, 1, 1, {0});
  for (int64_t i = 0; i < freed; ++i) gif.Raw(kEmptyComment).Byte(0);
  for (int64_t i = 0; i < kept; ++i) gif.GraphicControl(kLeaveInPlace, 10, 0).Byte(0);
  return gif.Trailer().Data();
}

// One 1 x 1 frame with its control block, then `dropped` empty comments, then `kept`
// further control blocks.
Bytes DroppedThenKeptBlocks(int64_t dropped, int64_t kept) {
  GifWriter gif;
  gif.Header(1, 1, 2).GraphicControl(kLeaveInPlace, 10, 0);
  for (int64_t i = 0; i < dropped; ++i) gif.Raw(kEmptyComment);
  for (int64_t i = 0; i < kept; ++i) gif.GraphicControl(kLeaveInPlace, 0, 0);
  return gif.Image(0, 0, 1, 1, {0}).Trailer().Data();
}

// A 1 x 1 frame, then `removed` 1 x 1 frames transparent all over (the border trimming
// removes them), then `kept` opaque ones.
Bytes TransparentThenOpaqueFrames(int64_t removed, int64_t kept) {
  GifWriter gif;
  gif.Header(1, 1, 2).Image(0, 0, 1, 1, {0});
  for (int64_t i = 0; i < removed; ++i) {
    gif.GraphicControl(kLeaveInPlace | 0x01, 10, 0).Image(0, 0, 1, 1, {0});
  }
  for (int64_t i = 0; i < kept; ++i) gif.Image(0, 0, 1, 1, {1});
  return gif.Trailer().Data();
}

// The clean-up is measured on images larger than the player's read budget lets through.
constexpr int64_t kUnboundedRead = int64_t{1} << 40;

void RunTidy(benchmark::State& state, const Bytes& gif, uint8_t options) {
  int64_t before = 0;
  int64_t after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto image = std::make_unique<TGIFImage>();
    image->ReadLimits.budget = kUnboundedRead;  // more frames than the player reads
    MemoryStream stream(gif);
    image->LoadFromStream(stream);
    before = image->Frames().Count();
    state.ResumeTiming();
    image->TidyFrames(options, 0, 0, 0);
    state.PauseTiming();
    after = image->Frames().Count();
    image.reset();
    state.ResumeTiming();
  }
  state.counters["gif_bytes"] = static_cast<double>(gif.size());
  state.counters["frames_before"] = static_cast<double>(before);
  state.counters["frames_after"] = static_cast<double>(after);
}

// 250,000 empty frames, half of them freed.
void BM_CleanUpFrames(benchmark::State& state) {
  RunTidy(state, FreedThenKeptFrames(state.range(0) / 2, state.range(0) / 2), CleanUpOption);
}
BENCHMARK(BM_CleanUpFrames)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1 MB of empty frames: half the bytes in freed frames (4 bytes), half in kept ones (9).
void BM_CleanUpMegabyteOfFrames(benchmark::State& state) {
  RunTidy(state, FreedThenKeptFrames(kMegabyte / 2 / 4, kMegabyte / 2 / (kControlBytes + 1)),
          CleanUpOption);
}
BENCHMARK(BM_CleanUpMegabyteOfFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1 MB of blocks in one frame: half the bytes in dropped comments, half in kept blocks.
void BM_CleanUpMegabyteOfBlocks(benchmark::State& state) {
  RunTidy(state, DroppedThenKeptBlocks(kMegabyte / 2 / 3, kMegabyte / 2 / kControlBytes),
          CleanUpOption);
}
BENCHMARK(BM_CleanUpMegabyteOfBlocks)->Unit(benchmark::kMillisecond)->Iterations(1);

// 100,000 frames for the border trimming, half of them removed.
void BM_TrimBordersFrames(benchmark::State& state) {
  RunTidy(state, TransparentThenOpaqueFrames(state.range(0) / 2, state.range(0) / 2),
          TrimBordersOption);
}
BENCHMARK(BM_TrimBordersFrames)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zephlet

BENCHMARK_MAIN();
