// The player's autostart entries in a folder: "zep" + the player file's name +
// ".desktop". The Run value calls of the platform map onto them: writing the
// value writes an entry that plays the file the value names, reading it
// answers the file our entry plays, deleting it removes our entry. An entry
// that this player did not write is never changed or removed.
// Needs no display, so it is tested on its own.
#pragma once

#include <string>

#include "platform/platform.h"

namespace zephlet::gtk {

// The autostart folder: $XDG_CONFIG_HOME/autostart, else ~/.config/autostart.
std::string AutostartFolder();

// Reads entry `name` + ".desktop" of `folder` as a Run value: missing, or the
// player file that our entry plays with `program` as text. An entry not ours,
// one that starts another program (a player since moved or removed), or one
// that cannot be read, exists but holds no text. False when it cannot be read.
bool ReadAutostartEntry(const std::string& folder, const std::string& name,
                        const std::string& program, RunValue& value);

// Writes entry `name` + ".desktop" (the folder is made when missing) that plays
// the path `run_text` names (quoted or bare) with `program`. False, changing
// nothing, when an entry not ours is there, the path is not UTF-8, or the file
// cannot be written.
bool WriteAutostartEntry(const std::string& folder, const std::string& name,
                         const std::string& run_text, const std::string& program);

// Removes our entry `name` + ".desktop"; true when none is left. False when the
// entry is not ours or cannot be removed.
bool DeleteAutostartEntry(const std::string& folder, const std::string& name);

}  // namespace zephlet::gtk
