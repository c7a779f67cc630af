#include "gif/lzw/sub_block_reader.h"

#include <algorithm>
#include <cstring>

#include "gif/gif_error.h"

namespace zephlet::lzw {

namespace {
constexpr size_t kPadding = 8;  // zero bytes after the data for 64-bit loads
constexpr size_t kFirstCapacity = 1024;
}  // namespace

SubBlockReader::SubBlockReader(Stream& stream) : position_(stream.Position()) {
  uint64_t bits = 0;
  uint8_t size = 0;
  while (ReadByte(stream, size)) {
    const int64_t start = stream.Position();
    Block block{bits, start, start + size, size == 0, false};
    if (size != 0) {
      size_t count = size;
      const int64_t remaining = stream.Remaining();
      if (static_cast<int64_t>(count) > remaining) {
        block.premature = true;
        count = static_cast<size_t>(remaining);
      }
      Append(stream, count);
      block.end = start + static_cast<int64_t>(count);
      block.end_bit = bits += 8 * uint64_t{count};
    }
    blocks_.push_back(block);
    if (block.terminator || block.premature) break;
  }
  if (data_ == nullptr) {
    data_ = std::make_unique<uint8_t[]>(kPadding);
  } else {
    std::memset(data_.get() + size_, 0, kPadding);
  }
}

void SubBlockReader::Append(Stream& stream, size_t count) {
  if (size_ + count > capacity_) {
    const size_t capacity = std::max({kFirstCapacity, 2 * capacity_, size_ + count});
    auto grown = std::make_unique_for_overwrite<uint8_t[]>(capacity + kPadding);
    if (size_ != 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }
  size_ += stream.Read(data_.get() + size_, count);
}

bool SubBlockReader::Take(uint64_t position, int width, WarningSink& warnings) {
  for (;;) {
    if (terminator_taken_) {
      if (position >= limit_) warnings.Warning(gif_msg::kBitBufferUnderrun);
      return false;
    }
    if (taken_ == blocks_.size()) return false;  // the stream ended before a size byte
    const Block& block = blocks_[taken_++];
    if (block.premature) warnings.Warning(gif_msg::kPrematureEnd);
    terminator_taken_ = block.terminator;
    limit_ = block.end_bit;
    position_ = block.end;
    if (position + static_cast<uint64_t>(width) <= limit_) return true;
  }
}

void SubBlockReader::SkipRest() {
  if (taken_ == blocks_.size()) return;  // the next size byte is not there
  position_ = blocks_.back().claimed_end;
  taken_ = blocks_.size();
  terminator_taken_ = blocks_.back().terminator;
}

}  // namespace zephlet::lzw
