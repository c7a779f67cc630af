// The window region of every frame of a character, computed from its GIF the way the
// player shows it: the player's own capture composes each frame (disposal, transparency,
// frames smaller than the logical screen), and a pixel belongs to the character when it
// is painted, that is when it does not show the background through.
#pragma once

#include <cstdint>
#include <vector>

#include "player_file_writer.h"

namespace zephlet::pack {

// Region data of frame 0, 1, ... of `gif`, each built from the pixels of the frame as
// the player composes it that do not stay transparent: bands from top to bottom, runs
// from left to right, with the bounding rectangle. Runs on the calling thread, which it
// makes the runtime's main thread. Throws std::runtime_error with a one-line message
// when the GIF does not load or the capture cannot paint every frame of it.
std::vector<Bytes> CharacterRegions(const Bytes& gif);

}  // namespace zephlet::pack
