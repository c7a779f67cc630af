// What the Linux program's entry asks of the GTK backend before the player
// starts. Plain C++: the entry includes no GTK header.
#pragma once

#include <string>

namespace zephlet::gtk {

// Connects to the desktop: an X display (XWayland on a Wayland session, unless
// the user chose a backend through GDK_BACKEND), the program's name and window
// class "zephlet", and SIGINT and SIGTERM closing the character window as its
// Exit command does. Plays `player_file` from then on. False, with the reason
// in `error`, when no display can be opened.
bool OpenDesktop(const std::string& player_file, std::string& error);

}  // namespace zephlet::gtk
