// The diagnostic trace of the Linux player, switched on by ZEPHLET_TRACE=1: one
// JSON object per line on standard error, for users and the end-to-end tests.
#pragma once

#include <string>
#include <string_view>

namespace zephlet::gtk {

// Whether the value of ZEPHLET_TRACE (nullptr: unset) switches the trace on:
// exactly "1".
bool TraceEnabled(const char* value);

// `text` as a JSON string, quotes included. Quotes and backslashes are escaped;
// control characters below U+0020 as \b \f \n \r \t or \u00xx (lower-case hex);
// the text is made UTF-8 first (see display_text.h), other characters as they are.
std::string JsonString(std::string_view text);

// The trace line of a message box, without the line break, its keys in this order:
//   {"message_box": {"caption": "...", "flags": "0x50040", "text": "..."}}
// The flags are the message box's flag bits in lower-case hex after "0x", with no
// leading zeros ("0x0" for none).
std::string MessageBoxTraceLine(std::string_view text, std::string_view caption, unsigned flags);

// The trace line of a music file that is played not at all, being of none of the formats
// the player plays, without the line break:
//   {"music": {"refused": "the music is not MIDI, wave or MPEG audio"}}
std::string MusicRefusedTraceLine();

// Writes `line` and a line break to standard error when ZEPHLET_TRACE switches the
// trace on.
void WriteTraceLine(std::string_view line);

}  // namespace zephlet::gtk
