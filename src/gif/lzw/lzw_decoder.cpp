#include "gif/lzw/lzw_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "gif/gif_error.h"
#include "gif/lzw/code_table.h"
#include "gif/lzw/interlaced_rows.h"
#include "gif/lzw/sub_block_reader.h"

namespace zephlet::lzw {

namespace {

// A string copy writes whole 8-byte chunks, up to this many bytes past its end.
constexpr size_t kCopyOvershoot = 7;

uint64_t Load64(const uint8_t* bytes) {
  uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;  // the build targets are little-endian
}

// Copies a string written earlier in the output. Every source byte below `length` lies
// before `out`, so whole chunks read only finished output; when `room` allows, the copy
// writes whole 8-byte chunks and leaves up to kCopyOvershoot bytes of rubbish after the
// string, which later strings overwrite.
void CopyString(uint8_t* out, const uint8_t* source, size_t length, size_t room) {
  if (length + kCopyOvershoot <= room) {
    for (size_t i = 0; i < length; i += 8) std::memcpy(out + i, source + i, 8);
  } else {
    for (size_t i = 0; i < length; ++i) out[i] = source[i];
  }
}

// One outcome of taking a code.
enum class Step { Wrote, DataEnded, EndCode, Cycle };

// The decode loop. Values go to one run of output bytes in the order the data gives them.
// The loop knows each code's string as far as the table does: a fixed string that stands
// whole in the output is copied from there; a fixed string that does not (after unusual
// codes) is written by walking its prefixes; any other is expanded link by link on the
// stack, where cycles are caught.
class DecodeLoop {
 public:
  DecodeLoop(int code_size, SubBlockReader& blocks, WarningSink& warnings, uint8_t* out,
             size_t count)
      : table_(code_size),
        blocks_(blocks),
        data_(blocks.Data()),
        warnings_(warnings),
        begin_(out),
        out_(out),
        end_(out + count) {}

  LzwResult Run() {
    // The first code is taken as a clear code without reading any bits. With no pixels, the
    // value that follows it is the one value taken after the last pixel.
    Step step = FollowClearCode();
    if (begin_ == end_) return step == Step::Wrote ? LzwResult::Complete : LzwResult::DataEnded;
    while (step == Step::Wrote && out_ != end_) {
      RunFast();
      if (out_ == end_) break;
      step = TakeCode();
    }
    if (step == Step::Cycle) return LzwResult::CircularTable;
    if (step == Step::EndCode) return LzwResult::EndCode;
    // One more value: normally the end code, which moves the stream past the terminator. A
    // string cut off at the last pixel still holds it.
    if (!string_cut_ && TakeCode() == Step::Cycle) return LzwResult::CircularTable;
    return step == Step::DataEnded ? LzwResult::DataEnded : LzwResult::Complete;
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
    if (code < 0) return Step::DataEnded;
    const uint32_t start = Offset();
    if (out_ != end_) *out_++ = static_cast<uint8_t>(code);
    first_value_ = code;
    previous_code_ = code;
    if (code < table_.ClearCode()) {
      previous_ = StringInfo{start, 1, static_cast<uint16_t>(code)};
    } else if (code < table_.NextFree()) {
      previous_ = table_.Info(code);  // the end code: not what was written
    } else {
      previous_ = StringInfo{};
    }
    return Step::Wrote;
  }

  // Takes one code of any kind. Writes as much of its string as there is room for.
  Step TakeCode() {
    const int code = FetchCode();
    if (code < 0) return Step::DataEnded;
    if (code == table_.ClearCode()) return FollowClearCode();
    if (code == table_.EndCode()) {
      blocks_.SkipRest();
      return Step::EndCode;
    }
    const size_t room = static_cast<size_t>(end_ - out_);
    const uint32_t start = Offset();
    if (code < table_.ClearCode()) {
      if (room != 0) {
        *out_++ = static_cast<uint8_t>(code);
        Defined(code, code, StringInfo{start, 1, static_cast<uint16_t>(code)});
        return Step::Wrote;
      }
    } else if (code < table_.NextFree()) {
      const StringInfo info = table_.Info(code);
      if (info.length != 0 && info.length <= room) {
        WriteFixed(code, info, room);
        Defined(code, info.first, StringInfo{start, info.length, info.first});
        return Step::Wrote;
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
                        : StringInfo{};
      previous_code_ = code;
      return Step::Wrote;
    }
    return ExpandOnStack(code, room);
  }

  // Writes the fixed string of `code` at the output and moves past it.
  void WriteFixed(int code, const StringInfo& info, size_t room) {
    if (info.at != kNowhere) {
      CopyString(out_, begin_ + info.at, info.length, room);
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

  Step ExpandOnStack(int code, size_t room) {
    int size = 0;
    if (!table_.ExpandOnStack(code, previous_code_, first_value_, previous_, stack_, size)) {
      return Step::Cycle;
    }
    const size_t n = std::min(room, static_cast<size_t>(size));
    for (size_t i = 0; i < n; ++i) *out_++ = static_cast<uint8_t>(stack_[--size]);
    string_cut_ = size != 0;
    previous_code_ = code;
    if (code < table_.NextFree() && table_.Info(code).length != 0) {
      previous_ = StringInfo{kNowhere, table_.Info(code).length, table_.Info(code).first};
    } else {
      previous_ = StringInfo{};
    }
    return Step::Wrote;
  }

  uint32_t Offset() const { return static_cast<uint32_t>(out_ - begin_); }

  // The codes of well-formed data: roots, fixed strings that stand whole in the output, and
  // the entry being defined, while the code lies within the sub-blocks taken and the string
  // fits. The state lives in locals, with the bits in a 64-bit buffer; the code that stops
  // the loop stays unread.
  void RunFast() {
    uint8_t* out = out_;
    uint8_t* const end = end_;
    uint8_t* const begin = begin_;
    const uint8_t* const data = data_;
    uint16_t* const prefixes = table_.Prefixes();
    uint16_t* const suffixes = table_.Suffixes();
    StringInfo* const infos = table_.Infos();
    const int clear = table_.ClearCode();
    const uint64_t limit = blocks_.Limit();
    uint64_t position = position_;
    uint64_t bits = 0;
    int bit_count = 0;
    int width = table_.Width();
    uint32_t mask = (1u << width) - 1;
    int width_limit = table_.WidthLimit();
    int next_free = table_.NextFree();
    int previous_code = previous_code_;
    StringInfo previous = previous_;
    int first_value = first_value_;

    while (position + static_cast<uint64_t>(width) < limit) {
      if (bit_count < width) {
        bits = Load64(data + (position >> 3)) >> (position & 7);
        bit_count = 64 - static_cast<int>(position & 7);
      }
      const int code = static_cast<int>(bits & mask);
      const size_t room = static_cast<size_t>(end - out);
      const uint32_t start = static_cast<uint32_t>(out - begin);
      StringInfo written;
      if (code < clear) {
        if (room == 0) break;
        *out = static_cast<uint8_t>(code);
        written = StringInfo{start, 1, static_cast<uint16_t>(code)};
      } else if (code < next_free) {
        written = infos[code];
        if (written.at == kNowhere || written.length + kCopyOvershoot > room) break;
        CopyString(out, begin + written.at, written.length, room);
        written.at = start;
      } else if (code == next_free && previous.at != kNowhere &&
                 previous.length + 1 + kCopyOvershoot <= room) {
        CopyString(out, begin + previous.at, previous.length, room);
        out[previous.length] = static_cast<uint8_t>(first_value);
        written = StringInfo{start, static_cast<uint16_t>(previous.length + 1), previous.first};
      } else {
        break;  // clear or end code, or a code the general path must take
      }
      out += written.length;
      bits >>= width;
      bit_count -= width;
      position += static_cast<uint64_t>(width);
      if (next_free < kTableSize) {
        prefixes[next_free] = static_cast<uint16_t>(previous_code);
        suffixes[next_free] = written.first;
        infos[next_free] = previous.length != 0
                               ? StringInfo{previous.at, static_cast<uint16_t>(previous.length + 1),
                                            previous.first}
                               : StringInfo{};
        ++next_free;
        if (next_free >= width_limit && width_limit < kTableSize) {
          width_limit *= 2;
          ++width;
          mask = mask * 2 + 1;
        }
      }
      previous_code = code;
      previous = written;
      first_value = written.first;
    }

    out_ = out;
    position_ = position;
    table_.SetState(next_free, width, width_limit);
    previous_code_ = previous_code;
    previous_ = previous;
    first_value_ = first_value;
  }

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
  StringInfo previous_;      // the previous code's string; `at` only when the output is it
  bool string_cut_ = false;  // the last string did not fit the pixels
  uint16_t stack_[kStackSize];
};

}  // namespace

LzwResult DecodeLzw(const PixelTarget& target, Stream& stream, WarningSink& warnings) {
  uint8_t code_size = 0;
  if (!ReadByte(stream, code_size)) return LzwResult::NoData;
  SubBlockReader blocks(stream);
  if (code_size > kMaxCodeSize) {
    // The clear code would lie past the table.
    warnings.Warning(gif_msg::kInvalidCodeSize);
    blocks.SkipRest();
    stream.SetPosition(blocks.StreamPosition());
    return LzwResult::InvalidCodeSize;
  }

  const size_t count = target.pixels == nullptr
                           ? 0
                           : static_cast<size_t>(target.width) * static_cast<size_t>(target.height);
  LzwResult result;
  if (!target.interlaced || count == 0) {
    // The copies may run past the last value written: those pixels get their value back.
    const uint8_t fill = count != 0 ? target.pixels[0] : 0;
    DecodeLoop loop(code_size, blocks, warnings, target.pixels, count);
    result = loop.Run();
    const size_t written = loop.Written();
    if (count != 0) {
      std::fill_n(target.pixels + written, std::min(kCopyOvershoot, count - written), fill);
    }
  } else {
    // Decoded in data order, then moved to the rows of the passes.
    auto values = std::make_unique_for_overwrite<uint8_t[]>(count);
    DecodeLoop loop(code_size, blocks, warnings, values.get(), count);
    result = loop.Run();
    const size_t written = loop.Written();
    const auto width = static_cast<size_t>(target.width);
    InterlacedRows rows(target.height);
    for (size_t at = 0; at < written; at += width, rows.Next()) {
      std::memcpy(target.pixels + static_cast<size_t>(rows.Row()) * width, values.get() + at,
                  std::min(width, written - at));
    }
  }
  stream.SetPosition(blocks.StreamPosition());
  return result;
}

}  // namespace zephlet::lzw
