/*
 * Builds the list-index error message around the offending index and raises GIF errors as
 * GIFException.
 */
#include "gif/gif_error.h"

namespace zephlet {

ListIndexError::ListIndexError(long long index)
    : std::out_of_range(gif_msg::kListIndexOutOfBounds + std::to_string(index) + ")") {}

void RaiseGIFError(const std::string& message) {
  throw GIFException(message);
}

}  // namespace zephlet
