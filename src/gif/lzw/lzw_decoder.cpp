#include "gif/lzw/lzw_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "gif/gif_error.h"
#include "gif/lzw/code_table.h"
#include "gif/lzw/interlaced_rows.h"
#include "gif/lzw/sub_block_reader.h"

namespace zephlet::lzw {

namespace {

// A string copy writes whole 16-byte chunks, up to this many bytes past its end.
constexpr size_t kCopyOvershoot = 15;

uint64_t Load64(const uint8_t* bytes) {
  uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;  // the build targets are little-endian
}

// Copies a string written earlier in the output in whole 16-byte chunks; the output must
// have room for kCopyOvershoot bytes more, which later strings overwrite. Every source byte
// below `length` lies before `out`, so each chunk, loaded whole before it is stored, reads
// only finished output; source and output chunks may overlap.
void CopyString(uint8_t* out, const uint8_t* source, size_t length) {
  for (size_t i = 0; i < length; i += 16) {
    uint8_t chunk[16];
    std::memcpy(chunk, source + i, sizeof chunk);
    std::memcpy(out + i, chunk, sizeof chunk);
  }
}

// Frames of this many pixels or more copy roots like strings (DecodeLoop::RunFast).
constexpr size_t kLargeFrame = 65536;

// The value of each root code, low 8 bits, with room for a string copy's overshoot.
constexpr auto kRootValues = [] {
  std::array<uint8_t, (1 << kMaxCodeSize) + 16> values{};
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint8_t>(i);
  return values;
}();

// One outcome of taking a code.
enum class Step { kWrote, kDataEnded, kEndCode, kCycle };

// The decode loop. Values go to one run of output bytes in the order the data gives them.
// The loop knows each code's string as far as the table does: a fixed string that stands
// whole in the output is copied from there; a fixed string that does not (after unusual
// codes) is written by walking its prefixes; any other is expanded link by link on the
// stack, where cycles are caught.
class DecodeLoop {
 public:
  DecodeLoop(int code_size, SubBlockReader& blocks, WarningSink& warnings, uint8_t* out,
             size_t count)
      : table_(code_size, out),
        blocks_(blocks),
        data_(blocks.Data()),
        warnings_(warnings),
        begin_(out),
        out_(out),
        end_(out + count) {
    if (count >= kLargeFrame) table_.DescribeRoots();
  }

  LzwResult Run() {
    // The first code is taken as a clear code without reading any bits. With no pixels, the
    // value that follows it is the one value taken after the last pixel.
    Step step = FollowClearCode();
    if (begin_ == end_) return step == Step::kWrote ? LzwResult::kComplete : LzwResult::kDataEnded;
    while (step == Step::kWrote && out_ != end_) {
      RunFast();
      if (out_ == end_) break;
      step = TakeCode();
    }
    if (step == Step::kCycle) return LzwResult::kCircularTable;
    if (step == Step::kEndCode) return LzwResult::kEndCode;
    // One more value: normally the end code, which moves the stream past the terminator. A
    // string cut off at the last pixel still holds it.
    if (!string_cut_ && TakeCode() == Step::kCycle) return LzwResult::kCircularTable;
    return step == Step::kDataEnded ? LzwResult::kDataEnded : LzwResult::kComplete;
  }

  // Output bytes written.
  size_t Written() const { return static_cast<size_t>(out_ - begin_); }

 private:
  int FetchCode() {
    const int width = table_.Width();
    if (position_ + width >= blocks_.Limit() && !blocks_.Take(position_, width, warnings_)) {
      return -1;
    }
    const uint64_t bits = Load64(data_ + (position_ >> 3)) >> (position_ & 7);
    position_ += static_cast<uint64_t>(width);
    return static_cast<int>(bits & ((1u << width) - 1));
  }

  // After a clear code: further clear codes are skipped; the first other code (the end code
  // and codes not in the table included) is taken as a value as it stands.
  Step FollowClearCode() {
    table_.Reset();
    int code;
    do {
      code = FetchCode();
    } while (code == table_.ClearCode());
    if (code < 0) return Step::kDataEnded;
    const uint32_t start = Offset();
    if (out_ != end_) *out_++ = static_cast<uint8_t>(code);
    first_value_ = code;
    previous_code_ = code;
    if (code < table_.ClearCode()) {
      previous_ = StringInfo{start, 1, static_cast<uint16_t>(code)};
    } else if (code < table_.NextFree()) {
      previous_ = table_.Info(code);  // the end code: not what was written
    } else {
      previous_ = kUnknownString;
    }
    return Step::kWrote;
  }

  // Takes one code of any kind. Writes as much of its string as there is room for.
  Step TakeCode() {
    const int code = FetchCode();
    if (code < 0) return Step::kDataEnded;
    if (code == table_.ClearCode()) return FollowClearCode();
    if (code == table_.EndCode()) {
      blocks_.SkipRest();
      return Step::kEndCode;
    }
    const size_t room = static_cast<size_t>(end_ - out_);
    const uint32_t start = Offset();
    if (code < table_.ClearCode()) {
      if (room != 0) {
        *out_++ = static_cast<uint8_t>(code);
        Defined(code, code, StringInfo{start, 1, static_cast<uint16_t>(code)});
        return Step::kWrote;
      }
    } else if (code < table_.NextFree()) {
      const StringInfo info = table_.Info(code);
      if (info.length != 0 && info.length <= room) {
        WriteFixed(code, info, room);
        Defined(code, info.first, StringInfo{start, info.length, info.first});
        return Step::kWrote;
      }
    } else if (previous_.length != 0 && previous_.length + 1u <= room) {
      // Not yet in the table: the previous string followed by the last first value.
      const int old_first = first_value_;
      WriteFixed(previous_code_, previous_, room);
      *out_++ = static_cast<uint8_t>(old_first);
      const StringInfo before = previous_;
      const int defined = table_.NextFree();
      first_value_ = before.first;
      table_.Define(previous_code_, first_value_, before);
      // The output is the new entry's string when the code names it and the last value
      // written was that string's first value.
      const bool named = code == defined && table_.NextFree() > defined;
      const bool whole = static_cast<uint8_t>(old_first) == static_cast<uint8_t>(before.first);
      previous_ = named ? StringInfo{whole ? start : kNowhere,
                                     static_cast<uint16_t>(before.length + 1), before.first}
                        : kUnknownString;
      previous_code_ = code;
      return Step::kWrote;
    }
    return ExpandOnStack(code, room);
  }

  // Writes the fixed string of `code` at the output and moves past it: copied from where it
  // stands when there is room for the copy's overshoot, else by walking its prefixes.
  void WriteFixed(int code, const StringInfo& info, size_t room) {
    if (info.at != kNowhere && info.length + kCopyOvershoot <= room) {
      CopyString(out_, begin_ + info.at, info.length);
    } else {
      table_.WriteString(code, out_ + info.length - 1);
    }
    out_ += info.length;
  }

  // After the string of `code`, whose first value is `first`: defines the next entry and
  // makes `code`, described by `info`, the previous code.
  void Defined(int code, int first, const StringInfo& info) {
    first_value_ = first;
    table_.Define(previous_code_, first, previous_);
    previous_code_ = code;
    previous_ = info;
  }

  // Expands a code link by link and writes as much of it as there is room for.
  Step ExpandOnStack(int code, size_t room) {
    int size = 0;
    if (!table_.ExpandOnStack(code, previous_code_, first_value_, previous_, stack_, size)) {
      return Step::kCycle;
    }
    const size_t n = std::min(room, static_cast<size_t>(size));
    for (size_t i = 0; i < n; ++i) *out_++ = static_cast<uint8_t>(stack_[--size]);
    string_cut_ = size != 0;
    previous_code_ = code;
    if (code < table_.ClearCode()) {
      previous_ = StringInfo{kNowhere, 1, static_cast<uint16_t>(code)};
    } else if (code < table_.NextFree() && table_.Info(code).length != 0) {
      previous_ = StringInfo{kNowhere, table_.Info(code).length, table_.Info(code).first};
    } else {
      previous_ = kUnknownString;
    }
    return Step::kWrote;
  }

  uint32_t Offset() const { return static_cast<uint32_t>(out_ - begin_); }

  // The codes of well-formed data run through RunFastLoop while the previous string stands
  // whole in the output; first with definitions, then, once the table is full, without. In
  // large frames, mostly photographs, roots and table strings alternate at random, so there
  // roots are copied like strings instead of being told apart by a branch that the processor
  // cannot predict; in small ones the branch is cheaper.
  void RunFast() {
    if (previous_.at == kNowhere) return;
    if (static_cast<size_t>(end_ - begin_) >= kLargeFrame) {
      if (table_.NextFree() < kTableSize && !RunFastLoop<false, true>()) return;
      RunFastLoop<true, true>();
    } else {
      if (table_.NextFree() < kTableSize && !RunFastLoop<false, false>()) return;
      RunFastLoop<true, false>();
    }
  }

  // Roots, fixed strings that stand whole in the output, and the entry being defined, while
  // the code lies before the limit of the sub-blocks taken and the string fits with its
  // copy's overshoot. The state lives in locals; each code comes from a 64-bit window loaded
  // at its bit position, and a string's StringInfo is handled as one 64-bit word. The code
  // that stops the loop stays unread. Without `kTableFull`, true when the loop stopped
  // because the table became full.
  template <bool kTableFull, bool kBranchFreeRoots>
  [[gnu::noinline]] bool RunFastLoop() {
    uint8_t* const out = begin_;
    // A string fits when it ends at or before `guard`.
    const size_t count = static_cast<size_t>(end_ - begin_);
    const size_t guard = count > kCopyOvershoot ? count - kCopyOvershoot : 0;
    const uint8_t* const data = data_;
    StringInfo* const infos = table_.Infos();
    const int clear = table_.ClearCode();
    const uint64_t limit = blocks_.Limit();
    uint64_t position = position_;
    int width = table_.Width();
    uint32_t mask = (1u << width) - 1;
    // A code that starts before `stop` ends before the limit.
    uint64_t stop = limit > static_cast<uint64_t>(width) ? limit - width : 0;
    int width_limit = table_.WidthLimit();
    int next_free = table_.NextFree();
    size_t at = Offset();
    int previous_code = previous_code_;
    uint64_t previous = Pack(previous_);
    bool full = false;

    while (position < stop) {
      const uint64_t window = Load64(data + (position >> 3)) >> (position & 7);
      const int code = static_cast<int>(window & mask);
      uint64_t written;
      size_t next_at;
      if (!kBranchFreeRoots && code < clear) {
        if (at >= guard) break;
        out[at] = static_cast<uint8_t>(code);
        written = at | kOneLonger | (static_cast<uint64_t>(code) << 48);
        next_at = at + 1;
      } else if (kTableFull || code < next_free) {
        // A table entry, or with kBranchFreeRoots a root too, whose one value comes from
        // kRootValues.
        const uint64_t info = Pack(infos[code]);
        const auto source = static_cast<uint32_t>(info);
        const size_t length = LengthOf(info);
        next_at = at + length;
        if (source == kNowhere || next_at > guard) break;
        const uint8_t* from = out + source;
        if constexpr (kBranchFreeRoots) from = code < clear ? kRootValues.data() + code : from;
        CopyString(out + at, from, length);
        written = (info & ~kAtBits) | at;
      } else if (code == next_free) {
        // Not yet in the table: the previous string followed by its first value.
        const size_t length = LengthOf(previous);
        next_at = at + length + 1;
        if (next_at > guard) break;
        CopyString(out + at, out + static_cast<uint32_t>(previous), length);
        out[at + length] = static_cast<uint8_t>(previous >> 48);
        written = ((previous + kOneLonger) & ~kAtBits) | at;
      } else {
        break;  // the clear or end code, or a code for the general path
      }
      position += static_cast<uint64_t>(width);
      // The new entry stands whole in the output: its Link is not needed.
      if constexpr (!kTableFull) infos[next_free] = Unpack(previous + kOneLonger);
      previous_code = code;
      previous = written;
      at = next_at;
      if constexpr (!kTableFull) {
        if (++next_free >= width_limit) {
          if (width_limit == kTableSize) {
            full = true;
            break;
          }
          width_limit *= 2;
          ++width;
          mask = mask * 2 + 1;
          stop = limit > static_cast<uint64_t>(width) ? limit - width : 0;
        }
      }
    }

    out_ = begin_ + at;
    position_ = position;
    table_.SetState(next_free, width, width_limit);
    previous_code_ = previous_code;
    previous_ = Unpack(previous);
    first_value_ = static_cast<int>(previous_.first);
    return full;
  }

  // A StringInfo as one word: `at` in bits 0-31, `length` in 32-47, `first` in 48-63.
  static constexpr uint64_t kAtBits = 0xFFFFFFFF;
  static constexpr uint64_t kOneLonger = uint64_t{1} << 32;
  static uint64_t Pack(const StringInfo& info) {
    uint64_t word;
    std::memcpy(&word, &info, sizeof word);
    return word;
  }
  static StringInfo Unpack(uint64_t word) {
    StringInfo info;
    std::memcpy(&info, &word, sizeof info);
    return info;
  }
  static size_t LengthOf(uint64_t word) { return static_cast<uint16_t>(word >> 32); }

  CodeTable table_;
  SubBlockReader& blocks_;
  const uint8_t* const data_;
  WarningSink& warnings_;
  uint8_t* const begin_;
  uint8_t* out_;
  uint8_t* const end_;
  uint64_t position_ = 0;  // the next unread bit of the gathered data
  int first_value_ = 0;
  int previous_code_ = 0;
  StringInfo previous_ =
      kUnknownString;        // the previous code's string; `at` only when the output is it
  bool string_cut_ = false;  // the last string did not fit the pixels
  uint16_t stack_[kStackSize];
};

}  // namespace

namespace {

// Decodes the data after the minimum code size byte into `values`, in data order; returns the
// result and sets `written` to the number of values.
LzwResult DecodeValues(int code_size, Stream& stream, WarningSink& warnings, BlockBudget* budget,
                       uint8_t* values, size_t count, size_t& written) {
  SubBlockReader blocks(stream, budget);
  LzwResult result = LzwResult::kInvalidCodeSize;
  written = 0;
  if (code_size > kMaxCodeSize) {
    // The clear code would lie past the table.
    warnings.Warning(gif_msg::kInvalidCodeSize);
    blocks.SkipRest();
  } else {
    DecodeLoop loop(code_size, blocks, warnings, values, count);
    result = loop.Run();
    written = loop.Written();
  }
  stream.SetPosition(blocks.StreamPosition());
  return result;
}

}  // namespace

LzwResult DecodeLzw(const PixelTarget& target, Stream& stream, WarningSink& warnings,
                    BlockBudget* budget) {
  const size_t count = target.pixels == nullptr
                           ? 0
                           : static_cast<size_t>(target.width) * static_cast<size_t>(target.height);
  uint8_t code_size = 0;
  LzwResult result = LzwResult::kNoData;
  size_t written = 0;
  if (!target.interlaced || count == 0) {
    if (ReadByte(stream, code_size)) {
      result = DecodeValues(code_size, stream, warnings, budget, target.pixels, count, written);
    }
    if (count != 0) std::fill(target.pixels + written, target.pixels + count, target.fill);
    return result;
  }
  // Decoded in data order, then moved to the rows of the passes.
  auto values = std::make_unique_for_overwrite<uint8_t[]>(count);
  if (ReadByte(stream, code_size)) {
    result = DecodeValues(code_size, stream, warnings, budget, values.get(), count, written);
  }
  const auto width = static_cast<size_t>(target.width);
  InterlacedRows rows(target.height);
  for (size_t at = 0; at < count; at += width, rows.Next()) {
    uint8_t* row = target.pixels + static_cast<size_t>(rows.Row()) * width;
    const size_t decoded = at < written ? std::min(width, written - at) : 0;
    std::memcpy(row, values.get() + at, decoded);
    std::fill(row + decoded, row + width, target.fill);
  }
  return result;
}

}  // namespace zephlet::lzw
