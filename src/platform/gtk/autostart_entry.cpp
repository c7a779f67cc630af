/*
 * Builds and reads the text of an XDG desktop entry that starts a player. Writing quotes each
 * argument for the Exec key, joins them, and then applies the desktop-file string escaping to the
 * whole Exec line; a mark key tells our entries from others. Reading runs the same steps
 * backwards: ParseAutostartEntry looks only at the [Desktop Entry] group, unescapes the Exec value
 * and splits it into arguments, and PlayedFileOf turns that command back into the played file.
 * PathOfRunText takes the file out of a Run value's quoted text.
 */
#include "platform/gtk/autostart_entry.h"

#include <sstream>
#include <string_view>

namespace zephlet::gtk {
namespace {

// The key that marks an entry as written by this player: entries without it are
// never changed or removed.
constexpr std::string_view kMarkKey = "X-Zephlet-Player";

// The cast makes bytes above 0x7f, such as UTF-8 letters, count as ordinary characters; as a
// signed char they would be negative and pass the control-byte test.
bool IsReserved(char c) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f || kReserved.find(c) != std::string_view::npos;
}

// QuoteExecArgument and SplitExecValue both use this one set, so the escapes written and the
// escapes read always agree.
bool EscapedInQuotes(char c) {
  return c == '"' || c == '`' || c == '$' || c == '\\';
}

// "Key=value" or "Key = value": the value when the line sets `key`.
std::optional<std::string> ValueOf(const std::string& line, std::string_view key) {
  // The key must begin the line and be followed by blanks or '='. So "ExecX=a" fails at the '='
  // check, and "TryExec" never matches "Exec".
  if (line.compare(0, key.size(), key) != 0) return std::nullopt;
  size_t at = key.size();
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at >= line.size() || line[at] != '=') return std::nullopt;
  ++at;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  // Blanks after the value are kept as part of it.
  return line.substr(at);
}

}  // namespace

std::string QuoteExecArgument(const std::string& argument) {
  // An empty argument is quoted, so it stays in the line as "" instead of vanishing. For example,
  // "a b" becomes "\"a b\"", while "50%" stays unquoted as "50%%".
  bool quote = argument.empty();
  for (char c : argument) quote = quote || IsReserved(c);
  std::string quoted = quote ? "\"" : "";
  for (char c : argument) {
    if (quote && EscapedInQuotes(c)) quoted += '\\';
    quoted += c;
    // '%' is doubled both inside and outside quotes; SplitExecValue reads "%%" back as a single
    // '%'.
    if (c == '%') quoted += '%';
  }
  if (quote) quoted += '"';
  return quoted;
}

std::string EscapeEntryValue(const std::string& value) {
  std::string escaped;
  for (size_t i = 0; i < value.size(); ++i) {
    switch (value[i]) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case ' ':
        // Only a leading blank becomes \s, because ValueOf skips blanks after '=' and would
        // otherwise drop it.
        escaped += i == 0 ? "\\s" : " ";
        break;
      default:
        escaped += value[i];
    }
  }
  return escaped;
}

std::string UnescapeEntryValue(const std::string& value) {
  std::string plain;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      plain += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        plain += ' ';
        break;
      case 'n':
        plain += '\n';
        break;
      case 't':
        plain += '\t';
        break;
      case 'r':
        plain += '\r';
        break;
      case '\\':
        plain += '\\';
        break;
      default:  // not an escape: kept as written
        plain += '\\';
        plain += value[i];
    }
  }
  return plain;
}

std::optional<std::vector<std::string>> SplitExecValue(const std::string& exec) {
  std::vector<std::string> arguments;
  std::string current;
  bool in_argument = false;
  bool in_quotes = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '%') {
      // Any '%' not followed by a second '%' is a field code such as %f, and the whole value is
      // refused. This check comes before the quote handling, so it applies inside quotes too.
      if (i + 1 == exec.size() || exec[i + 1] != '%') return std::nullopt;
      current += '%';
      in_argument = true;
      ++i;
    } else if (in_quotes) {
      if (c == '"') {
        in_quotes = false;
      } else if (c == '\\' && i + 1 < exec.size() && EscapedInQuotes(exec[i + 1])) {
        current += exec[++i];
      } else {
        current += c;
      }
    } else if (c == ' ' || c == '\t') {
      // The in_argument flag, not current.empty(), decides here: runs of blanks make no empty
      // arguments, yet a quoted "" still counts as an argument.
      if (in_argument) arguments.push_back(current);
      current.clear();
      in_argument = false;
    } else if (c == '"') {
      in_quotes = true;
      in_argument = true;
    } else {
      current += c;
      in_argument = true;
    }
  }
  // An unclosed quote makes the whole value unreadable.
  if (in_quotes) return std::nullopt;
  if (in_argument) arguments.push_back(current);
  return arguments;
}

std::vector<std::string> PlayCommand(const std::string& program, const std::string& played) {
  if (played == program) return {program};
  return {program, played};
}

std::string AutostartEntryText(const std::string& name, const std::vector<std::string>& command) {
  std::string exec;
  for (const std::string& argument : command) {
    if (!exec.empty()) exec += ' ';
    exec += QuoteExecArgument(argument);
  }
  // The Exec line is escaped after it is quoted, so a reader must unescape before splitting, as
  // ParseAutostartEntry does.
  std::string text = "[Desktop Entry]\nType=Application\n";
  text += "Name=" + EscapeEntryValue(name) + "\n";
  text += "Comment=A desktop character, started with the session\n";
  // Without the program (a package removed) the desktop skips the entry.
  if (!command.empty()) text += "TryExec=" + EscapeEntryValue(command.front()) + "\n";
  text += "Exec=" + EscapeEntryValue(exec) + "\n";
  text += "Terminal=false\n";
  text += std::string(kMarkKey) + "=true\n";
  return text;
}

AutostartEntry ParseAutostartEntry(const std::string& text) {
  AutostartEntry entry;
  std::istringstream lines(text);
  std::string line;
  bool in_main_group = false;
  while (std::getline(lines, line)) {
    // Handles entries saved with CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      // Only keys in the main group count; any other group may carry Exec lines of its own. A
      // later Exec line overwrites an earlier one.
      in_main_group = line == "[Desktop Entry]";
      continue;
    }
    if (!in_main_group) continue;
    // The mark counts only when its value is exactly "true".
    if (const auto mark = ValueOf(line, kMarkKey)) entry.ours = *mark == "true";
    if (const auto exec = ValueOf(line, "Exec"))
      entry.command = SplitExecValue(UnescapeEntryValue(*exec));
  }
  return entry;
}

std::optional<std::string> PlayedFileOf(const std::vector<std::string>& command,
                                        const std::string& program) {
  // With one argument, front and back are the same, so the played file is the program itself.
  if (command.empty() || command.size() > 2 || command.front() != program) return std::nullopt;
  return command.back();
}

std::string PathOfRunText(const std::string& text, const std::string& program) {
  // The program and the file it plays, each quoted: the file.
  const std::string program_part = "\"" + program + "\" \"";
  // For example, program "/usr/bin/z" and text "\"/usr/bin/z\" \"/home/a/p.zep\"" give
  // "/home/a/p.zep". The size check leaves at least one character between the quotes.
  if (!program.empty() && text.size() > program_part.size() + 1 &&
      text.compare(0, program_part.size(), program_part) == 0 && text.back() == '"')
    return text.substr(program_part.size(), text.size() - program_part.size() - 1);
  // The path itself may hold quotes here: only the outer pair is taken off.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  // Unquoted text is returned unchanged.
  return text;
}

}  // namespace zephlet::gtk
