/*
 * Builds the JSON lines of the diagnostic trace and writes them to standard error when the
 * environment switch allows it. JsonString escapes the UTF-8 text byte by byte, and the two line
 * builders splice its output into fixed key layouts.
 */
#include "platform/gtk/trace_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gtk/display_text.h"

namespace zephlet::gtk {

bool TraceEnabled(const char* value) {
  return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string JsonString(std::string_view text) {
  const std::string utf8 = ToUtf8(text);
  std::string out = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string MessageBoxTraceLine(std::string_view text, std::string_view caption, unsigned flags) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%x", flags);
  return "{\"message_box\": {\"caption\": " + JsonString(caption) + ", \"flags\": \"" + hex +
         "\", \"text\": " + JsonString(text) + "}}";
}

std::string MusicRefusedTraceLine() {
  return "{\"music\": {\"refused\": " + JsonString("the music is not MIDI, wave or MPEG audio") +
         "}}";
}

void WriteTraceLine(std::string_view line) {
  // The variable is read on every call. The flush pushes each line out before the next one, even
  // when stderr is buffered.
  if (!TraceEnabled(std::getenv("ZEPHLET_TRACE"))) return;
  const std::string text = std::string(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zephlet::gtk
