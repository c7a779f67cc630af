// The check of a sound effect before it goes into a player file: the player plays it
// from memory, and only a RIFF WAVE image whose chunks lie inside its bytes.
#pragma once

#include "player_file_writer.h"

namespace zephlet::pack {

// Throws std::runtime_error with a one-line message unless `wave` is a RIFF WAVE image:
//
//   offset 0   "RIFF", little-endian size n of what follows, "WAVE"; 8 + n bytes at most
//   offset 12  chunks up to 8 + n: a four-letter tag, its size s, s bytes, a pad byte
//              when s is odd; among them a "fmt " chunk large enough for its format
//              (16 bytes for PCM, else 18 and the extra bytes it counts) and a "data" chunk
void CheckWaveFile(const Bytes& wave);

}  // namespace zephlet::pack
