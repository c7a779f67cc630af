// Limits on what one GIF may make the reader allocate, and the budget of a read.
#pragma once

#include <cstdint>

namespace zephlet {

// A frame's pixel buffer is FrameWidth x FrameHeight bytes however little data the frame
// carries, so a few dozen bytes could ask for 4 GiB. 64 Mpixel (8192 x 8192) is far above
// any character and leaves room in the 32-bit player's 2 GiB address space.
inline constexpr int64_t kMaxFramePixels = int64_t{64} * 1024 * 1024;

// All pixel buffers of one image together (the frames' Pixels). 256 Mpixel is above any
// real animation and still well below the 32-bit player's memory.
inline constexpr int64_t kMaxImagePixels = int64_t{256} * 1024 * 1024;

// The budget of one read. The reader counts what each frame will cost before it makes
// it, and stops with "Image too large to read" once the sum passes the budget, so a file
// of a few bytes cannot make the reader (or the capture and strip that follow it) work
// or allocate more than its caller allows. The units are pixels:
// - every frame costs the logical screen once (the composed frame and the strip cell the
//   player and the capture make for it) plus its own FrameWidth x FrameHeight, twice when
//   it is interlaced (its rows are decoded into a buffer of their own first),
// - plus kFrameReadCost for the frame object, so that a million 1 x 1 frames or millions
//   of frames of extensions only run out early,
// - every extension block costs kBlockReadCost, and every data sub-block kept (a line of
//   text, a raw block, image data gathered for the decoder) kBlockReadCost plus its bytes,
//   so that a long chain of tiny sub-blocks runs out as early as a large picture.
inline constexpr int64_t kFrameReadCost = 1024;
inline constexpr int64_t kBlockReadCost = 64;

// The player's budget: its start-up, the check of `zephlet FILE` and the packer read with
// it, so a file the packer writes is one the player plays. 2^26: a large character of
// 400 x 200 pixels and 100 frames costs about 2^24, a quarter of it; a hostile file is
// refused after at most 64 Mpixel of frames (the check then stays near 1 s and under
// 160 MB), and one frame of 8192 x 8192 is refused before it is decoded.
inline constexpr int64_t kPlayerReadBudget = int64_t{1} << 26;

// The thumbnailer's budget: file managers run it unasked on every file it claims. 2^24:
// a 256 x 256 character of 128 frames; the thumbnailer reads only up to frame 0.
inline constexpr int64_t kThumbnailReadBudget = int64_t{1} << 24;

// What a read may cost and where it stops (TGIFImage::ReadLimits).
struct GifReadLimits {
  int64_t budget = kPlayerReadBudget;
  // Stop after the first frame that holds pixels (the frames of extensions only before it
  // are read as well); nothing after it is read, not even the trailer.
  bool first_image_only = false;
};

}  // namespace zephlet
