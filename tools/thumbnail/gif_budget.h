// How many pixels the frames of a GIF would take once painted, counted from its block
// structure alone, before any of it is decoded: a thumbnailer runs on files nobody
// chose, and a few bytes of GIF can ask for a vast logical screen or many frames.
#pragma once

#include <cstdint>
#include <span>

namespace zephlet::thumbnail {

// The most pixels a GIF may ask for: frames times its logical screen, plus the frames'
// own pictures. 2^24 pixels: a 256 x 256 character of 256 frames.
inline constexpr uint64_t kGifPixelBudget = uint64_t{1} << 24;

// The pixels `gif` asks for: its logical screen's area once per image, plus every
// image's own area. The walk stops at the trailer, at a byte that starts no block or
// at the end of the data; whatever the GIF reader later makes of a damaged stream, it
// paints no image the walk has not counted.
uint64_t GifPixelCount(std::span<const uint8_t> gif);

}  // namespace zephlet::thumbnail
