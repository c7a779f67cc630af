// What the installed program, which holds no character of its own, asks of the desktop
// before it plays one: a file to play, and a word when that file holds none. Plain C++:
// the program's entry includes no GTK header.
#pragma once

#include <string>

namespace zephlet::gtk {

// Opens the file chooser "Choose a character", filtered to character files and player
// programs (and all files). True with the chosen file's path in `path`, or with empty
// text when the user cancels it; false, with the reason in `error`, when no display can
// be opened.
bool ChooseCharacterFile(std::string& path, std::string& error);

// Shows `message` in an error message box with the caption "Zephlet" and waits for OK.
// Does nothing when no display can be opened.
void ShowProblemBox(const std::string& message);

}  // namespace zephlet::gtk
