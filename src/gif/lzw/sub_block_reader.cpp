/*
 * Gathers a frame's image-data sub-blocks into one zero-padded byte run and records, for each, its
 * cumulative bit count and stream positions. The constructor reads the whole chain first; Take
 * then replays, one block at a time, which sub-blocks a code-by-code reader would have consumed,
 * and SkipRest finishes the chain the way skipping does.
 */
#include "gif/lzw/sub_block_reader.h"

#include <algorithm>
#include <cstring>

#include "gif/gif_error.h"

namespace zephlet::lzw {

SubBlockReader::SubBlockReader(Stream& stream, BlockBudget* budget) : position_(stream.Position()) {
  uint64_t bits = 0;
  uint8_t size = 0;
  while (ReadByte(stream, size)) {
    const int64_t start = stream.Position();
    Block block{bits, start, start + size, size == 0, false};
    if (size != 0) {
      if (budget != nullptr) budget->Charge(size);
      size_t count = size;
      const int64_t remaining = stream.Remaining();
      // For example, a size byte of 200 with 50 bytes left keeps 50 bytes and marks the block
      // premature, while claimed_end stays at start + 200.
      if (static_cast<int64_t>(count) > remaining) {
        block.premature = true;
        count = static_cast<size_t>(remaining);
      }
      Append(stream, count);
      block.end = start + static_cast<int64_t>(count);
      block.end_bit = bits += 8 * uint64_t{count};
    }
    AddBlock(block);
    if (block.terminator || block.premature) break;
  }
  // Zeroing the padding makes a 64-bit load near the data's end read zeros instead of stale bytes.
  std::memset(data_ + size_, 0, kPadding);
}

void SubBlockReader::Append(Stream& stream, size_t count) {
  if (size_ + count > capacity_) {
    // Doubling keeps repeated appends amortised linear.
    const size_t capacity = std::max(2 * capacity_, size_ + count);
    auto grown = std::make_unique_for_overwrite<uint8_t[]>(capacity + kPadding);
    std::memcpy(grown.get(), data_, size_);
    heap_data_ = std::move(grown);
    data_ = heap_data_.get();
    capacity_ = capacity;
  }
  size_ += stream.Read(data_ + size_, count);
}

void SubBlockReader::AddBlock(const Block& block) {
  if (block_count_ < kInlineBlocks) {
    inline_blocks_[block_count_] = block;
  } else {
    more_blocks_.push_back(block);
  }
  ++block_count_;
}

bool SubBlockReader::Take(uint64_t position, int width, WarningSink& warnings) {
  for (;;) {
    if (terminator_taken_) {
      // Under-run is reported only when no unread bit remains.
      if (position >= limit_) warnings.Warning(gif_msg::kBitBufferUnderrun);
      return false;
    }
    if (taken_ == block_count_) return false;  // the stream ended before a size byte
    const Block& block = BlockAt(taken_++);
    if (block.premature) warnings.Warning(gif_msg::kPrematureEnd);
    terminator_taken_ = block.terminator;
    limit_ = block.end_bit;
    position_ = block.end;
    // For example, a 9-bit code at bit 2040 with the limit at 2048 takes the next block and loops
    // again.
    if (position + static_cast<uint64_t>(width) <= limit_) return true;
  }
}

void SubBlockReader::SkipRest() {
  if (taken_ == block_count_) return;  // the next size byte is not there
  position_ = LastBlock().claimed_end;
  taken_ = block_count_;
  terminator_taken_ = LastBlock().terminator;
}

}  // namespace zephlet::lzw
