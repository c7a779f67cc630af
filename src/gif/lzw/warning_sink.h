// Where the LZW decoder reports the defects it reads on past.
#pragma once

#include <cstddef>

namespace zephlet::lzw {

class WarningSink {
 public:
  virtual ~WarningSink() = default;
  // `message` is one of the unit's fixed messages.
  virtual void Warning(const char* message) = 0;
};

// Where the decoder counts the image data it gathers, each sub-block before it is kept; the
// count may end the decoding by raising.
class BlockBudget {
 public:
  virtual ~BlockBudget() = default;
  // A sub-block of `size` bytes (1 to 255) is about to be kept.
  virtual void Charge(size_t size) = 0;
};

}  // namespace zephlet::lzw
