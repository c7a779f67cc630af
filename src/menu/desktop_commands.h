// The popup menu's desktop utilities: the about box, the author's home page and e-mail,
// the screen saver, the wallpaper, a second running copy, and a copy on the desktop.
// Each acts through the platform; the texts shown are fixed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace zephlet {

// The message for a failed program start, by the system's answer; empty for an answer
// that shows nothing (above 31: started).
std::string StartProgramErrorText(uint32_t answer);

// Whether an address may be opened as a home page: "http://" or "https://" in any
// letter case.
bool IsWebAddress(const std::string& url);

// The address that "Email author" opens for the e-mail value: "mailto:" and the
// address only. Nothing from the first "?" or "#" on; every byte that cannot stand
// in an address unescaped ("%", blanks, quotes, "&", ",", control characters,
// bytes beyond ASCII, ...) as "%" and two upper-case hex digits.
std::string MailToAddress(const std::string& email);

// The file name of a path, without its folder: what follows the last of the
// system's path separators (Platform::PathSeparators).
std::string FileNameOf(const std::string& path, const std::string& separators);

class DesktopCommands {
 public:
  explicit DesktopCommands(Platform& platform) : platform_(platform) {}

  void About();
  // Opens the address in the browser when it is a web address; else nothing.
  void Homepage(const std::string& url);
  // Opens a new message to the address of `email` (MailToAddress).
  void EmailAuthor(const std::string& email);
  void LaunchScreenSaver();
  void ChangeScreenSaver();
  void Wallpaper();
  // Starts the running player once more, on the same player file.
  void Clone();
  // Copies the player file at `own_path` onto the desktop and says so.
  void SaveToDesktop(const std::string& own_path);

 private:
  // Starts a program without activating it; a failure is shown by its message.
  void Run(const std::string& command_line);
  // Shows the message for a failed program start, if the answer has one.
  void ReportStart(uint32_t answer);

  Platform& platform_;
};

}  // namespace zephlet
