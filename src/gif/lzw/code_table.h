// The LZW code table: what each code stands for, the code width, and the expansion of codes
// whose string is not known in full.
#pragma once

#include <cstdint>

namespace zephlet::lzw {

inline constexpr int kTableSize = 4096;  // codes are at most 12 bits wide
inline constexpr int kStackSize = 8192;  // an expansion longer than this only comes from a cycle
inline constexpr int kMaxCodeSize =
    11;  // a larger minimum code size puts the clear code past the table
inline constexpr uint32_t kNowhere = 0xFFFFFFFF;

// What the pixel writer knows of a code's string. No member initialisers: the table's 4096
// entries are only written when defined.
struct alignas(8) StringInfo {
  uint32_t at;      // where the string stands whole in the output, or kNowhere
  uint16_t length;  // its length when fixed (every prefix defined before it), else 0
  uint16_t first;   // its first value when the length is known
};

// A defined entry: its prefix code and its last value.
struct Link {
  uint16_t prefix;
  uint16_t suffix;
};

// A string the writer knows nothing of.
inline constexpr StringInfo kUnknownString{kNowhere, 0, 0};

// Entry k stands for the string of its prefix code followed by its suffix value; the codes
// below the clear code stand for themselves. Entries at and above NextFree() are undefined
// and read as prefix 0, suffix 0, as if the table were cleared at every clear code; nothing is
// cleared, since an entry is only read back below NextFree(). An entry whose string stands
// whole in the output (StringInfo::at) is read from there, so its Link need not be kept.
class CodeTable {
 public:
  // `output` is where the decoded values go; StringInfo::at counts from it.
  CodeTable(int code_size, const uint8_t* output);

  int ClearCode() const { return clear_; }
  int EndCode() const { return clear_ + 1; }
  int Width() const { return width_; }
  int NextFree() const { return next_free_; }
  // A code from the clear code to below NextFree() (roots after DescribeRoots()).
  const StringInfo& Info(int code) const { return info_[code]; }

  // Gives the roots an Info of length 1 (where the value stands is the reader's business),
  // for a reader that looks roots up like entries.
  void DescribeRoots();
  // Back to the first free entry and the starting width.
  void Reset();
  // Defines the next free entry (when the table is not full) and widens the codes when the
  // next entry needs another bit. `previous` describes the prefix's string.
  void Define(int prefix, int suffix, const StringInfo& previous);
  // Writes the fixed string of `code` (Info(code).length values) backwards from `last`.
  void WriteString(int code, uint8_t* last) const;
  // Expands `code` link by link onto `stack` (last value first), as the decoder must for
  // strings that are not fixed: a code above the table takes the previous string followed by
  // `first_value`. Sets `first_value` to the string's first value and defines the next
  // entry. False for a cycle: an entry that is its own prefix, or a string that would not
  // fit the stack.
  bool ExpandOnStack(int code, int previous_code, int& first_value, const StringInfo& previous,
                     uint16_t* stack, int& stack_size);

  // The decode loop's direct view, for the codes it handles without calls.
  StringInfo* Infos() { return info_; }
  // Sets the width state the decode loop kept in locals.
  void SetState(int next_free, int width, int width_limit) {
    next_free_ = next_free;
    width_ = width;
    width_limit_ = width_limit;
  }
  int WidthLimit() const { return width_limit_; }

 private:
  // The defined entry `code` whose string stands whole in the output, or null.
  const StringInfo* Whole(int code) const {
    return code >= clear_ && code < next_free_ && info_[code].at != kNowhere ? &info_[code]
                                                                             : nullptr;
  }
  int Prefix(int code) const {
    return code < next_free_ && code >= clear_ ? links_[code].prefix : 0;
  }
  int Suffix(int code) const {
    if (code < clear_) return code;
    return code < next_free_ ? links_[code].suffix : 0;
  }

  const uint8_t* const output_;
  const int clear_;
  const int start_width_;
  int width_ = 0;
  int width_limit_ = 0;
  int next_free_ = 0;
  Link links_[kTableSize];
  StringInfo info_[kTableSize];
};

}  // namespace zephlet::lzw
