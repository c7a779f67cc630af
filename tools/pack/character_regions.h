// The window region of every frame of a character, computed from its GIF the way the
// player shows it: the player's own capture composes each frame (disposal, transparency,
// frames smaller than the logical screen), and a pixel belongs to the character when it
// is painted, that is when it does not show the background through.
#pragma once

#include <cstdint>
#include <vector>

#include "animation/frame_capture.h"
#include "player_file_writer.h"

namespace zephlet::pack {

// Every frame of a GIF as the player composes it, over white and over black: a pixel
// that looks the same over both is painted, the others let the background through.
struct ComposedFrames {
  FirstPassStrip on_white;
  FirstPassStrip on_black;

  // Whether pixel (x, y) of frame n is painted.
  bool Painted(int32_t n, int32_t x, int32_t y) const;
};

// Composes `gif` twice with the player's own capture. Runs on the calling thread, which
// it makes the runtime's main thread. Throws std::runtime_error with a one-line message
// when the GIF does not load or the capture cannot paint every frame of it.
ComposedFrames ComposeFrames(const Bytes& gif);

// The regions of a GIF's frames, and the size of the frames (the GIF's screen), which
// is the character window's.
struct CharacterRegionSet {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Bytes> regions;
};

// Region data of frame 0, 1, ... of `gif`, each built from the pixels of the frame as
// the player composes it that do not stay transparent: bands from top to bottom, runs
// from left to right, with the bounding rectangle. Runs and throws as ComposeFrames.
CharacterRegionSet CharacterRegions(const Bytes& gif);

}  // namespace zephlet::pack
