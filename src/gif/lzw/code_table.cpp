#include "gif/lzw/code_table.h"

#include <cstring>

namespace zephlet::lzw {

CodeTable::CodeTable(int code_size, const uint8_t* output)
    : output_(output), clear_(1 << code_size), start_width_(code_size + 1) {
  // The clear and end codes are never defined: the end code reads as prefix 0, suffix 0.
  links_[clear_] = Link{0, 0};
  links_[clear_ + 1] = Link{0, 0};
  info_[clear_] = kUnknownString;
  info_[clear_ + 1] = StringInfo{kNowhere, 2, 0};
  Reset();
}

void CodeTable::DescribeRoots() {
  for (int code = 0; code < clear_; ++code) {
    info_[code] = StringInfo{0, 1, static_cast<uint16_t>(code)};
  }
}

void CodeTable::Reset() {
  width_ = start_width_;
  width_limit_ = 2 * clear_;
  next_free_ = clear_ + 2;
}

void CodeTable::Define(int prefix, int suffix, const StringInfo& previous) {
  if (next_free_ >= kTableSize) return;  // full: codes go on referring to it
  links_[next_free_] = Link{static_cast<uint16_t>(prefix), static_cast<uint16_t>(suffix)};
  info_[next_free_] =
      previous.length != 0
          ? StringInfo{previous.at, static_cast<uint16_t>(previous.length + 1), previous.first}
          : kUnknownString;
  ++next_free_;
  if (next_free_ >= width_limit_ && width_limit_ < kTableSize) {
    width_limit_ *= 2;
    ++width_;
  }
}

void CodeTable::WriteString(int code, uint8_t* last) const {
  while (code >= clear_) {
    if (const StringInfo* whole = Whole(code)) {
      std::memmove(last + 1 - whole->length, output_ + whole->at, whole->length);
      return;
    }
    *last-- = static_cast<uint8_t>(links_[code].suffix);
    code = links_[code].prefix;
  }
  *last = static_cast<uint8_t>(code);
}

bool CodeTable::ExpandOnStack(int code, int previous_code, int& first_value,
                              const StringInfo& previous, uint16_t* stack, int& stack_size) {
  const auto push = [&](int value) {
    if (stack_size == kStackSize) return false;
    stack[stack_size++] = static_cast<uint16_t>(value);
    return true;
  };
  if (code >= next_free_) {
    // Not yet in the table: the previous string followed by its first value.
    if (!push(first_value)) return false;
    code = previous_code;
  }
  while (code >= clear_) {
    if (const StringInfo* whole = Whole(code)) {
      // The rest of the string, last value first, as the links would give it.
      if (stack_size + whole->length > kStackSize) return false;
      for (int i = whole->length - 1; i >= 0; --i) stack[stack_size++] = output_[whole->at + i];
      first_value = whole->first;
      Define(previous_code, first_value, previous);
      return true;
    }
    if (!push(Suffix(code))) return false;
    if (Prefix(code) == code) return false;
    code = Prefix(code);
  }
  first_value = code;
  if (!push(first_value)) return false;
  Define(previous_code, first_value, previous);
  return true;
}

}  // namespace zephlet::lzw
