// The XDG autostart entry that starts a player file with the session: its
// text, with the Desktop Entry quoting of the command, and its reading back.
// Needs no display, so it is tested on its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zephlet::gtk {

// One argument of an Exec value, quoted when it holds a reserved character
// (in double quotes, with '"', '`', '$' and '\' escaped by a backslash), and
// with '%' doubled so that it is not read as a field code.
std::string QuoteExecArgument(const std::string& argument);

// The escaping of a string value in a desktop file ("\\", "\n", "\t", "\r",
// and "\s" for a leading blank), and its reading.
std::string EscapeEntryValue(const std::string& value);
std::string UnescapeEntryValue(const std::string& value);

// The arguments of an Exec value (already unescaped as a string); nothing when
// a quote is not closed or a field code other than "%%" appears.
std::optional<std::vector<std::string>> SplitExecValue(const std::string& exec);

// The command that plays `played` with the program `program`: the program
// alone when it is the played file itself, else the program and the file.
std::vector<std::string> PlayCommand(const std::string& program, const std::string& played);

// The whole text of our entry, named `name`, starting `command`.
std::string AutostartEntryText(const std::string& name, const std::vector<std::string>& command);

// What an entry's text says: whether it is one this player wrote, and the
// command its Exec line starts (nothing when it has none or it cannot be read).
struct AutostartEntry {
  bool ours = false;
  std::optional<std::vector<std::string>> command;
};
AutostartEntry ParseAutostartEntry(const std::string& text);

// The player file that a command of ours plays when `program` runs it (as
// PlayCommand makes it): the program itself for a command of one argument, the
// second for one of two. Nothing for a command of another program, or of no or
// more than two arguments.
std::optional<std::string> PlayedFileOf(const std::vector<std::string>& command,
                                        const std::string& program);

// The path named by a Run value's text: the second part when it is `program`
// and a file, each in quotes; else the text inside the quotes when it is quoted
// (starts and ends with one), else the whole text.
std::string PathOfRunText(const std::string& text, const std::string& program);

}  // namespace zephlet::gtk
