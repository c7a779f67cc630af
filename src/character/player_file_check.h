// Whether a file holds a character at its end, checked before anything of it is
// played: the Linux program takes the file to play on its command line.
#pragma once

#include <cstdint>
#include <string>

namespace zephlet {

class TGIFImage;

// Why `path` cannot be played, as one line for the user; empty text when it ends in a
// payload that the player can show: a settings text of 1 to kMaxSettingsLength bytes
// that lies inside the file, a GIF of at least one frame, region, music and sound
// pieces that lie inside the file ahead of it (music and sound when switched on), and
// region entries that fit in their block, none with more boxes on the GIF's screen than
// graphics::kMaxRegionBoxes. Pieces lie at or above `floor`, and past a
// character file's signature. Reads the
// payload through the player's own reader: every size is checked against the file
// before anything is read, and only the settings text is held whole in memory.
// The GIF is read whole, within the player's read budget (gif_limits.h).
std::string PlayerFileProblem(const std::string& path, int64_t floor = 0);

// The same check with the GIF read into `image`, within the ReadLimits its caller set on
// it, for a caller that goes on to use what was read: the file is read once.
std::string PlayerFileProblem(const std::string& path, TGIFImage& image, int64_t floor = 0);

}  // namespace zephlet
