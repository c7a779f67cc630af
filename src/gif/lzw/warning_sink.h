// Where the LZW decoder reports the defects it reads on past.
#pragma once

namespace zephlet::lzw {

class WarningSink {
 public:
  virtual ~WarningSink() = default;
  // `message` is one of the unit's fixed messages.
  virtual void Warning(const char* message) = 0;
};

}  // namespace zephlet::lzw
