// The rows of an interlaced frame in the order its data fills them.
#pragma once

namespace zephlet::lzw {

// Four passes: every 8th row from row 0, every 8th from row 4, every 4th from row 2 and every
// 2nd from row 1. Valid for as many rows as the frame has.
class InterlacedRows {
 public:
  explicit InterlacedRows(int height) : height_(height) {}

  int Row() const { return row_; }
  void Next() {
    row_ += kStride[pass_];
    while (row_ >= height_ && pass_ < 3) row_ = kOffset[++pass_];
  }

 private:
  static constexpr int kOffset[4] = {0, 4, 2, 1};
  static constexpr int kStride[4] = {8, 8, 4, 2};

  int height_;
  int pass_ = 0;
  int row_ = 0;
};

}  // namespace zephlet::lzw
