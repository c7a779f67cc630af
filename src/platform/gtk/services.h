// What the Linux desktop offers the player, and a copy of the running player.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zephlet::gtk {

bool Offers(PlatformService service);

// Starts this program once more on the player file being played, without a
// shell, in a session of its own (a Ctrl+C for this player leaves the copy
// running). Answers like the Windows program start: 33 when it started; 2 when
// the program file is not found, 3 for a path that is not, 11 when it is not a
// program, 0 when the system lacks the resources, 5 when it may not be run.
std::uint32_t StartPlayerCopy();

}  // namespace zephlet::gtk
