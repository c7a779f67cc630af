// Texts the player hands to the desktop (captions, messages) are bytes: our own
// texts are ASCII, but a message may quote a file name or a setting in the
// Windows code page. GTK and the trace take UTF-8 only.
#pragma once

#include <string>
#include <string_view>

namespace zephlet::gtk {

// `text` as UTF-8: valid UTF-8 sequences are kept, every other byte is read in
// the Windows code page (Windows-1252) that the texts of Windows player files use.
std::string ToUtf8(std::string_view text);

// The lines of a message box: "\r\n" and a lone "\r" become "\n", as the Windows
// message box breaks lines at either.
std::string UnixLineBreaks(std::string_view text);

}  // namespace zephlet::gtk
