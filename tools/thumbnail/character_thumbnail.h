// The thumbnail of a character: the first frame as the player composes it, transparent
// where the character is not painted, scaled down to fit a square.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "png_image.h"

namespace zephlet::thumbnail {

// The GIF of the character in the file at `path` (a character file, or a Windows or
// Linux player file), read from the file's end by the player's checked payload reader;
// nothing of the file is run. Throws std::runtime_error with a one-line message when the
// file holds no character.
std::vector<uint8_t> ReadCharacterGif(const std::string& path);

// The first frame of `gif` as the player composes it: painted pixels opaque in their
// colour, the others transparent. Throws std::runtime_error when the GIF asks for more
// than kGifPixelBudget pixels, does not load or cannot be painted.
RgbaImage FirstComposedFrame(const std::vector<uint8_t>& gif);

// `image` scaled down, keeping its proportions, so that neither side exceeds `size`
// (each pixel the average of those it covers, weighted by their opacity); unchanged
// when it already fits. `size` is at least 1.
RgbaImage ScaleToFit(const RgbaImage& image, int32_t size);

}  // namespace zephlet::thumbnail
