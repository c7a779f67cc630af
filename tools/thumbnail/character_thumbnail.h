// The thumbnail of a character: the first frame as the player composes it, transparent
// where the character is not painted, scaled down to fit a square.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gif/gif_image.h"
#include "png_image.h"

namespace zephlet::thumbnail {

// The character's GIF read as the thumbnail needs it: up to its first picture, within
// kThumbnailReadBudget (gif_limits.h), into an image made as the player makes its own.
std::unique_ptr<TGIFImage> NewThumbnailImage();

// The GIF of the character in the file at `path` (a character file, or a Windows or
// Linux player file), checked as the player checks a file before it plays it and read
// from the file's end as NewThumbnailImage says; the file is opened by this call and
// read once, and nothing of it is run. Throws std::runtime_error with a one-line
// message when the file holds no character or its GIF is too large.
std::unique_ptr<TGIFImage> ReadCharacterImage(const std::string& path);

// The first frame of `image` as the player composes it: painted pixels opaque in their
// colour, the others transparent. Composes frame 0 alone, on the calling thread (which
// it makes the runtime's main thread). Throws std::runtime_error when it cannot be
// painted.
RgbaImage FirstComposedFrame(TGIFImage& image);

// `gif` read into NewThumbnailImage, then its first composed frame. Throws
// std::runtime_error also when the GIF does not load or passes the budget.
RgbaImage FirstComposedFrame(const std::vector<uint8_t>& gif);

// `image` scaled down, keeping its proportions, so that neither side exceeds `size`
// (each pixel the average of those it covers, weighted by their opacity); unchanged
// when it already fits. `size` is at least 1.
RgbaImage ScaleToFit(const RgbaImage& image, int32_t size);

}  // namespace zephlet::thumbnail
