// Errors of the GIF unit. GIFException carries the unit's fixed English messages
// (gif_messages.h); the other classes stand for the platform errors the reader can raise.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

#include "gif/gif_messages.h"
#include "runtime/file_errors.h"

namespace zephlet {

// The platform's invalid-graphic error, base of every GIF error.
class InvalidGraphicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GIFException : public InvalidGraphicError {
 public:
  using InvalidGraphicError::InvalidGraphicError;
};

// The platform's out-of-memory error. Raised, without attempting the allocation, when a
// pixel buffer would pass the limits of gif_limits.h; real allocation failures arrive as
// std::bad_alloc, which this class also is.
class OutOfMemoryError : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return gif_msg::kOutOfMemory; }
};

// The platform's list-index error: an item index outside a list.
class ListIndexError : public std::out_of_range {
 public:
  explicit ListIndexError(long long index);
};

[[noreturn]] void RaiseGIFError(const std::string& message);

}  // namespace zephlet
