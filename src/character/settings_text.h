// The character's settings text (INI form): its line grammar, its reading, and the
// rewriting of keys the packer fills in. Reading and writing share the grammar.
//
// Lines end at CR, LF or CR LF. Empty lines and lines starting with ";" are
// skipped. "[name]" opens a section; lines ahead of the first section are ignored.
// Section and key names match in any letter case (ASCII); the first matching
// section and, within it, the first matching line win. Nothing is trimmed:
// "Key =1" holds the key "Key ". For reading, a zero byte ends the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zephlet {

// One line of a settings text, by offsets into the text.
struct SettingsLine {
  size_t begin = 0;  // first character
  size_t end = 0;    // one past the last character, before the line end
  size_t next = 0;   // first character of the next line (the text's size after the last)
};

// The line that starts at `pos` (below the text's size): it ends at CR LF, a lone CR,
// a lone LF or the text's end.
SettingsLine SettingsLineAt(std::string_view text, size_t pos);

// What a line holds: a section's name, or a key and its value. Empty lines, comments
// and lines without "=" hold neither.
struct SettingsLineContent {
  enum class Kind { kNone, kSection, kKey } kind = Kind::kNone;
  std::string_view name;   // the section's name or the key
  std::string_view value;  // the key's value
};
SettingsLineContent ParseSettingsLine(std::string_view line);

// A section or key name in the case it is compared in.
std::string SettingsName(std::string_view name);
// Whether two section or key names are the same in any letter case.
bool SameSettingsName(std::string_view a, std::string_view b);

// Parses a settings number: a decimal 32-bit integer, optionally preceded by
// spaces and a sign, or a hexadecimal one introduced by "$", "0x" or "0X"
// (up to 32 bits, taken as a two's-complement pattern). Nothing else.
std::optional<int32_t> ParseSettingsNumber(std::string_view text);

class SettingsText {
 public:
  explicit SettingsText(std::string_view text);

  // The value of `key` in `section`, or nothing when either is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // Missing key: the default. Text keys keep an empty value as empty text;
  // number and switch keys take the default for an empty or malformed value.
  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& fallback) const;
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

 private:
  struct Section {
    // Lower-cased key -> value of the first line holding that key.
    std::unordered_map<std::string, std::string> values;
  };
  // Lower-cased section name -> index of its first occurrence.
  std::unordered_map<std::string, size_t> section_index_;
  std::vector<Section> sections_;
};

struct SettingsKey {
  std::string key;
  std::string value;
};

// Sets `key` in the first section named `section` (any letter case) to `value`:
// the first line holding the key is rewritten, else a line is added at the end
// of that section, else the section is appended. The rest of the text is kept
// as it is; added lines end in CR LF.
std::string SetSettingsKey(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value);

// SetSettingsKey for several keys of one section at once, in one pass over the text:
// the same result as setting them one after the other.
std::string SetSettingsKeys(std::string_view text, std::string_view section,
                            const std::vector<SettingsKey>& keys);

}  // namespace zephlet
