/*
 * Splits a settings text into lines and parses each line into a section header or a key line;
 * reading and rewriting both use this grammar. The SettingsText constructor walks the lines with
 * SettingsLineAt and ParseSettingsLine and stores the names lower-cased by SettingsName, so Find
 * ignores ASCII letter case. ReadString, ReadInteger and ReadBool all go through Find, and the
 * last two go through ParseSettingsNumber. SetSettingsKeys walks the same lines and rewrites the
 * wanted keys' lines inside the first matching section. It inserts missing keys after that
 * section's last non-empty line, or appends a new section when none matches.
 */
#include "character/settings_text.h"

#include <limits>
#include <unordered_map>

namespace zephlet {
namespace {

// Only ASCII A to Z are folded; every other byte, including non-ASCII ones, compares as it is.
char LowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Answers -1 for a byte that is not a hex digit, which makes the caller reject the whole number.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Example: in "a\r\nb", pos 0 gives {0, 1, 3} because CR LF counts as one end, and pos 3 gives {3,
// 4, 4}.
SettingsLine SettingsLineAt(std::string_view text, size_t pos) {
  size_t stop = text.find_first_of("\r\n", pos);
  if (stop == std::string_view::npos) stop = text.size();
  // A last line without a line end gets next equal to the text's size, which ends the callers'
  // loops.
  size_t next = stop;
  // CR LF counts as one line end; a lone CR or LF ends a line too.
  if (next < text.size())
    next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
  return {pos, stop, next};
}

SettingsLineContent ParseSettingsLine(std::string_view line) {
  using Kind = SettingsLineContent::Kind;
  // Only a ";" in the first column makes a comment; " ;x" with no "=" is dropped for lacking "=",
  // not as a comment.
  if (line.empty() || line.front() == ';') return {};
  // The brackets must be the first and last bytes, so "[Sound] " with a trailing space is no
  // section and, having no "=", holds nothing.
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
    return {Kind::kSection, line.substr(1, line.size() - 2), {}};
  // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c", and "=x" gives an
  // empty key.
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  return {Kind::kKey, line.substr(0, equals), line.substr(equals + 1)};
}

std::string SettingsName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = LowerLetter(c);
  return out;
}

bool SameSettingsName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerLetter(a[i]) != LowerLetter(b[i])) return false;
  return true;
}

// Only spaces are skipped, and any trailing byte rejects the number. Example: " -$10" skips the
// space, takes the sign and the "$", reads magnitude 16, and negates the bits to 0xFFFFFFF0, which
// is -16.
std::optional<int32_t> ParseSettingsNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A sign or prefix with no digits after it ("-", "$", "0x") is rejected. A lone "0" is too short
  // for the "0x" test and reads as decimal zero.
  if (i == text.size()) return std::nullopt;

  uint64_t magnitude = 0;
  // A negative decimal may reach 2147483648 so that "-2147483648" is accepted. Hex takes any
  // 32-bit pattern, so "$FFFFFFFF" is -1.
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  for (; i < text.size(); ++i) {
    const int digit =
        hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    // The check after each digit keeps the magnitude below 2^36, so the uint64_t arithmetic never
    // wraps.
    if (magnitude > limit) return std::nullopt;
  }
  uint32_t bits = static_cast<uint32_t>(magnitude);
  // The negation is done on unsigned bits, so it wraps instead of overflowing; 0x80000000 stays
  // 0x80000000 and becomes INT32_MIN.
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

SettingsText::SettingsText(std::string_view text) {
  const size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);

  // While current is kNone, key lines ahead of the first section are dropped.
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t current = kNone;  // index of the section opened last
  for (size_t pos = 0; pos < text.size();) {
    const SettingsLine line = SettingsLineAt(text, pos);
    pos = line.next;
    const SettingsLineContent content =
        ParseSettingsLine(text.substr(line.begin, line.end - line.begin));
    if (content.kind == SettingsLineContent::Kind::kSection) {
      // A later section of the same name is parsed but never found.
      section_index_.try_emplace(SettingsName(content.name), sections_.size());
      sections_.emplace_back();
      // current moves to the new entry even for a repeated name, so a duplicate section's keys
      // never merge into the first one's.
      current = sections_.size() - 1;
    } else if (content.kind == SettingsLineContent::Kind::kKey && current != kNone) {
      // try_emplace keeps the first line of a repeated key, which is the same line that
      // SetSettingsKeys rewrites.
      sections_[current].values.try_emplace(SettingsName(content.name), std::string(content.value));
    }
  }
}

std::optional<std::string> SettingsText::Find(std::string_view section,
                                              std::string_view key) const {
  const auto s = section_index_.find(SettingsName(section));
  if (s == section_index_.end()) return std::nullopt;
  const auto& values = sections_[s->second].values;
  const auto k = values.find(SettingsName(key));
  if (k == values.end()) return std::nullopt;
  return k->second;
}

std::string SettingsText::ReadString(std::string_view section, std::string_view key,
                                     const std::string& fallback) const {
  auto value = Find(section, key);
  // A key that is present with an empty value gives "", not the fallback.
  return value ? *value : fallback;
}

int32_t SettingsText::ReadInteger(std::string_view section, std::string_view key,
                                  int32_t fallback) const {
  const auto value = Find(section, key);
  if (!value) return fallback;
  // A malformed value falls back. For example, "12 " with a trailing space gives the fallback, not
  // 12.
  return ParseSettingsNumber(*value).value_or(fallback);
}

bool SettingsText::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // Any non-zero number is true, so "-1" and "$10" are on. "yes" is malformed and gives the
  // fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

// The keys' lines in the first section of that name are rewritten in place; the others
// are added, in their order, after the section's last line that is not empty.
std::string SetSettingsKeys(std::string_view text, std::string_view section,
                            const std::vector<SettingsKey>& keys) {
  // Which key a line names, by its lower-case name; the first line of each key wins.
  std::unordered_map<std::string, size_t> wanted;
  // A key repeated in keys maps to its first entry, so later entries with that name are never
  // matched to a line and are added as new lines.
  for (size_t k = 0; k < keys.size(); ++k) wanted.try_emplace(SettingsName(keys[k].key), k);
  std::vector<size_t> line_of_key(keys.size(), std::string_view::npos);
  std::vector<SettingsLine> lines;
  // Each step advances, because SettingsLineAt always answers a next beyond pos while pos is below
  // the size.
  for (size_t pos = 0; pos < text.size(); pos = lines.back().next)
    lines.push_back(SettingsLineAt(text, pos));
  bool in_section = false;
  size_t insert_at = std::string_view::npos;  // end of the wanted section's last line
  for (size_t n = 0; n < lines.size(); ++n) {
    const SettingsLine& line = lines[n];
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    const SettingsLineContent parsed = ParseSettingsLine(content);
    if (parsed.kind == SettingsLineContent::Kind::kSection) {
      // The scan stops at the section after the wanted one, so only the first matching section is
      // ever touched.
      if (in_section) break;
      in_section = SameSettingsName(parsed.name, section);
      // Starting insert_at just after the header puts keys right below it when the section has no
      // lines.
      if (in_section) insert_at = line.next;
      continue;
    }
    if (!in_section) continue;
    if (parsed.kind == SettingsLineContent::Kind::kKey) {
      const auto found = wanted.find(SettingsName(parsed.name));
      if (found != wanted.end() && line_of_key[found->second] == std::string_view::npos)
        line_of_key[found->second] = n;
    }
    // Blank lines that part the section from the next stay after the added keys.
    if (!content.empty()) insert_at = line.next;
  }
  const auto append_entry = [](std::string& out, const SettingsKey& entry) {
    out.append(entry.key).append("=").append(entry.value);
  };
  std::string out;
  out.reserve(text.size() + 32 * keys.size());
  // insert_at stays npos only when no header matched, and then a new section is appended.
  const bool add_section = insert_at == std::string_view::npos;
  // The lines up to the insertion point, with the keys found there rewritten in place.
  std::vector<const SettingsKey*> rewrite(lines.size(), nullptr);
  for (size_t k = 0; k < keys.size(); ++k)
    if (line_of_key[k] != std::string_view::npos) rewrite[line_of_key[k]] = &keys[k];
  const size_t head_end = add_section ? text.size() : insert_at;
  size_t copied = 0;
  // A rewritten line swaps only the bytes from begin to end. Example: "Speed=1\r\n" with Speed=5
  // becomes "Speed=5\r\n", keeping its own line end.
  for (size_t n = 0; n < lines.size() && lines[n].begin < head_end; ++n) {
    if (rewrite[n] == nullptr) continue;
    out.append(text.substr(copied, lines[n].begin - copied));
    append_entry(out, *rewrite[n]);
    copied = lines[n].end;
  }
  out.append(text.substr(copied, head_end - copied));
  bool added = false;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (line_of_key[k] != std::string_view::npos) continue;
    if (!added) {
      // Without this, the first added line would join a last line that had no line end. An empty
      // text gets no leading line break.
      if (!out.empty() && out.back() != '\n' && out.back() != '\r') out.append("\r\n");
      if (add_section) out.append("[").append(section).append("]\r\n");
      added = true;
    }
    append_entry(out, keys[k]);
    out.append("\r\n");
  }
  // The blank lines and later sections after the insertion point follow the added keys unchanged.
  if (!add_section) out.append(text.substr(insert_at));
  return out;
}

std::string SetSettingsKey(std::string_view text, std::string_view section, std::string_view key,
                           std::string_view value) {
  return SetSettingsKeys(text, section, {{std::string(key), std::string(value)}});
}

}  // namespace zephlet
