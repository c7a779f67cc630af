/*
 * Tests the settings text reader and writer against fixed cases: parsing numbers, finding keys,
 * reading with defaults, splitting lines, classifying lines, and rewriting one key or a list of
 * keys. Each case is built from literal text and compared with its expected result, and the case
 * is named in the failure message. The writer tests hold it to the reader's rules: the key the
 * writer sets must be the one the reader finds, and writing a list must equal writing its keys one
 * by one.
 */
#include "character/settings_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephlet {
namespace {

struct NumberCase {
  const char* text;
  // nullopt when the text must be rejected rather than read.
  std::optional<int32_t> value;
};

// Leading spaces are skipped, but a tab or a trailing blank is not. A sign may come before the $
// form. Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF reads as -1, while decimal outside
// the int32_t range and hexadecimal wider than 32 bits are rejected.
TEST(SettingsNumber, ReadsDecimalAndHexadecimalOnly) {
  const NumberCase cases[] = {
      {"25", 25},
      {"   25", 25},
      {"-25", -25},
      {"+25", 25},
      {"007", 7},
      {"0x19", 25},
      {"0X19", 25},
      {"$19", 25},
      {"$ff", 255},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},  // a 32-bit pattern
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$100000000", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"25ms", std::nullopt},
      {"25 ", std::nullopt},
      {"\t25", std::nullopt},
      {"- 5", std::nullopt},
      {"True", std::nullopt},
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"0xG", std::nullopt},
  };
  // The quotes in the failure message make leading and trailing blanks visible.
  for (const NumberCase& c : cases)
    EXPECT_EQ(ParseSettingsNumber(c.text), c.value) << "'" << c.text << "'";
}

struct FindCase {
  const char* name;
  std::string text;
  const char* section;
  const char* key;
  std::optional<std::string> value;
};

// Only the first section of a name is searched, so the second [Move] here hides Mode, and within
// it the first matching line wins. Names compare in any letter case but untrimmed. The value is
// everything after the first equals sign, with blanks kept.
TEST(SettingsText, FindsValuesByTheReadingRules) {
  const FindCase cases[] = {
      {"CR LF lines", "[Move]\r\nMode=Hor\r\nSpeed=5\r\n", "Move", "Speed", "5"},
      {"LF lines", "[Move]\nMode=Hor\nSpeed=5", "Move", "Speed", "5"},
      {"CR lines", "[Move]\rMode=Hor\rSpeed=5", "Move", "Speed", "5"},
      {"any letter case", "[MOVE]\r\nmode=Hor", "Move", "Mode", "Hor"},
      {"comment line", "[Move]\r\n;Mode=Hor", "Move", "Mode", std::nullopt},
      {"no section yet", "Mode=Hor\r\n[Move]", "Move", "Mode", std::nullopt},
      {"blank before equals", "[Move]\r\nMode =Hor", "Move", "Mode", std::nullopt},
      {"value untrimmed", "[Move]\r\nMode= Hor ", "Move", "Mode", " Hor "},
      {"equals in value", "[Messages]\r\nHint=a=b", "Messages", "Hint", "a=b"},
      {"empty value", "[Menu]\r\nUrl=", "Menu", "Url", ""},
      {"first section wins", "[Move]\r\nA=1\r\n[Move]\r\nMode=Hor", "Move", "Mode", std::nullopt},
      {"first line wins", "[Move]\r\nMode=Hor\r\nMode=Ver", "Move", "Mode", "Hor"},
      {"section name untrimmed", "[ Move ]\r\nMode=Hor", "Move", "Mode", std::nullopt},
      {"zero byte ends the text", std::string("[Move]\r\nA=1\0\r\nMode=Hor", 23), "Move", "Mode",
       std::nullopt},
      {"line without equals", "[Move]\r\nMode\r\nMode=Hor", "Move", "Mode", "Hor"},
      {"bracket line with trailing blank", "[Move] \r\nMode=Hor", "Move", "Mode", std::nullopt},
  };
  for (const FindCase& c : cases) {
    const SettingsText text(c.text);
    EXPECT_EQ(text.Find(c.section, c.key), c.value) << c.name;
  }
}

// ReadInteger uses the default when the value is empty or not a whole number, as with 25ms.
// ReadString returns an empty value as it stands. ReadBool reads a number, so -1 is true, while
// True gives back the default.
TEST(SettingsText, DefaultsForMissingEmptyAndMalformedValues) {
  const SettingsText text("[Move]\r\nSpeed=\r\nAm=25ms\r\nMoveDir=\r\nBound=True\r\nRadius=-1");
  EXPECT_EQ(text.ReadInteger("Move", "Speed", 500), 500);
  EXPECT_EQ(text.ReadInteger("Move", "Am", 20), 20);
  EXPECT_EQ(text.ReadInteger("Move", "Radius", 100), -1);
  EXPECT_EQ(text.ReadInteger("Move", "Missing", 7), 7);
  EXPECT_EQ(text.ReadString("Move", "MoveDir", "x"), "");
  EXPECT_EQ(text.ReadString("Move", "Missing", "x"), "x");
  EXPECT_TRUE(text.ReadBool("Move", "Bound", true));
  EXPECT_FALSE(text.ReadBool("Move", "Bound", false));
  EXPECT_TRUE(text.ReadBool("Move", "Radius", false));
}

// The first matching line of the first matching section is rewritten with the key spelled as
// given, and later duplicates stay. A missing key goes in before the blank line ahead of the next
// section. A missing section is appended after CR LF ends the last line. A commented-out key does
// not count.
TEST(SetSettingsKey, RewritesAddsOrAppends) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[Gif]\r\nGifSize=1\r\n", "[Gif]\r\nGifSize=951\r\n"},
      {"[gif]\r\ngifsize=1\r\nGifSize=2\r\n", "[gif]\r\nGifSize=951\r\nGifSize=2\r\n"},
      {"[Gif]\r\nOther=1\r\n\r\n[Move]\r\n", "[Gif]\r\nOther=1\r\nGifSize=951\r\n\r\n[Move]\r\n"},
      {"[Move]\r\nMode=Hor", "[Move]\r\nMode=Hor\r\n[Gif]\r\nGifSize=951\r\n"},
      {"", "[Gif]\r\nGifSize=951\r\n"},
      {"[Gif]\r\n;GifSize=1\r\n", "[Gif]\r\n;GifSize=1\r\nGifSize=951\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SetSettingsKey(c.text, "Gif", "GifSize", "951"), c.expected);
}

// Found keys are rewritten where they stand, so rgn1 comes before RgnNum here, and missing ones
// follow in the list's order. Only the first [Rgn] section changes.
TEST(SetSettingsKeys, RewritesFoundKeysInPlaceAndAddsTheRestInOrder) {
  const std::vector<SettingsKey> keys = {{"RgnNum", "2"}, {"Rgn0", "48"}, {"Rgn1", "32"}};
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[Rgn]\r\nrgn1=9\r\nRgnNum=7\r\n[Move]\r\n",
       "[Rgn]\r\nRgn1=32\r\nRgnNum=2\r\nRgn0=48\r\n[Move]\r\n"},
      {"[Move]\r\nMode=Hor", "[Move]\r\nMode=Hor\r\n[Rgn]\r\nRgnNum=2\r\nRgn0=48\r\nRgn1=32\r\n"},
      {"[Rgn]\r\nRgn0=1\r\nRgn0=5\r\n\r\n[Rgn]\r\nRgn1=3",
       "[Rgn]\r\nRgn0=48\r\nRgn0=5\r\nRgnNum=2\r\nRgn1=32\r\n\r\n[Rgn]\r\nRgn1=3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetSettingsKeys(c.text, "Rgn", keys), c.expected) << c.text;
    // The same as setting the keys one after the other.
    std::string one_by_one = c.text;
    for (const SettingsKey& k : keys)
      one_by_one = SetSettingsKey(one_by_one, "Rgn", k.key, k.value);
    EXPECT_EQ(one_by_one, c.expected) << c.text;
  }
}

TEST(SettingsLineAt, EndsALineAtCrLfCrOrLf) {
  const std::string_view text = "a\r\nb\rc\nd\n\re";
  std::vector<std::string_view> lines;
  for (size_t pos = 0; pos < text.size();) {
    const SettingsLine line = SettingsLineAt(text, pos);
    lines.push_back(text.substr(line.begin, line.end - line.begin));
    // next lies past the line end, where CR LF counts as one end, so a final line without an end
    // is still read.
    pos = line.next;
  }
  // LF CR is two line ends: an empty line between them.
  EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c", "d", "", "e"}));
}

// A section needs [ first and ] last, with the name between them taken as it stands. A key line
// splits at its first equals sign, and its name may be empty.
TEST(ParseSettingsLine, SectionsKeysAndTheRest) {
  using Kind = SettingsLineContent::Kind;
  struct Case {
    std::string_view line;
    Kind kind;
    std::string_view name;
    std::string_view value;
  } cases[] = {
      {"[Gif]", Kind::kSection, "Gif", ""},
      {"[]", Kind::kSection, "", ""},
      {"[Gif", Kind::kNone, "", ""},
      {"Key =a=b", Kind::kKey, "Key ", "a=b"},
      {"=1", Kind::kKey, "", "1"},
      {";Key=1", Kind::kNone, "", ""},
      {"", Kind::kNone, "", ""},
      {"no value", Kind::kNone, "", ""},
      {" [Gif]", Kind::kNone, "", ""},
  };
  for (const Case& c : cases) {
    const SettingsLineContent content = ParseSettingsLine(c.line);
    EXPECT_EQ(content.kind, c.kind) << c.line;
    EXPECT_EQ(content.name, c.name) << c.line;
    EXPECT_EQ(content.value, c.value) << c.line;
  }
}

TEST(SetSettingsKey, TheReaderFindsWhatTheWriterSets) {
  // Lone CR and LF line ends, names in other letter cases, comments and text ahead of
  // any section: the key the writer sets is the one the reader finds, and the other
  // sections read as before.
  struct Case {
    const char* text;
    const char* mode;
  } cases[] = {
      {"GifSize=1\r[gif]\rGIFSIZE=2\r[Move]\nMode=Hor", "Hor"},
      {";[Gif]\n[GIF]\n;GifSize=3\n\n[Gif]\nGifSize=4\n[move]\rmode=Ver", "Ver"},
      {"[Move]\r\n[Gif] \r\nGifSize=5", "None"},
  };
  // In the first case the line ahead of any section is ignored. In the third, [Gif] with a
  // trailing blank is no section, so a new one is appended.
  for (const Case& c : cases) {
    const SettingsText read(SetSettingsKey(c.text, "Gif", "GifSize", "951"));
    EXPECT_EQ(read.ReadInteger("Gif", "GifSize", 0), 951) << c.text;
    EXPECT_EQ(read.ReadString("Move", "Mode", "None"), c.mode) << c.text;
  }
}

}  // namespace
}  // namespace zephlet
