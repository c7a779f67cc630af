// The bit input of the LZW decoder: the image data's sub-blocks gathered into one run of bytes,
// and the record of which of them a code-by-code reader would have read so far.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/lzw/warning_sink.h"
#include "gif/stream.h"

namespace zephlet::lzw {

// Codes are taken least significant bit first from the sub-blocks as if they were one run of
// bytes. A code-by-code reader takes the next sub-block whenever a code would reach the end of
// what it holds (the end included) and stops taking them once the code fits; that decides
// which warnings it gives and where it leaves the stream. This reader gathers the whole chain
// at once, so the decoder can take codes straight from memory, and replays those decisions at
// the few points where a code reaches the end of the sub-blocks taken so far.
class SubBlockReader {
 public:
  // Gathers the sub-blocks from the stream's position up to and including the terminator, or
  // to the end of the stream, each counted against `budget` (when given) before it is kept.
  // Nothing counts as taken yet.
  explicit SubBlockReader(Stream& stream, BlockBudget* budget = nullptr);
  SubBlockReader(const SubBlockReader&) = delete;
  SubBlockReader& operator=(const SubBlockReader&) = delete;

  // The gathered bytes, followed by eight zero bytes so that a 64-bit load from any byte of
  // the data stays inside.
  const uint8_t* Data() const { return data_; }
  // Bits of the sub-blocks taken so far: a code that ends before this needs no new sub-block.
  uint64_t Limit() const { return limit_; }
  // True when the terminator has been taken.
  bool TerminatorTaken() const { return terminator_taken_; }

  // Takes sub-blocks for a code of `width` bits at bit `position`, as the code-by-code reader
  // does when the code reaches Limit(): true when the code then lies within the data. False
  // when the data ends first; after the terminator, with no unread bit left at all, that is
  // reported as "Decoder bit buffer under-run".
  bool Take(uint64_t position, int width, WarningSink& warnings);
  // Takes the remaining sub-blocks up to and including the terminator, the way image data is
  // skipped: a sub-block longer than the stream leaves the position past its end.
  void SkipRest();
  // Where the code-by-code reader would have left the stream.
  int64_t StreamPosition() const { return position_; }

 private:
  struct Block {
    uint64_t end_bit;     // bits of this and every earlier sub-block
    int64_t end;          // stream position after its bytes
    int64_t claimed_end;  // where its size byte says it ends
    bool terminator;      // the zero-size sub-block
    bool premature;       // longer than the stream: "Premature end of data"
  };

  // Small image data, the usual kind in animations, needs no allocation.
  static constexpr size_t kPadding = 8;  // zero bytes after the data for 64-bit loads
  static constexpr size_t kInlineBytes = 4096;
  static constexpr size_t kInlineBlocks = 17;

  void Append(Stream& stream, size_t count);
  void AddBlock(const Block& block);
  const Block& BlockAt(size_t index) const {
    return index < kInlineBlocks ? inline_blocks_[index] : more_blocks_[index - kInlineBlocks];
  }
  const Block& LastBlock() const { return BlockAt(block_count_ - 1); }

  std::array<uint8_t, kInlineBytes + kPadding> inline_data_;
  std::unique_ptr<uint8_t[]> heap_data_;
  uint8_t* data_ = inline_data_.data();
  size_t size_ = 0;
  size_t capacity_ = kInlineBytes;
  size_t block_count_ = 0;
  std::array<Block, kInlineBlocks> inline_blocks_;
  std::vector<Block> more_blocks_;
  size_t taken_ = 0;
  uint64_t limit_ = 0;
  bool terminator_taken_ = false;
  int64_t position_ = 0;
};

}  // namespace zephlet::lzw
