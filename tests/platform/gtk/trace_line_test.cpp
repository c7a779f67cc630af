// The trace's JSON line of a message box, and the texts handed to GTK.
#include <gtest/gtest.h>

#include <string>

#include "platform/gtk/display_text.h"
#include "platform/gtk/trace_line.h"

namespace zephlet::gtk {
namespace {

TEST(TraceLineTest, JsonStringEscapesWhatJsonRequires) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"plain", R"("plain")"},
      {"", R"("")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\Program Files\\pet.exe", R"("C:\\Program Files\\pet.exe")"},
      {"one\r\rtwo\nthree\ttab", R"("one\r\rtwo\nthree\ttab")"},
      {"\b\f", R"("\b\f")"},
      {std::string("nul\0here", 8), R"("nul\u0000here")"},
      {"\x01\x1b\x1f", R"("\u0001\u001b\u001f")"},
      {" ~\x7f", "\" ~\x7f\""},
      {"/</script>", R"("/</script>")"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x88",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x88\""},
      // Bytes that are not UTF-8 are read in the Windows code page.
      {"caf\xe9", "\"caf\xc3\xa9\""},
      {"\xc3", "\"\xc3\x83\""},                              // a cut sequence
      {"\xc0\xaf", "\"\xc3\x80\xc2\xaf\""},                  // an overlong '/'
      {"\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xe2\x82\xac\""},  // a surrogate
      {"\x93quoted\x94 \x80"
       "5",
       "\"\xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x82\xac"
       "5\""},
      {"\x81\x9f\xa0\xff", "\"\xc2\x81\xc5\xb8\xc2\xa0\xc3\xbf\""},
  };
  // The expected JSON is streamed so a failure names its case.
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

// The fields always come out as caption, flags, text. Flags are written as lowercase hex with a 0x
// prefix and no padding, so 0 becomes 0x0. Carriage returns in the text are escaped, not rewritten
// as newlines.
TEST(TraceLineTest, MessageBoxLineHasCaptionFlagsAndTextInThatOrder) {
  EXPECT_EQ(MessageBoxTraceLine("This file\r\rwas \"made\"", "Zephlet", 0x50000),
            R"({"message_box": {"caption": "Zephlet", "flags": "0x50000", "text": )"
            R"("This file\r\rwas \"made\""}})");
  EXPECT_EQ(MessageBoxTraceLine("", "", 0), R"({"message_box": {"caption": "", "flags": "0x0", )"
                                            R"("text": ""}})");
  EXPECT_EQ(MessageBoxTraceLine("x", "Error", 0x50040),
            R"({"message_box": {"caption": "Error", "flags": "0x50040", "text": "x"}})");
  EXPECT_EQ(MessageBoxTraceLine("x", "y", 0xABCDEF12u),
            R"({"message_box": {"caption": "y", "flags": "0xabcdef12", "text": "x"}})");
}

// Only the exact string "1" turns tracing on. Surrounding space, other truthy words, longer
// numbers and a null pointer all leave it off.
TEST(TraceLineTest, OnlyOneSwitchesTheTraceOn) {
  EXPECT_TRUE(TraceEnabled("1"));
  for (const char* off : {"", "0", "yes", "true", "11", " 1"})
    EXPECT_FALSE(TraceEnabled(off)) << off;
  EXPECT_FALSE(TraceEnabled(nullptr));
}

// UnixLineBreaks turns CR LF into one LF and each lone CR into an LF, so "a\n\rb" gives two breaks
// while "a\r\nb" gives one.
TEST(DisplayTextTest, MessageLinesBreakAtEitherLineEnd) {
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"a\r\rb", "a\n\nb"}, {"a\r\nb", "a\nb"}, {"a\nb", "a\nb"},
      {"a\n\rb", "a\n\nb"}, {"end\r", "end\n"}, {"\r\n\r\n", "\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnixLineBreaks(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace zephlet::gtk
